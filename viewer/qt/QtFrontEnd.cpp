/*
 * Carries out the core's front-end requests with Qt widgets. It keeps a MainWindow per open
 * document in windows_, startWindow_ for when no document window is shown, and one DialogWidget
 * per dialog in dialogs_, all held by QPointer so a widget Qt deleted reads as null. Menu and
 * tool-bar changes are batched through rebuildTimer_, and tool-bar state refreshes through
 * statesTimer_. Each modal request first checks Painting(), and while a view paints it either
 * answers at once with a default or runs later. Attach must come before any window is made, since
 * windows take the host by reference.
 */
#include "viewer/qt/QtFrontEnd.h"

#include <QApplication>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QUrl>

#include "viewer/core/Document.h"
#include "viewer/core/Host.h"
#include "viewer/core/MenuModel.h"
#include "viewer/core/PageView.h"
#include "viewer/core/ViewerServices.h"
#include "viewer/core/dm/Dialog.h"
#include "viewer/qt/Choosers.h"
#include "viewer/qt/Conversions.h"
#include "viewer/qt/InputGate.h"
#include "viewer/qt/MainWindow.h"
#include "viewer/qt/MenuView.h"
#include "viewer/qt/PageViewWidget.h"
#include "viewer/qt/Settings.h"
#include "viewer/qt/dialogs/DialogWidget.h"

namespace viewer::qt {

namespace {

constexpr const char* kAlertTitle = "Korvid";
// An icon type equal to this shows the information icon; any other value gets the warning icon.
constexpr int kNoteIcon = 2;
// Tool-bar states are looked at again this long after the last input.
constexpr int kStatesDelay = 50;

// A modal window has the pointer while it is up, so a release of the button
// then never reaches the page view: once the window has gone the button
// counts as up (else a drag asked for next would wait for a release already
// made).
class ModalRun {
 public:
  explicit ModalRun(QtFrontEnd& front) : front_(front) {}
  ~ModalRun() { front_.SetButtonDown(false); }
  ModalRun(const ModalRun&) = delete;
  ModalRun& operator=(const ModalRun&) = delete;

 private:
  QtFrontEnd& front_;
};

}  // namespace

QtFrontEnd::QtFrontEnd() {
  // Both timers are single-shot, so each runs once per start.
  rebuildTimer_.setSingleShot(true);
  connect(&rebuildTimer_, &QTimer::timeout, this, &QtFrontEnd::RebuildNow);
  statesTimer_.setSingleShot(true);
  connect(&statesTimer_, &QTimer::timeout, this, [this] {
    // Does nothing once detached, since the windows then no longer follow the host.
    if (!host_) return;
    for (const auto& [doc, window] : windows_)
      if (window) window->RefreshToolBarStates();
    if (startWindow_) startWindow_->RefreshToolBarStates();
  });
}

QtFrontEnd::~QtFrontEnd() {
  // QPointer::data() is null for a window Qt already deleted, and deleting null does nothing, so
  // only live widgets are freed.
  for (const auto& [doc, window] : windows_) delete window.data();
  delete startWindow_.data();
  for (const auto& [dialog, widget] : dialogs_) delete widget.data();
  delete helpWindow_.data();
}

void QtFrontEnd::Attach(Host& host) {
  host_ = &host;
  // Cursors are cached per host, so a new Attach replaces the previous host's cache.
  cursors_ = std::make_unique<CursorCache>(host);
}

void QtFrontEnd::Detach() {
  // Pending rebuilds and refreshes are dropped rather than run later; their handlers also return
  // early once host_ is null.
  rebuildTimer_.stop();
  statesTimer_.stop();
  for (const auto& [doc, window] : windows_)
    if (window) window->DetachHost();
  if (startWindow_) startWindow_->DetachHost();
  host_ = nullptr;
}

// ---- Windows ---------------------------------------------------------------------------

MainWindow& QtFrontEnd::NewWindow(Document* doc) {
  // The window is not recorded here: DocumentOpened puts it in windows_ and ShowStartWindowIfAlone
  // in startWindow_. It dereferences host_, so a host must be attached.
  auto* window = new MainWindow(*this, *host_, doc);
  return *window;
}

MainWindow* QtFrontEnd::WindowOf(const Document* doc) const {
  // A null document maps to the window without a document, which is itself null until it is first
  // needed.
  if (!doc) return startWindow_;
  const auto it = windows_.find(doc);
  return it == windows_.end() ? nullptr : it->second.data();
}

PageViewWidget* QtFrontEnd::PageViewOf(const PageView& view) const {
  const MainWindow* window = WindowOf(&view.Doc());
  return window ? window->PageViewArea() : nullptr;
}

DialogWidget* QtFrontEnd::DialogWidgetOf(const dm::Dialog& dialog) const {
  const auto it = dialogs_.find(&dialog);
  return it == dialogs_.end() ? nullptr : it->second.data();
}

void QtFrontEnd::ShowStartWindowIfAlone() {
  if (!host_) return;
  // Any visible document window means nothing is done; hidden document windows do not count. The
  // start window is made once and then reused.
  for (const auto& [doc, window] : windows_)
    if (window && window->isVisible()) return;
  if (!startWindow_) startWindow_ = &NewWindow(nullptr);
  startWindow_->show();
}

QWidget* QtFrontEnd::ModalParent() const {
  // Tried in order: the active window, then the front document's window, then the start window.
  // The result is null when none of them exists.
  if (QWidget* active = QApplication::activeWindow()) return active;
  if (host_) {
    if (const MainWindow* front = WindowOf(host_->Documents().Front())) return const_cast<MainWindow*>(front);
  }
  return startWindow_;
}

void QtFrontEnd::DocumentOpened(Document& doc) {
  if (!host_) return;
  MainWindow& window = NewWindow(&doc);
  // Recorded whether or not it is shown, so a hidden document still has a window that ViewChanged
  // can reach.
  windows_[&doc] = &window;
  // The start window hides only when a visible document window takes its place.
  if (doc.IsVisible()) {
    window.show();
    if (startWindow_) startWindow_->hide();
  }
}

void QtFrontEnd::DocumentClosed(Document& doc) {
  const auto it = windows_.find(&doc);
  if (it == windows_.end()) return;
  QPointer<MainWindow> window = it->second;
  // Erased first, so WindowOf and the loops over windows_ no longer reach the closing window while
  // it is torn down.
  windows_.erase(it);
  if (!window) return;
  window->DetachDocument();
  window->RememberGeometry();
  window->hide();
  window->deleteLater();  // its close event may be what closes the document
  // While quitting, the start window is not brought back as the last document goes.
  if (!quitRequested_) ShowStartWindowIfAlone();
}

void QtFrontEnd::FrontDocumentChanged(Document* doc) {
  MainWindow* window = doc ? WindowOf(doc) : nullptr;
  // Only a shown, inactive window is raised; the command states are refreshed in every case,
  // including when no document is in front.
  if (window && window->isVisible() && !window->isActiveWindow()) {
    window->raise();
    window->activateWindow();
  }
  RefreshCommandStates();
}

void QtFrontEnd::ViewChanged(PageView& view) {
  MainWindow* window = WindowOf(&view.Doc());
  if (!window) return;
  window->ShowViewState();
  if (PageViewWidget* area = window->PageViewArea()) area->ViewChanged();
  // A visible document hides the start window; a hidden one may bring it back when no other
  // document window is shown.
  if (view.Doc().IsVisible() && startWindow_) startWindow_->hide();
  if (!view.Doc().IsVisible()) ShowStartWindowIfAlone();
}

// ---- Menus and tool bars ------------------------------------------------------------------

void QtFrontEnd::MenusChanged() {
  menusStale_ = true;
  ScheduleRebuild();
}

void QtFrontEnd::ToolBarChanged() {
  toolBarStale_ = true;
  ScheduleRebuild();
}

void QtFrontEnd::ScheduleRebuild() {
  // Plug-ins change menus an item at a time: one rebuild for the lot.
  if (!rebuildTimer_.isActive()) rebuildTimer_.start(0);
}

// Windows whose tool bar is rebuilt skip the separate state refresh; the others only refresh
// states. A null host returns before the flags are cleared, so they stay set for a later rebuild.
void QtFrontEnd::RebuildNow() {
  rebuildTimer_.stop();
  if (!host_) return;
  std::vector<MainWindow*> all;
  for (const auto& [doc, window] : windows_)
    if (window) all.push_back(window);
  if (startWindow_) all.push_back(startWindow_);
  for (MainWindow* window : all) {
    if (menusStale_) window->RebuildMenus();
    if (toolBarStale_) window->RebuildToolBar();
    else window->RefreshToolBarStates();
  }
  menusStale_ = toolBarStale_ = false;
}

void QtFrontEnd::RefreshCommandStates() {
  // Requests made while the timer runs do not restart it, so a burst of them costs one refresh,
  // kStatesDelay ms after the first.
  if (!statesTimer_.isActive()) statesTimer_.start(kStatesDelay);
}

// ---- Painting and mouse ---------------------------------------------------------------------

void QtFrontEnd::InvalidateView(PageView& view, const host::AVRect*) {
  // The rectangle is ignored: the whole view repaints, throttled by ScheduleRepaint.
  if (PageViewWidget* area = PageViewOf(view)) area->ScheduleRepaint();
}

void QtFrontEnd::PaintNow(PageView& view) {
  PageViewWidget* area = PageViewOf(view);
  if (!area) return;
  // A paint already running gets a scheduled repaint instead of a nested one.
  if (Painting()) area->ScheduleRepaint();
  else area->RepaintNow();
}

bool QtFrontEnd::DeferIfPainting(std::function<void()> later) {
  if (!Painting()) return false;
  // A zero-delay single shot with this object as context runs the call from the event loop after
  // the current paint returns, and it is dropped if the front end is destroyed first.
  QTimer::singleShot(0, this, std::move(later));
  return true;
}

DragResult QtFrontEnd::TrackRectDrag(const DragRequest& request) {
  PageViewWidget* area = request.view ? PageViewOf(*request.view) : nullptr;
  // Without a view, or during a paint, nothing is tracked and the start point comes back with 0.
  if (!area || Painting()) return {request.start, 0};
  // activeDrag_ points at the caller's request only while TrackDrag's nested loop runs, so
  // ActiveDrag() is null before and after.
  activeDrag_ = &request;
  const DragResult result = area->TrackDrag(request);
  activeDrag_ = nullptr;
  return result;
}

host::AVMenuItem* QtFrontEnd::PopupMenu(PageView& view, host::AVMenu* avMenu, host::AVDevCoord x, host::AVDevCoord y) {
  // Only menus built as Menu can be shown; any other AVMenu gives null.
  auto* menu = dynamic_cast<Menu*>(avMenu);
  PageViewWidget* area = PageViewOf(view);
  if (!menu || !area || Painting() || !host_) return nullptr;
  const ModalRun modal(*this);
  QMenu shown(area);
  shown.setObjectName("korvidPopup");
  FillMenu(shown, *menu);
  // States are evaluated once before the menu opens, and each first-level submenu is evaluated
  // again through aboutToShow just before it shows.
  const auto evaluate = [this, menu](QMenu& target) { EvaluateStates(target, *menu, host_->Ui()); };
  evaluate(shown);
  for (QAction* action : shown.actions())
    if (QMenu* sub = action->menu()) connect(sub, &QMenu::aboutToShow, sub, [evaluate, sub] { evaluate(*sub); });
  // The device point is mapped to the screen through the current page's device space; exec blocks
  // in a nested loop until an item is picked or the menu closes.
  QAction* chosen = shown.exec(area->DeviceToGlobal(QPoint(x, y)));
  if (!chosen) return nullptr;
  // The chosen QAction is matched back to the host's item by its serial; a dismissed menu gives
  // null.
  return FindItemBySerial(*menu, ItemSerialOf(*chosen));
}

void QtFrontEnd::SetCursor(host::AVCursor cursor) {
  // Does nothing until a widget is noted as mouse target and a host has given the cursor cache.
  if (mouseTarget_ && cursors_) mouseTarget_->setCursor(cursors_->For(cursor));
}

void QtFrontEnd::SetWaitCursor(bool on) {
  // Qt stacks override cursors, so a call repeating the current value is dropped to keep pushes
  // and pops paired.
  if (on == waitCursor_) return;
  waitCursor_ = on;
  if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

// ---- Alerts and choosers -------------------------------------------------------------------------

void QtFrontEnd::ShowNote(const std::string& text) {
  // While painting, the note shows later and this returns at once.
  if (DeferIfPainting([this, text] { ShowNote(text); })) return;
  // The text is kept before the box shows, for AlertTexts().
  alertTexts_.push_back(text);
  const ModalRun modal(*this);
  QMessageBox box(QMessageBox::Information, kAlertTitle, FromUtf8(text), QMessageBox::Ok, ModalParent());
  box.exec();
}

bool QtFrontEnd::AskConfirm(const std::string& text) {
  // While painting, the question still shows later but its answer is dropped, and the caller gets
  // false now.
  if (DeferIfPainting([this, text] { AskConfirm(text); })) return false;
  alertTexts_.push_back(text);
  const ModalRun modal(*this);
  QMessageBox box(QMessageBox::Question, kAlertTitle, FromUtf8(text), QMessageBox::Yes | QMessageBox::No,
                  ModalParent());
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

SaveChoice QtFrontEnd::AskSaveChanges(const std::string& text) {
  // Not deferred: during a paint the answer is Cancel, which keeps the unsaved changes.
  if (Painting()) return SaveChoice::Cancel;
  alertTexts_.push_back(text);
  const ModalRun modal(*this);
  QMessageBox box(QMessageBox::Warning, kAlertTitle, FromUtf8(text), QMessageBox::NoButton, ModalParent());
  box.setObjectName("korvidSaveChanges");
  QPushButton* save = box.addButton("Save", QMessageBox::AcceptRole);
  QPushButton* dontSave = box.addButton("Don't Save", QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(save);
  // Escape and the window's close button answer Cancel: nothing is lost.
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return SaveChoice::Save;
  if (box.clickedButton() == dontSave) return SaveChoice::DontSave;
  return SaveChoice::Cancel;
}

int QtFrontEnd::ShowTextAlert(const std::string& text, int iconType) {
  // A deferred alert still returns 1 at once, the same value a shown alert returns.
  if (DeferIfPainting([this, text, iconType] { ShowTextAlert(text, iconType); })) return 1;
  alertTexts_.push_back(text);
  const QMessageBox::Icon icon = iconType == kNoteIcon ? QMessageBox::Information : QMessageBox::Warning;
  const ModalRun modal(*this);
  QMessageBox box(icon, kAlertTitle, FromUtf8(text), QMessageBox::Ok, ModalParent());
  box.exec();
  return 1;
}

std::vector<std::string> QtFrontEnd::Choose(ChooserKind kind, const host::AVFileDialogParams& params) {
  if (Painting()) return {};
  const ModalRun modal(*this);
  host::AVFileDialogParams shown = params;
  // Choosers start in the folder of the front document's file.
  if (shown.initialPath.empty() && host_) {
    // Applies only when the caller gave no folder and the front document has a file path;
    // absolutePath resolves a relative path against the working directory.
    if (const Document* front = host_->Documents().Front(); front && !front->Pdf().Path().IsNull())
      shown.initialPath = ToUtf8(QFileInfo(FromUtf8(front->Pdf().Path().Str())).absolutePath());
  }
  return RunFileChooser(ModalParent(), kind, shown);
}

std::optional<host::RGBColor16> QtFrontEnd::PickColor(const host::RGBColor16& initial) {
  if (Painting()) return std::nullopt;
  const ModalRun modal(*this);
  return RunColorPicker(ModalParent(), initial);
}

std::optional<int> QtFrontEnd::AskPageNumber(PageView& view) {
  if (Painting()) return std::nullopt;
  const ModalRun modal(*this);
  bool ok = false;
  // The page is shown one-based, the view's zero-based page plus 1, within 1 to the page count. A
  // document with no pages still gets the range 1 to 1, and the answer comes back one-based as
  // entered.
  const int count = view.Doc().Pdf().NumPages();
  const int page = QInputDialog::getInt(ModalParent(), "Go to Page", QString("Page (1 to %1):").arg(count),
                                        view.GetPageNum() + 1, 1, std::max(1, count), 1, &ok);
  if (!ok) return std::nullopt;
  return page;
}

std::optional<std::string> QtFrontEnd::AskPassword(const std::string& path, bool wrongBefore) {
  if (Painting()) return std::nullopt;
  const ModalRun modal(*this);
  QInputDialog ask(ModalParent());
  ask.setObjectName("korvidPassword");
  ask.setWindowTitle("Password");
  const QString name = QFileInfo(FromUtf8(path)).fileName();
  // After a wrong try the label starts with a notice; only the file name of the path is shown.
  ask.setLabelText((wrongBefore ? QString("The password was wrong.\n") : QString()) +
                   QString("\"%1\" is protected by a password. Password:").arg(name));
  ask.setTextEchoMode(QLineEdit::Password);
  ask.setInputMode(QInputDialog::TextInput);
  if (ask.exec() != QDialog::Accepted) return std::nullopt;
  // The text comes back as UTF-8; Cancel or closing the dialog gives nullopt.
  return ask.textValue().toStdString();
}

host::AVRect QtFrontEnd::ScreenArea() const {
  // The screen modal windows come up on: that of the window they belong to.
  const QWidget* parent = ModalParent();
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  // Without any screen, the base class's area is used.
  if (!screen) return FrontEnd::ScreenArea();
  const QRect area = screen->availableGeometry();
  // QRect's right and bottom are inclusive: a screen 1920 wide at left 0 has right() 1919, so the
  // host rectangle gets right 1920.
  return {area.left(), area.top(), area.right() + 1, area.bottom() + 1};
}

void QtFrontEnd::OpenHelp(const std::string& path) {
  // Every request is recorded, even for a file that cannot be read.
  helpFiles_.push_back(path);
  // Shown in a window of the viewer's own: a desktop without a program for
  // HTML files would show nothing at all.
  if (!helpWindow_) {
    // Made once. WA_DeleteOnClose deletes it when closed and the QPointer then reads null, so the
    // next OpenHelp makes a new one, sized at most 760 by 900 within the primary screen.
    helpWindow_ = new QTextBrowser();
    helpWindow_->setObjectName("korvidHelp");
    helpWindow_->setAttribute(Qt::WA_DeleteOnClose);
    helpWindow_->setOpenExternalLinks(true);
    const QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, 1280, 800);
    helpWindow_->resize(std::min(760, area.width()), std::min(900, area.height()));
  }
  const QString file = FromUtf8(path);
  helpWindow_->setWindowTitle(QFileInfo(file).fileName() + " - Korvid Help");
  if (QFileInfo(file).isReadable()) {
    // The file's folder becomes the search path, so relative links and images in the page resolve
    // there.
    helpWindow_->setSearchPaths({QFileInfo(file).absolutePath()});
    helpWindow_->setSource(QUrl::fromLocalFile(file));
  } else {
    helpWindow_->setPlainText("The help file \"" + file + "\" could not be found.");
  }
  helpWindow_->show();
  helpWindow_->raise();
  helpWindow_->activateWindow();
}

void QtFrontEnd::ApplyRememberedSettings() {
  // A missing setting gives page units 0.
  if (host_) host_->Viewer().SetPageUnits(QSettings().value(kPageUnitsSetting, 0).toInt());
}

void QtFrontEnd::PageUnitsChanged(int units) {
  // Stored at once, and each document window shows its view state again.
  QSettings().setValue(kPageUnitsSetting, units);
  for (const auto& [doc, window] : windows_)
    if (window) window->ShowViewState();
}

void QtFrontEnd::QuitRequested() {
  // Set before the signal, so the DocumentClosed calls that follow do not bring back the start
  // window.
  quitRequested_ = true;
  emit quitRequested();
}

// ---- Dialogs -------------------------------------------------------------------------------------

DialogWidget& QtFrontEnd::NewDialogWidget(dm::Dialog& dialog) {
  // Parented to ModalParent and recorded, replacing any older entry for the same dialog; a host
  // must be attached.
  auto* widget = new DialogWidget(dialog, host_->Resources(), ModalParent());
  dialogs_[&dialog] = widget;
  return *widget;
}

int QtFrontEnd::RunModalDialog(dm::Dialog& dialog) {
  // Without a host, or during a paint, the dialog is ended with its cancel item and that ID is the
  // result.
  if (Painting() || !host_) {
    dialog.EndModal(dialog.GetCancelItemID());
    return dialog.GetCancelItemID();
  }
  const ModalRun modal(*this);
  DialogWidget& widget = NewDialogWidget(dialog);
  // RunModal blocks; ModalRun resets the button state once it returns.
  return widget.RunModal();
}

void QtFrontEnd::ShowModelessDialog(dm::Dialog& dialog) {
  if (!host_) return;
  // Returns at once; the widget stays in dialogs_ until DialogDestroyed.
  NewDialogWidget(dialog).ShowModeless();
}

void QtFrontEnd::DialogChanged(dm::Dialog& dialog) {
  if (DialogWidget* widget = DialogWidgetOf(dialog)) widget->ModelChanged();
}

void QtFrontEnd::DialogDestroyed(dm::Dialog& dialog) {
  const auto it = dialogs_.find(&dialog);
  if (it == dialogs_.end()) return;
  // The widget is retired if still alive, and the entry goes either way, so later DialogChanged
  // calls for this dialog do nothing.
  if (it->second) it->second->Retire();
  dialogs_.erase(it);
}

void QtFrontEnd::ProcessDialogEvents(dm::Dialog& dialog) {
  DialogWidget* widget = DialogWidgetOf(dialog);
  if (!widget) return;
  const InputGate gate(widget);
  // Handles the events already pending, once, while an InputGate on the widget is held, and then
  // returns.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace viewer::qt
