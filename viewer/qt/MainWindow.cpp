/*
 * Builds each window's menu bar and tool bar from the host's menus and buttons, places the window
 * on screen, and keeps the title, status line and button states in step with the document and its
 * view. Menu actions carry item serials and tool-bar actions carry button names. A click looks the
 * item or button up again through the host, so a rebuild between the click and the command only
 * makes that lookup fail. The window holds raw host and document pointers, which DetachHost and
 * DetachDocument set to null; the methods that reach the host check host_ first.
 */
#include "viewer/qt/MainWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QMenuBar>
#include <QStatusBar>

#include "host/HostError.h"
#include "viewer/core/Document.h"
#include "viewer/core/Host.h"
#include "viewer/core/PageView.h"
#include "viewer/core/ViewerServices.h"
#include "viewer/qt/Conversions.h"
#include "viewer/qt/MenuView.h"
#include "viewer/qt/PageViewWidget.h"
#include "viewer/qt/QtFrontEnd.h"
#include "viewer/qt/Settings.h"

namespace viewer::qt {

namespace {

// Properties kept on each tool-bar action. The button's name is used to find the button again, and
// its plain help text is what RefreshToolBarStates rebuilds the tool tip from.
constexpr const char* kButtonProperty = "korvidButton";
constexpr const char* kHelpProperty = "korvidHelp";
// Bit 4 of a document's permission word: changing its contents.
constexpr std::int32_t kPermitModify = 0x008;
constexpr const char* kNoChangesNote = "This document does not permit changes";
// The page units by the host's number.
constexpr const char* kUnitNames[] = {"pt", "in", "mm", "cm", "pc"};
// Commands run once the menu or button that was clicked has finished with
// the click. A command may run a modal loop (a dialog, an alert), and what
// it changes meanwhile rebuilds the menus and tool bar: a menu or button
// destroyed while its own click handler is still on the stack would be
// written to after it was freed.
constexpr Qt::ConnectionType kAfterTheClick = Qt::QueuedConnection;

// A button without an owner, or with resource 0, has no icon. A resource that fails to load also
// gives an empty icon, which leaves just the text.
QIcon ButtonIcon(Host& host, const ToolButton& button) {
  if (!button.Owner() || button.IconResource() == 0) return {};
  const QPixmap pixmap = PixmapOf(host.Resources().Image(button.Owner(), "icon", button.IconResource()));
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

}  // namespace

MainWindow::MainWindow(QtFrontEnd& front, Host& host, Document* doc) : front_(front), host_(&host), doc_(doc) {
  // Closing only hides the window; it is not deleted by Qt on close.
  setAttribute(Qt::WA_DeleteOnClose, false);
  toolBar_ = addToolBar("Tools");
  toolBar_->setObjectName("korvidTools");
  toolBar_->setMovable(false);
  status_ = new QLabel(this);
  statusBar()->addWidget(status_);
  // A window without a document gets a dark filler in place of the page view, so pageView_ stays
  // null.
  if (doc_) {
    pageView_ = new PageViewWidget(front_, host, *doc_, this);
    setCentralWidget(pageView_);
    pageView_->setFocus();
  } else {
    auto* empty = new QWidget(this);
    empty->setAutoFillBackground(true);
    empty->setBackgroundRole(QPalette::Dark);
    setCentralWidget(empty);
  }
  PlaceOnScreen();
  RebuildMenus();
  RebuildToolBar();
  ShowViewState();
}

MainWindow::~MainWindow() = default;

// ---- Menus -------------------------------------------------------------------------

void MainWindow::RebuildMenus() {
  menuBar()->clear();
  for (const QPointer<QMenu>& old : menus_)
    if (old) old->deleteLater();  // one of them may be emitting the signal that brought us here
  menus_.clear();
  if (!host_) return;
  for (const Menu* menu : host_->Menus().Menus()) {
    // A '&' in the title is doubled so Qt shows it instead of taking it as a mnemonic mark.
    auto* shown = new QMenu(FromUtf8(menu->Title()).replace('&', "&&"), menuBar());
    shown->setObjectName(FromUtf8(menu->Name()));
    FillMenu(*shown, *menu);
    // Connected after FillMenu, because ConnectMenu walks the actions and submenus that the fill
    // created.
    ConnectMenu(*shown);
    menuBar()->addMenu(shown);
    menus_.emplace_back(shown);
  }
}

// Each time a menu opens, its items' states are evaluated. When it hides, every action is enabled
// again, so a shortcut pressed while the menu is closed is not blocked by a state last shown.
void MainWindow::ConnectMenu(QMenu& menu) {
  connect(&menu, &QMenu::aboutToShow, this, [this, &menu] {
    if (host_) EvaluateStates(menu, host_->Menus(), host_->Ui());
  });
  connect(&menu, &QMenu::aboutToHide, this, [&menu] { EnableAll(menu); });
  for (QAction* action : menu.actions()) {
    if (QMenu* sub = action->menu()) {
      ConnectMenu(*sub);
    } else if (const std::uint64_t serial = ItemSerialOf(*action)) {
      connect(
          action, &QAction::triggered, this, [this, serial] { ChooseItem(serial); }, kAfterTheClick);
    }
  }
}

// The item is looked up by serial when the queued call runs rather than held, since menus may be
// rebuilt after the click, and an unknown serial does nothing.
void MainWindow::ChooseItem(std::uint64_t serial) {
  if (!host_) return;
  if (MenuItem* item = FindItemBySerial(host_->Menus(), serial)) {
    // Acquire and Release bracket the command, as in the menu view's evaluation, because a command
    // may take the item out of its menu.
    item->Acquire();
    host_->ChooseMenuItem(*item);
    item->Release();
  }
  // Runs even when the item was not found, so the other commands' states are refreshed anyway.
  front_.RefreshCommandStates();
}

// ---- Tool bar ----------------------------------------------------------------------

void MainWindow::RebuildToolBar() {
  toolBar_->clear();
  if (!host_) return;
  for (const ToolButton* button : host_->GetToolBar().Buttons()) {
    if (button->IsSeparator()) {
      toolBar_->addSeparator();
      continue;
    }
    const QString name = FromUtf8(button->Name());
    QAction* action = toolBar_->addAction(ButtonIcon(*host_, *button), name);
    action->setProperty(kButtonProperty, name);
    action->setProperty(kHelpProperty, FromUtf8(button->HelpText()));
    action->setToolTip(FromUtf8(button->HelpText()));
    action->setCheckable(true);
    // Captures the name, not the button; PressButton looks it up again, so a button removed before
    // the queued call runs is ignored.
    connect(
        action, &QAction::triggered, this, [this, name] { PressButton(name); }, kAfterTheClick);
  }
  RefreshToolBarStates();
}

void MainWindow::PressButton(const QString& name) {
  if (!host_) return;
  if (host::AVToolButton* button = host_->GetToolBar().GetButtonByName(name.toStdString())) button->Execute();
  front_.RefreshCommandStates();
}

// Enabled and marked states come from the host buttons, found through each action's name property.
void MainWindow::RefreshToolBarStates() {
  if (!host_) return;
  const bool noChanges = ForbidsChanges();
  for (QAction* action : toolBar_->actions()) {
    const QString name = action->property(kButtonProperty).toString();
    // Separators have no name property and are skipped.
    if (name.isEmpty()) continue;
    host::AVToolButton* button = host_->GetToolBar().GetButtonByName(name.toStdString());
    if (!button) continue;
    const bool enabled = button->IsEnabled();
    action->setEnabled(enabled);
    action->setChecked(button->IsMarked());
    // A button greyed out on a protected document says why.
    QString tip = action->property(kHelpProperty).toString();
    // Example: help "Add a field" on a disabled button of a protected document becomes "Add a
    // field", a line break, then the note and a full stop. The tip is rebuilt from the stored help
    // each time, so the note never piles up.
    if (!enabled && noChanges) tip += (tip.isEmpty() ? "" : "\n") + QString(kNoChangesNote) + ".";
    action->setToolTip(tip);
  }
}

bool MainWindow::ForbidsChanges() const {
  if (!doc_) return false;
  try {
    const std::int32_t permissions = doc_->Pdf().Permissions();
    // A document that grants every permission, or any document with the modify bit set, allows
    // changes.
    return permissions != host::kPDPermAll && (permissions & kPermitModify) == 0;
  } catch (const host::HostError&) {
    return false;
  }
}

// ---- The document ------------------------------------------------------------------

void MainWindow::ShowViewState() {
  if (!doc_) {
    setWindowTitle("Korvid");
    status_->clear();
    return;
  }
  setWindowTitle(FromUtf8(doc_->Title()) + " - Korvid");
  const PageView& view = doc_->View();
  // A zoom factor of 1.25 shows as 125 %.
  const int percent = static_cast<int>(std::lround(view.ZoomFactor() * 100));
  // The view's page number counts from zero, hence the +1.
  QString status = QString("Page %1 of %2    %3 %").arg(view.GetPageNum() + 1).arg(doc_->Pdf().NumPages()).arg(percent);
  // A unit number outside 0 to 4 is clamped into the table; for example, 7 shows as "pc".
  if (host_) status += QString("    Units: ") + kUnitNames[std::clamp(host_->Viewer().PageUnits(), 0, 4)];
  if (ForbidsChanges()) status += QString("    ") + kNoChangesNote;
  status_->setText(status);
  // Visibility is set only when it differs from the document's.
  if (doc_->IsVisible() != isVisible()) setVisible(doc_->IsVisible());
}

void MainWindow::DetachDocument() {
  // The page view lets go of the document first, dropping its renderer.
  if (pageView_) pageView_->Detach();
  doc_ = nullptr;
}

void MainWindow::DetachHost() {
  DetachDocument();
  host_ = nullptr;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A document closes through the host, which asks to save it first.
  if (doc_ && host_ && !host_->Documents().Close(*doc_, false)) {
    // When the host does not close the document, the window stays open.
    event->ignore();
    return;
  }
  // Geometry is saved only for a close that goes through.
  RememberGeometry();
  event->accept();
}

void MainWindow::PlaceOnScreen() {
  // Saved geometry wins but is fitted again, because the saved place may lie outside the current
  // screens.
  if (restoreGeometry(QSettings().value(kWindowGeometrySetting).toByteArray())) {
    FitOnScreen();
    return;
  }
  // A first run: the page's height on the screen's free area, its width
  // in proportion (a portrait page at its usual aspect), centred.
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen, an area of 1280×800 is assumed.
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
  const int height = area.height() * 9 / 10;
  // Example: an area of 1920×1080 gives a height of 972 and a width of min(1728, max(640, 777)) =
  // 777.
  const int width = std::min(area.width() * 9 / 10, std::max(640, height * 4 / 5));
  setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(width, height), area));
  FitOnScreen();
}

void MainWindow::FitOnScreen() {
  // The frame, the status bar included, stays inside the screen's free area.
  const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!shownOn) return;
  const QRect area = shownOn->availableGeometry();
  // The frame's extra size, which is the title bar and borders, is taken off the area, so the
  // client size leaves room for it.
  const QSize frameExtra = frameGeometry().size() - geometry().size();
  const QSize most = area.size() - frameExtra;
  if (width() > most.width() || height() > most.height())
    resize(std::min(width(), most.width()), std::min(height(), most.height()));
  QRect frame = frameGeometry();
  // The max keeps the clamp's upper bound no lower than its lower bound when the frame is wider
  // than the area; the frame then starts at the area's left edge. The next line does the same for
  // the top.
  frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width() + 1)));
  frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height() + 1)));
  move(frame.topLeft());
}

void MainWindow::RememberGeometry() {
  // A hidden window's geometry is not saved.
  if (isVisible()) QSettings().setValue(kWindowGeometrySetting, saveGeometry());
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Activating a visible document's window brings that document to the front in the host, so the
  // host's front document follows the active window.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && doc_ && host_ && doc_->IsVisible())
    host_->Documents().BringToFront(*doc_);
}

}  // namespace viewer::qt
