/*
 * Helpers for the Qt front end's tests. They pump the event loop until a condition holds or
 * pending events drain, and run queued person-like steps from a 5 ms timer. Because the steps run
 * from a timer, they also run inside the nested loops of modal dialogs and menus. RecordingTool
 * registers a tool record whose callbacks log each click, right click and key, and can start a
 * drag. QtRig builds a host on the Qt front end and opens documents in sized, shown windows. A
 * later step can then find the dialog it opened by name with ShownDialog.
 */
#include "support/QtTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include "viewer/core/PageView.h"
#include "viewer/core/dm/Dialog.h"
#include "viewer/qt/MainWindow.h"
#include "viewer/qt/dialogs/DialogWidget.h"

namespace korvid::qttest {

bool WaitUntil(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  // done() is checked before any waiting, so a condition that already holds returns true at once.
  while (!done()) {
    if (clock.elapsed() > milliseconds) return false;
    // Each pass handles events for at most 10 ms, then waits 2 ms, so timers can fire before
    // done() is asked again.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QTest::qWait(2);
  }
  return true;
}

void Settle() {
  // Several rounds are needed because handling one event can post more.
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  QTest::qWait(20);
  QCoreApplication::processEvents();
}

Person::Person() {
  // Steps are polled every 5 ms for as long as the Person exists.
  timer_.setInterval(5);
  connect(&timer_, &QTimer::timeout, this, &Person::Tick);
  timer_.start();
}

void Person::Then(std::function<bool()> ready, std::function<void()> act) {
  steps_.push_back({std::move(ready), std::move(act)});
}

void Person::Tick() {
  // Only the front step is asked; a step that is not ready holds back all later ones, so steps
  // keep their order.
  if (steps_.empty() || !steps_.front().ready()) return;
  // The step is removed before it acts, so ticks inside its nested loop move on to the next step
  // instead of running this one again.
  Step step = std::move(steps_.front());
  steps_.pop_front();
  step.act();  // may start a nested loop of its own, in which later steps run
}

void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    // ASCII characters go through keyClick. Any other character is sent as text with
    // Qt::Key_unknown, since there is no key code for it.
    if (c.unicode() < 0x80) QTest::keyClick(widget, c.toLatin1());
    else QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

QMessageBox* ActiveMessageBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }
QMenu* ActivePopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// ---- RecordingTool ------------------------------------------------------------------

RecordingTool::RecordingTool(viewer::Host& host, const std::string& type) : type_(host.Atoms().Intern(type)) {
  rec_.clientData = this;
  // Each callback gets back to its RecordingTool through clientData, which is set just above.
  rec_.GetType = [](host::AVToolRec* tool) { return Of(tool).type_; };
  rec_.DoClick = [](host::AVToolRec* tool, host::AVPageView* view, host::AVDevCoord x, host::AVDevCoord y,
                    int modifiers, int count) {
    Record(tool, "click", view, x, y, modifiers, count);
    RecordingTool& self = Of(tool);
    // events.back() is the click just recorded; its buttonDown comes from IsMouseStillDown.
    if (self.dragWhenDown && self.events.back().buttonDown) {
      // The drag starts from an empty rectangle at the click point.
      const host::AVRect start{x, y, x, y};
      if (self.snapped) {
        int atRelease = 0;
        // The snapped drag also reports the modifiers held at release, and these are stored with
        // the rectangle.
        const host::AVRect r = view->SnapDragRect(x, y, start, self.dragKind, nullptr, 0, 0, &atRelease);
        self.drags.push_back({r, atRelease});
      } else {
        // A plain drag has no release modifiers, so 0 is stored.
        self.drags.push_back({view->DragRect(x, y, start, self.dragKind), 0});
      }
    }
    return true;
  };
  rec_.DoRightClick = [](host::AVToolRec* tool, host::AVPageView* view, host::AVDevCoord x, host::AVDevCoord y,
                         int modifiers, int count) {
    Record(tool, "right-click", view, x, y, modifiers, count);
    return true;
  };
  rec_.DoKeyDown = [](host::AVToolRec* tool, int key, int modifiers) {
    // For a key, the code goes in x and every other field stays zero.
    Of(tool).events.push_back({"key", key, 0, modifiers, 0, 0, 0, false});
    return true;
  };
  host.Tools().Register(&rec_);
  // The tool is registered and made active, so clicks on a page view reach these callbacks.
  host.SetActiveTool(&rec_, true);
}

RecordingTool::~RecordingTool() = default;

void RecordingTool::Record(host::AVToolRec* tool, const char* what, host::AVPageView* view, int x, int y, int modifiers,
                           int count) {
  // The device point is turned into page space, and the fixed-point result into doubles.
  const host::ASFixedPoint page = view->DevicePointToPage(x, y);
  Of(tool).events.push_back(
      {what, x, y, modifiers, count, host::FixedToFloat(page.h), host::FixedToFloat(page.v), view->IsMouseStillDown()});
}

// ---- QtRig ----------------------------------------------------------------------------

QtRig::QtRig(const std::string& pluginDir, const std::string& language) {
  viewer::HostOptions options;
  options.language = language;
  // With an empty pluginDir the host gets a path that names no folder, and LoadPlugins below is
  // skipped.
  options.pluginDir = pluginDir.empty() ? "/nonexistent" : pluginDir;
  host_ = std::make_unique<viewer::Host>(front_, options);
  front_.Attach(*host_);
  if (!pluginDir.empty()) host_->LoadPlugins();
  // Building the windows now means a test can use them straight after construction.
  front_.RebuildNow();
}

QtRig::~QtRig() {
  // The front end is detached before the host is destroyed, and events are settled afterwards so
  // deferred deletions run.
  front_.Detach();
  host_.reset();
  Settle();
}

viewer::Document& QtRig::Open(const std::string& path) {
  viewer::Document& doc = host_->Documents().Open(path, true);
  front_.RebuildNow();
  viewer::qt::MainWindow* window = front_.WindowOf(&doc);
  // A fixed window size gives every test the same page view layout.
  window->resize(800, 900);
  window->activateWindow();
  (void)QTest::qWaitForWindowExposed(window);
  Settle();
  return doc;
}

viewer::qt::PageViewWidget& QtRig::PageView(const viewer::Document& doc) {
  return *front_.WindowOf(&doc)->PageViewArea();
}

QImage QtRig::Grab(const viewer::Document& doc) {
  QWidget* viewport = PageView(doc).viewport();
  // Settling first makes sure any waiting paint reaches the viewport before it is grabbed.
  Settle();
  return viewport->grab().toImage();
}

std::string ExamplePdf() { return KORVID_SOURCE_DIR "/examples/example.pdf"; }

viewer::qt::DialogWidget* ShownDialog(const std::string& name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<viewer::qt::DialogWidget*>(widget);
    // Only visible dialog widgets that have a model are compared by name; the first match wins.
    if (dialog && dialog->isVisible() && dialog->Model() && dialog->Model()->Name() == name) return dialog;
  }
  return nullptr;
}

}  // namespace korvid::qttest
