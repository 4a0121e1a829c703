/*
 * Keeps a Qt window in step with a dm::Dialog, which stays the source of truth. ModelChanged and
 * SyncAll rebuild the item views when the dialog's structure revision changes and re-sync the
 * views whose items changed. They then apply title, bounds, visibility and focus, with syncing_
 * set so widget signals raised by those updates are not sent back. A person's keys, closes, moves,
 * resizes and item actions all go through Act as dm::UserActions, after which the window is
 * re-synced. RunModal spins a local event loop that ModelChanged or Retire exit; Retire detaches
 * from a destroyed dialog and schedules the window's deletion.
 */
#include "viewer/qt/dialogs/DialogWidget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

#include "viewer/core/dm/Dialog.h"
#include "viewer/core/dm/Item.h"
#include "viewer/core/dm/UserActions.h"
#include "viewer/core/resources/ResourceStore.h"
#include "viewer/qt/Conversions.h"
#include "viewer/qt/PainterSurface.h"
#include "viewer/qt/dialogs/ItemViews.h"

namespace viewer::qt {

namespace {

// Non-floating dialogs are plain dialogs and floating ones are tool windows. Without a close box,
// CustomizeWindowHint with only the title hint leaves the close button out.
Qt::WindowFlags FlagsFor(const dm::Dialog& dialog) {
  if (!dialog.IsFloating()) return Qt::Dialog;
  Qt::WindowFlags flags = Qt::Tool;
  if (!dialog.HasCloseBox()) flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  return flags;
}

}  // namespace

DialogWidget::DialogWidget(dm::Dialog& dialog, const ResourceStore& resources, QWidget* parent)
    : QDialog(parent, FlagsFor(dialog)), dialog_(&dialog), resources_(resources) {
  // Closing never deletes the window; it goes only through Retire's deleteLater.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setSizeGripEnabled(dialog.IsResizable());
  // Builds the item views before the first show; running_ is still false, so visibility is not
  // applied yet.
  SyncAll();
}

DialogWidget::~DialogWidget() = default;

// ---- Showing the dialog's state ------------------------------------------------------

void DialogWidget::ModelChanged() {
  // After Retire the dialog is gone and reports are ignored.
  if (!dialog_) return;
  if (dialog_->HasEnded()) {
    // An ended dialog is not synced; leaving the loop lets RunModal hide the window and answer the
    // ended item.
    if (modalLoop_) modalLoop_->exit();
    return;
  }
  syncing_ = true;
  SyncStructure();
  // Only items whose revision is newer than the last sync are re-synced; views made in
  // SyncStructure were already synced there.
  for (const auto& view : views_)
    if (view->Item().Revision() > revisionSeen_) view->Sync();
  revisionSeen_ = dialog_->Revision();
  SyncWindow();
  SyncFocus();
  syncing_ = false;
  update();
}

void DialogWidget::SyncAll() {
  if (!dialog_) return;
  syncing_ = true;
  SyncStructure();
  for (const auto& view : views_) view->Sync();
  revisionSeen_ = dialog_->Revision();
  SyncWindow();
  SyncFocus();
  syncing_ = false;
  update();
}

// Matches by item address, not by ID.
ItemView* DialogWidget::ViewOf(const void* item) const {
  for (const auto& view : views_)
    if (&view->Item() == item) return view.get();
  return nullptr;
}

void DialogWidget::SyncStructure() {
  // An unchanged structure revision keeps every view as it is.
  if (structureSeen_ == dialog_->StructureRevision()) return;
  structureSeen_ = dialog_->StructureRevision();
  std::vector<std::unique_ptr<ItemView>> kept;
  for (int i = 0; i < dialog_->NumItems(); ++i) {
    dm::Item& item = dialog_->ItemAt(i);
    // A view is reused only for the same item object with the same ID and kind; a match is moved
    // out, leaving a null slot in views_, which the loop below skips.
    auto same = std::find_if(views_.begin(), views_.end(), [&](const auto& view) {
      return view && &view->Item() == &item && view->ID() == item.ID() && view->Kind() == item.Kind();
    });
    if (same != views_.end()) {
      kept.push_back(std::move(*same));
    } else {
      kept.push_back(MakeItemView(*this, item, this));
      // New views are synced at once, since ModelChanged's revision filter could pass them over.
      kept.back()->Sync();
    }
  }
  // Views left behind belong to items that are gone or changed kind; they hide and are deleted
  // later.
  for (auto& gone : views_)
    if (gone) gone->Retire();
  views_ = std::move(kept);
  // Frames are drawn behind the items they surround.
  for (const auto& view : views_)
    if (view->Kind() == dm::ItemKind::Frame) view->Widget()->lower();
}

void DialogWidget::SyncWindow() {
  setWindowTitle(FromUtf8(dialog_->GetText()));
  const host::ADMRect bounds = dialog_->GetBoundsRect();
  // Only bounds the dialog itself changed are applied: a person's move or
  // resize that has not reached the dialog yet must not be undone.
  if (bounds != appliedBounds_) {
    appliedBounds_ = bounds;
    // Empty or inverted bounds still give a window of at least 1 by 1.
    const QSize size(std::max(1, bounds.Width()), std::max(1, bounds.Height()));
    // A non-resizable dialog gets a fixed size so a person cannot resize it; resizeEvent ignores
    // it too.
    if (dialog_->IsResizable()) resize(size);
    else setFixedSize(size);
    // A dialog at (0, 0) has no place of its own: it opens centred over its
    // parent, as the window system places it. Bounds are the inside of the
    // window, without its frame.
    if (bounds.left != 0 || bounds.top != 0) setGeometry(QRect(QPoint(bounds.left, bounds.top), size));
  }
  const bool shown = dialog_->IsVisible();
  // Visibility is applied only once RunModal or ShowModeless has run, so a sync before then never
  // shows the window.
  if (running_ && shown != isVisible()) setVisible(shown);
}

void DialogWidget::SyncFocus() {
  const dm::Item* focused = dialog_->FocusedItem();
  // Without a focused item, Qt's focus is left where it is.
  if (!focused) return;
  if (ItemView* view = ViewOf(focused)) {
    QWidget* target = view->FocusTarget();
    // ActiveWindowFocusReason is not a person's move, so FocusTracker does not answer this with
    // another Focus action.
    if (!target->hasFocus()) target->setFocus(Qt::ActiveWindowFocusReason);
  }
}

// ---- Running ---------------------------------------------------------------------------

int DialogWidget::RunModal() {
  setWindowModality(Qt::ApplicationModal);
  running_ = true;
  SyncAll();
  QEventLoop loop;
  modalLoop_ = &loop;
  // The loop is skipped when the dialog has already ended; otherwise ModelChanged or Retire exits
  // it.
  if (dialog_ && !dialog_->HasEnded()) loop.exec(QEventLoop::DialogExec);
  modalLoop_ = nullptr;
  hide();
  // Answers 2 when the dialog was destroyed during the run.
  return dialog_ ? dialog_->EndedItem() : 2;
}

void DialogWidget::ShowModeless() {
  running_ = true;
  SyncAll();
}

// dialog_ is cleared first so that Act, the event handlers and paintEvent ignore everything raised
// while the window hides.
void DialogWidget::Retire() {
  dialog_ = nullptr;
  for (auto& view : views_) view->Retire();
  views_.clear();
  if (modalLoop_) modalLoop_->exit();
  hide();
  deleteLater();
}

void DialogWidget::Act(const std::function<void(dm::UserActions&)>& action) {
  // Widget signals raised while syncing are updates from the dialog, not a person's actions.
  if (!dialog_ || syncing_) return;
  try {
    dm::UserActions actions(*dialog_);
    action(actions);
  } catch (const dm::UserActionError&) {
    // A person cannot do that (the dialog refused the focus, the item is
    // disabled): the window shows the dialog as it is.
  }
  // The action may end or destroy the dialog, so the pointer and state are checked again before
  // syncing.
  if (dialog_ && !dialog_->HasEnded()) SyncAll();
}

// ---- Keys, closing, moving ---------------------------------------------------------------

void DialogWidget::keyPressEvent(QKeyEvent* event) {
  // Return, Enter and Escape go to the dialog instead of QDialog's own accept and reject.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Act([](dm::UserActions& a) { a.PressReturn(); });
      return;
    case Qt::Key_Escape:
      Act([](dm::UserActions& a) { a.PressEscape(); });
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

// Any other path to reject also becomes Escape, so the window never closes on its own.
void DialogWidget::reject() {
  Act([](dm::UserActions& a) { a.PressEscape(); });
}

void DialogWidget::closeEvent(QCloseEvent* event) {
  // The dialog decides: it hides this window when it ends or goes.
  event->ignore();
  // Without a close box the close request is dropped.
  if (dialog_ && dialog_->HasCloseBox()) Act([](dm::UserActions& a) { a.Close(); });
}

void DialogWidget::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  // Moves the window shows of the dialog's own bounds find them equal.
  if (!dialog_ || syncing_ || !isVisible()) return;
  const host::ADMRect bounds = dialog_->GetBoundsRect();
  const QPoint at = geometry().topLeft();
  // A move matching the dialog's bounds is not sent again.
  if (at != QPoint(bounds.left, bounds.top)) Act([at](dm::UserActions& a) { a.MoveTo(at.x(), at.y()); });
}

void DialogWidget::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Non-resizable dialogs send no resizes.
  if (!dialog_ || syncing_ || !isVisible() || !dialog_->IsResizable()) return;
  const host::ADMRect bounds = dialog_->GetBoundsRect();
  const QSize now = size();
  if (now != QSize(bounds.Width(), bounds.Height()))
    Act([now](dm::UserActions& a) { a.ResizeTo(now.width(), now.height()); });
}

void DialogWidget::paintEvent(QPaintEvent* event) {
  // The dialog draws on top of the window's usual background.
  QDialog::paintEvent(event);
  if (!dialog_) return;
  QPainter painter(this);
  PainterSurface surface(painter);
  dialog_->Draw(surface);
}

// ---- Pictures and tests ---------------------------------------------------------------------

QIcon DialogWidget::Icon(int picture, const std::string& family) const {
  // Picture 0 means no icon.
  if (picture == 0 || !dialog_) return {};
  const auto key = std::make_pair(picture, family);
  if (const auto known = icons_.find(key); known != icons_.end()) return known->second;
  const QPixmap pixmap = PixmapOf(resources_.Image(dialog_->Plugin(), "icon", picture, family));
  // Pictures that fail to decode are cached as empty icons too, so a missing image is looked up
  // once per key.
  return icons_[key] = pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

// Linear search; the first view with that ID wins.
QWidget* DialogWidget::ItemWidget(int itemID) const {
  for (const auto& view : views_)
    if (view->ID() == itemID) return view->Widget();
  return nullptr;
}

}  // namespace viewer::qt
