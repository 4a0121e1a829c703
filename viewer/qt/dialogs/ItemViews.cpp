/*
 * Builds one Qt widget per dialog-manager item and keeps it in step with that item. MakeItemView
 * picks an ItemView subclass by item kind. ItemView::Sync applies the bounds, visibility, enabled
 * state and tip common to all items, then each subclass's SyncContent copies its item's value into
 * its widget. Widget signals become dm::UserActions through ItemView::Act, which drops them while
 * either the view or its DialogWidget is syncing; editors also report a person's focus moves
 * through a FocusTracker. Widgets are parented to the dialog window; Retire disconnects a widget
 * and schedules its deletion.
 */
#include "viewer/qt/dialogs/ItemViews.h"

#include <type_traits>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStandardItemModel>
#include <QTreeWidget>

#include "viewer/core/dm/Dialog.h"
#include "viewer/core/dm/HierarchyList.h"
#include "viewer/core/dm/Item.h"
#include "viewer/core/dm/List.h"
#include "viewer/core/dm/UserActions.h"
#include "viewer/qt/Conversions.h"
#include "viewer/qt/InputMapping.h"
#include "viewer/qt/PainterSurface.h"
#include "viewer/qt/dialogs/DialogWidget.h"

namespace viewer::qt {

namespace {

// Button titles are plain text: '&' is no mnemonic mark.
QString ButtonText(const std::string& utf8) { return FromUtf8(utf8).replace('&', "&&"); }

// Focus moves a person makes (not those of windows opening or the dialog
// putting the focus somewhere itself).
bool IsPersonsMove(Qt::FocusReason reason) {
  // OtherFocusReason counts as a person's move, but FocusTracker uses it only for leaving.
  return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
}

}  // namespace

// Turns focus changes of an editor into Focus and Leave actions.
class FocusTracker final : public QObject {
 public:
  FocusTracker(QObject* parent, std::function<void()> entered, std::function<void()> left)
      : QObject(parent), entered_(std::move(entered)), left_(std::move(left)) {}

 protected:
  // The filter never consumes events, so the editor still handles every focus change itself.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (!IsPersonsMove(reason)) return false;
    if (event->type() == QEvent::FocusOut) left_();
    else if (reason != Qt::OtherFocusReason) entered_();
    return false;
  }

 private:
  std::function<void()> entered_;
  std::function<void()> left_;
};

// ---- ItemView --------------------------------------------------------------------

ItemView::ItemView(DialogWidget& owner, dm::Item& item)
    : owner_(owner), item_(item), id_(item.ID()), kind_(item.Kind()) {}

// syncing_ covers the whole update, so signals raised by setText, setValue and the like are not
// sent back as actions.
void ItemView::Sync() {
  QWidget* widget = Widget();
  syncing_ = true;
  const host::ADMRect bounds = item_.GetBoundsRect();
  // Negative widths and heights are clamped to 0.
  widget->setGeometry(bounds.left, bounds.top, std::max(0, bounds.Width()), std::max(0, bounds.Height()));
  widget->setVisible(item_.IsVisible());
  widget->setEnabled(item_.IsEnabled());
  widget->setToolTip(FromUtf8(item_.Tip()));
  SyncContent();
  syncing_ = false;
}

void ItemView::Retire() {
  QWidget* widget = Widget();
  // Disconnecting stops a widget awaiting deletion from sending further actions.
  widget->disconnect();
  widget->hide();
  // deleteLater because Retire can run inside this widget's own signal: a click goes through Act
  // to SyncAll and SyncStructure, which retires views.
  widget->deleteLater();
}

void ItemView::Act(const std::function<void(dm::UserActions&)>& action) {
  // The owner's Act checks its own syncing_ too.
  if (!syncing_) owner_.Act(action);
}

void ItemView::TrackFocus(QWidget& editor) {
  // The callbacks capture the owner and ID by value; the tracker is a child of the editor and
  // lives as long as the editor does.
  const int id = id_;
  DialogWidget* owner = &owner_;
  auto* tracker = new FocusTracker(
      &editor, [owner, id] { owner->Act([id](dm::UserActions& a) { a.Focus(id); }); },
      [owner, id] {
        const dm::Dialog* dialog = owner->Model();
        const dm::Item* focused = dialog ? dialog->FocusedItem() : nullptr;
        // Leave is sent only when the dialog still has this item focused; if the dialog has
        // already moved focus elsewhere, there is nothing to leave.
        if (focused && focused->ID() == id) owner->Act([](dm::UserActions& a) { a.Leave(); });
      });
  editor.installEventFilter(tracker);
}

namespace {

// ---- Texts -------------------------------------------------------------------------

class StaticTextView final : public ItemView {
 public:
  StaticTextView(DialogWidget& owner, dm::Item& item, QWidget* parent)
      : ItemView(owner, item), label_(new QLabel(parent)) {
    // Plain text, so text that looks like markup is shown as written.
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  QWidget* Widget() const override { return label_; }

 protected:
  void SyncContent() override { label_->setText(FromUtf8(item_.GetText())); }

 private:
  QLabel* label_;
};

class EditTextView final : public ItemView {
 public:
  EditTextView(DialogWidget& owner, dm::Item& item, QWidget* parent)
      : ItemView(owner, item), edit_(new QLineEdit(parent)) {
    // Byte limits of UTF-8 are the dialog manager's: the editor takes any length.
    edit_->setReadOnly(Kind() == dm::ItemKind::TextEditReadOnly);
    const int id = ID();
    // textEdited fires only for a person's edits, not for setText, so SyncContent does not echo
    // back; each edit sends the whole text as UTF-8.
    QObject::connect(edit_, &QLineEdit::textEdited, edit_, [this, id](const QString& text) {
      Act([id, utf8 = ToUtf8(text)](dm::UserActions& a) { a.Type(id, utf8); });
    });
    // Read-only editors report no focus moves.
    if (!edit_->isReadOnly()) TrackFocus(*edit_);
  }
  QWidget* Widget() const override { return edit_; }

 protected:
  void SyncContent() override {
    const QString text = FromUtf8(item_.GetText());
    // Unchanged text is left alone so the cursor and selection stay. Otherwise the cursor is kept
    // but clamped: at 10 with a new four-character text, it goes to 4.
    if (edit_->text() == text) return;
    const int cursor = edit_->cursorPosition();
    edit_->setText(text);
    edit_->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
  }

 private:
  QLineEdit* edit_;
};

// ---- Buttons -----------------------------------------------------------------------

template <typename Button>
class ButtonView final : public ItemView {
 public:
  ButtonView(DialogWidget& owner, dm::Item& item, QWidget* parent)
      : ItemView(owner, item), button_(new Button(parent)) {
    // Qt does not uncheck sibling radio buttons; the checked states come from the items on each
    // sync.
    if constexpr (std::is_same_v<Button, QRadioButton>) button_->setAutoExclusive(false);  // groups are the dialog's
    if constexpr (std::is_same_v<Button, QPushButton>) {
      // No automatic default: Return is handled by DialogWidget, not by whichever button has
      // focus.
      button_->setAutoDefault(false);
      // Among push buttons, only tab buttons are checkable; check boxes and radio buttons are
      // checkable by their class.
      button_->setCheckable(Kind() == dm::ItemKind::TabButton);
    }
    const int id = ID();
    // A click may flip the check mark in Qt, but the Act that follows re-syncs, and the mark then
    // shows the item's value.
    QObject::connect(button_, &QAbstractButton::clicked, button_,
                     [this, id] { Act([id](dm::UserActions& a) { a.Press(id); }); });
  }
  QWidget* Widget() const override { return button_; }

 protected:
  void SyncContent() override {
    button_->setText(ButtonText(item_.GetText()));
    if (button_->isCheckable()) button_->setChecked(item_.GetBooleanValue());
    if constexpr (std::is_same_v<Button, QPushButton>) {
      const dm::Dialog& dialog = item_.OwnerDialog();
      // Only a push button whose ID is the dialog's default item is drawn as the default.
      button_->setDefault(Kind() == dm::ItemKind::PushButton && dialog.GetDefaultItemID() == ID());
    }
  }

 private:
  Button* button_;
};

// ---- Lists -------------------------------------------------------------------------

// What a list shows, to rebuild the widget's entries only when it changed.
struct EntryLook {
  QString text;
  bool separator;
  bool enabled;
  int picture;
  std::string family;
  bool operator==(const EntryLook&) const = default;
};

// One look per entry, separators included, in list order.
std::vector<EntryLook> LooksOf(const dm::List& list) {
  std::vector<EntryLook> looks;
  for (int i = 0; i < list.NumberOfEntries(); ++i) {
    const dm::Entry& entry = *list.EntryAt(i);
    looks.push_back({FromUtf8(entry.GetText()), entry.IsSeparator(), entry.IsEnabled(), entry.GetPictureID(),
                     entry.PictureFamily()});
  }
  return looks;
}

class ComboView final : public ItemView {
 public:
  ComboView(DialogWidget& owner, dm::Item& item, QWidget* parent)
      : ItemView(owner, item), combo_(new QComboBox(parent)) {
    const int id = ID();
    // activated fires only on a person's choice. Every entry makes exactly one combo row,
    // separator or not, so the combo index is the entry index.
    QObject::connect(combo_, qOverload<int>(&QComboBox::activated), combo_,
                     [this, id](int index) { Act([id, index](dm::UserActions& a) { a.Select(id, index); }); });
    if (Kind() == dm::ItemKind::TextEditPopup) {
      combo_->setEditable(true);
      // Typed text never adds entries; it reaches the dialog as Type actions.
      combo_->setInsertPolicy(QComboBox::NoInsert);
      QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, combo_, [this, id](const QString& text) {
        Act([id, utf8 = ToUtf8(text)](dm::UserActions& a) { a.Type(id, utf8); });
      });
      TrackFocus(*combo_->lineEdit());
    }
  }
  QWidget* Widget() const override { return combo_; }
  QWidget* FocusTarget() const override {
    return combo_->isEditable() ? static_cast<QWidget*>(combo_->lineEdit()) : combo_;
  }

 protected:
  void SyncContent() override {
    const dm::List& list = *item_.EntryList();
    std::vector<EntryLook> looks = LooksOf(list);
    // The entries are rebuilt only when what they show changed, so an open popup is not cleared on
    // every sync.
    if (looks != shown_) {
      combo_->clear();
      // When the model is not a QStandardItemModel, disabled entries are shown enabled.
      auto* model = qobject_cast<QStandardItemModel*>(combo_->model());
      for (std::size_t i = 0; i < looks.size(); ++i) {
        const EntryLook& look = looks[i];
        if (look.separator) {
          combo_->insertSeparator(static_cast<int>(i));
          continue;
        }
        combo_->addItem(owner_.Icon(look.picture, look.family), look.text);
        if (!look.enabled && model) model->item(static_cast<int>(i))->setEnabled(false);
      }
      shown_ = std::move(looks);
    }
    combo_->setCurrentIndex(list.ActiveIndex());
    if (combo_->isEditable()) {
      const QString text = FromUtf8(item_.GetText());
      // The line edit is set only on change, keeping the cursor as a person types.
      if (combo_->lineEdit()->text() != text) combo_->lineEdit()->setText(text);
    }
  }

 private:
  QComboBox* combo_;
  std::vector<EntryLook> shown_;
};

class ListBoxView final : public ItemView {
 public:
  ListBoxView(DialogWidget& owner, dm::Item& item, QWidget* parent)
      : ItemView(owner, item), list_(new QListWidget(parent)) {
    const int id = ID();
    // clear and setCurrentRow also raise this signal, but those happen inside SyncContent and are
    // dropped; row -1 comes from a cleared list.
    QObject::connect(list_, &QListWidget::currentRowChanged, list_, [this, id](int row) {
      if (row >= 0) Act([id, row](dm::UserActions& a) { a.Select(id, row); });
    });
  }
  QWidget* Widget() const override { return list_; }

 protected:
  void SyncContent() override {
    const dm::List& list = *item_.EntryList();
    std::vector<EntryLook> looks = LooksOf(list);
    if (looks != shown_) {
      list_->clear();
      for (const EntryLook& look : looks) {
        auto* row =
            new QListWidgetItem(owner_.Icon(look.picture, look.family), look.separator ? QString() : look.text, list_);
        // Separators and disabled entries can be neither selected nor enabled; a separator is a
        // blank row 6 pixels high.
        if (look.separator || !look.enabled) row->setFlags(row->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        if (look.separator) row->setSizeHint(QSize(0, 6));
      }
      shown_ = std::move(looks);
    }
    // ActiveIndex -1 leaves no current row.
    list_->setCurrentRow(list.ActiveIndex());
  }

 private:
  QListWidget* list_;
  std::vector<EntryLook> shown_;
};

// ---- Hierarchy lists ----------------------------------------------------------------

class TreeView final : public ItemView {
 public:
  TreeView(DialogWidget& owner, dm::Item& item, QWidget* parent)
      : ItemView(owner, item), tree_(new QTreeWidget(parent)) {
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    const int id = ID();
    // Expanding, collapsing and choosing send the node's index path; the same signals raised by
    // SyncLevel are dropped while syncing.
    QObject::connect(tree_, &QTreeWidget::itemExpanded, tree_, [this, id](QTreeWidgetItem* node) {
      Act([id, path = PathOf(node)](dm::UserActions& a) { a.ExpandTreeEntry(id, path, true); });
    });
    QObject::connect(tree_, &QTreeWidget::itemCollapsed, tree_, [this, id](QTreeWidgetItem* node) {
      Act([id, path = PathOf(node)](dm::UserActions& a) { a.ExpandTreeEntry(id, path, false); });
    });
    QObject::connect(tree_, &QTreeWidget::currentItemChanged, tree_, [this, id](QTreeWidgetItem* node) {
      if (node) Act([id, path = PathOf(node)](dm::UserActions& a) { a.SelectTreeEntry(id, path); });
    });
  }
  QWidget* Widget() const override { return tree_; }

 protected:
  void SyncContent() override {
    // current_ ends as the last active entry in depth-first order, or null, which clears the
    // current item.
    current_ = nullptr;
    SyncLevel(*item_.Tree(), tree_->invisibleRootItem());
    tree_->setCurrentItem(current_);
  }

 private:
  static std::vector<int> PathOf(QTreeWidgetItem* node) {
    std::vector<int> path;
    // Walks up to the top, putting each index in front; the second child of the first top-level
    // node gives {0, 1}.
    for (; node; node = node->parent()) {
      const QTreeWidgetItem* parent = node->parent();
      path.insert(path.begin(), parent ? parent->indexOfChild(node) : node->treeWidget()->indexOfTopLevelItem(node));
    }
    return path;
  }

  // Brings one level up to date in place, so that the node a person just
  // opened stays what it is while its children are filled in.
  void SyncLevel(const dm::HierarchyList& list, QTreeWidgetItem* node) {
    const int count = list.NumberOfEntries();
    while (node->childCount() > count) delete node->takeChild(node->childCount() - 1);
    for (int i = 0; i < count; ++i) {
      const dm::ListEntry& entry = *list.EntryAt(i);
      QTreeWidgetItem* child = i < node->childCount() ? node->child(i) : new QTreeWidgetItem(node);
      child->setText(0, FromUtf8(entry.GetText()));
      const dm::HierarchyList* children = entry.ChildList();
      // An entry with a child list shows an indicator even while the list is empty, so it can
      // still be opened.
      child->setChildIndicatorPolicy(children ? QTreeWidgetItem::ShowIndicator
                                              : QTreeWidgetItem::DontShowIndicatorWhenChildless);
      if (children) SyncLevel(*children, child);
      else
        while (child->childCount() > 0) delete child->takeChild(0);
      // Expansion is set after the children are filled in.
      child->setExpanded(entry.IsExpanded());
      if (entry.IsActive()) current_ = child;
    }
  }

  QTreeWidget* tree_;
  QTreeWidgetItem* current_ = nullptr;
};

// ---- Numbers -----------------------------------------------------------------------

template <typename Bar>
class NumberView final : public ItemView {
 public:
  NumberView(DialogWidget& owner, dm::Item& item, QWidget* parent) : ItemView(owner, item), bar_(new Bar(parent)) {
    const host::ADMRect bounds = item.GetBoundsRect();
    // Orientation is fixed at construction: a bar at least as wide as it is tall is horizontal,
    // squares included.
    const Qt::Orientation orientation = bounds.Width() >= bounds.Height() ? Qt::Horizontal : Qt::Vertical;
    if constexpr (std::is_same_v<Bar, QProgressBar>) {
      bar_->setOrientation(orientation);
      bar_->setTextVisible(false);
    } else {
      bar_->setOrientation(orientation);
      const int id = ID();
      // setValue and setRange in SyncContent also raise valueChanged; those are dropped while
      // syncing.
      QObject::connect(bar_, &QAbstractSlider::valueChanged, bar_,
                       [this, id](int value) { Act([id, value](dm::UserActions& a) { a.SetValue(id, value); }); });
    }
  }
  QWidget* Widget() const override { return bar_; }

 protected:
  void SyncContent() override {
    // The range comes first so the value is not clamped to the old one. With an old range 0..10
    // and a new value of 50, setting the value first would leave 10.
    bar_->setRange(item_.GetMinIntValue(), item_.GetMaxIntValue());
    if constexpr (!std::is_same_v<Bar, QProgressBar>) {
      bar_->setSingleStep(item_.GetSmallIncrement());
      bar_->setPageStep(item_.GetLargeIncrement());
    }
    bar_->setValue(item_.GetIntValue());
  }

 private:
  Bar* bar_;
};

// ---- Frames, pictures, user items --------------------------------------------------------

class FrameView final : public ItemView {
 public:
  FrameView(DialogWidget& owner, dm::Item& item, QWidget* parent) : ItemView(owner, item), frame_(new QFrame(parent)) {
    frame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // Presses pass through the frame to the items it surrounds.
    frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame_->lower();
  }
  QWidget* Widget() const override { return frame_; }

 protected:
  void SyncContent() override {}

 private:
  QFrame* frame_;
};

// A widget that hands its paints and presses to the item view.
class ItemCanvas final : public QWidget {
 public:
  using QWidget::QWidget;
  // Either callback may be null, in which case the canvas draws or answers nothing.
  std::function<void(QPainter&)> paint;
  std::function<void(QMouseEvent*, bool doubleClick)> press;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!paint) return;
    QPainter painter(this);
    paint(painter);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (press) press(event, false);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (press) press(event, true);
  }
};

class PictureView final : public ItemView {
 public:
  PictureView(DialogWidget& owner, dm::Item& item, QWidget* parent)
      : ItemView(owner, item), canvas_(new ItemCanvas(parent)) {
    const int id = ID();
    canvas_->paint = [this](QPainter& painter) {
      if (!picture_.isNull()) painter.drawPixmap(0, 0, picture_);
    };
    // Any press or double click presses the picture item.
    canvas_->press = [this, id](QMouseEvent*, bool) { Act([id](dm::UserActions& a) { a.Press(id); }); };
  }
  QWidget* Widget() const override { return canvas_; }
  void Retire() override {
    // The canvas outlives the view until deleteLater runs, so its callbacks, which capture the
    // view, are cleared first.
    canvas_->paint = nullptr;
    canvas_->press = nullptr;
    ItemView::Retire();
  }

 protected:
  void SyncContent() override {
    const QIcon icon = owner_.Icon(item_.GetPictureID(), item_.PictureFamily());
    // The icon's first available size is used, or the canvas size when it has none.
    picture_ = icon.isNull() ? QPixmap() : icon.pixmap(icon.availableSizes().value(0, canvas_->size()));
    canvas_->update();
  }

 private:
  ItemCanvas* canvas_;
  QPixmap picture_;
};

class UserItemView final : public ItemView {
 public:
  UserItemView(DialogWidget& owner, dm::Item& item, QWidget* parent)
      : ItemView(owner, item), canvas_(new ItemCanvas(parent)) {
    const int id = ID();
    dm::Item* drawn = &item;
    canvas_->paint = [drawn](QPainter& painter) {
      PainterSurface surface(painter);
      // The item draws itself through a PainterSurface on the canvas.
      drawn->Draw(surface);
    };
    canvas_->press = [this, id](QMouseEvent* event, bool doubleClick) {
      // The press is sent in canvas coordinates, with host modifiers and whether it was a double
      // click.
      const host::ADMPoint where{event->position().toPoint().x(), event->position().toPoint().y()};
      const int modifiers = HostModifiers(event->modifiers());
      Act([=](dm::UserActions& a) { a.Press(id, where, modifiers, doubleClick); });
    };
  }
  QWidget* Widget() const override { return canvas_; }
  void Retire() override {
    canvas_->paint = nullptr;
    canvas_->press = nullptr;
    ItemView::Retire();
  }

 protected:
  // The item draws itself, so syncing only asks for a repaint.
  void SyncContent() override { canvas_->update(); }

 private:
  ItemCanvas* canvas_;
};

}  // namespace

std::unique_ptr<ItemView> MakeItemView(DialogWidget& owner, dm::Item& item, QWidget* parent) {
  // Popup lists and text-edit popups share ComboView, which turns editable only for text-edit
  // popups; kinds not listed give null.
  switch (item.Kind()) {
    case dm::ItemKind::TextStatic:
      return std::make_unique<StaticTextView>(owner, item, parent);
    case dm::ItemKind::TextEdit:
    case dm::ItemKind::TextEditReadOnly:
      return std::make_unique<EditTextView>(owner, item, parent);
    case dm::ItemKind::PushButton:
    case dm::ItemKind::TabButton:
      return std::make_unique<ButtonView<QPushButton>>(owner, item, parent);
    case dm::ItemKind::CheckBox:
      return std::make_unique<ButtonView<QCheckBox>>(owner, item, parent);
    case dm::ItemKind::RadioButton:
      return std::make_unique<ButtonView<QRadioButton>>(owner, item, parent);
    case dm::ItemKind::PopupList:
    case dm::ItemKind::TextEditPopup:
      return std::make_unique<ComboView>(owner, item, parent);
    case dm::ItemKind::ListBox:
      return std::make_unique<ListBoxView>(owner, item, parent);
    case dm::ItemKind::HierarchyListBox:
      return std::make_unique<TreeView>(owner, item, parent);
    case dm::ItemKind::ScrollBar:
      return std::make_unique<NumberView<QScrollBar>>(owner, item, parent);
    case dm::ItemKind::Slider:
      return std::make_unique<NumberView<QSlider>>(owner, item, parent);
    case dm::ItemKind::ProgressBar:
      return std::make_unique<NumberView<QProgressBar>>(owner, item, parent);
    case dm::ItemKind::Frame:
      return std::make_unique<FrameView>(owner, item, parent);
    case dm::ItemKind::PictureStatic:
      return std::make_unique<PictureView>(owner, item, parent);
    case dm::ItemKind::User:
      return std::make_unique<UserItemView>(owner, item, parent);
  }
  return nullptr;
}

}  // namespace viewer::qt
