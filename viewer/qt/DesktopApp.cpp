/*
 * Starts the desktop front end. DisplayAvailable says whether a display is configured. RunDesktop
 * builds the Qt application, the front end and the host, opens the given files, runs the event
 * loop and returns its exit status. The host lives in an inner scope, so it is destroyed after the
 * front end detaches from it but before the front end and the application go.
 */
#include "viewer/qt/DesktopApp.h"

#include <cstdlib>

#include <QApplication>
#include <QMessageBox>

#include "host/HostError.h"
#include "viewer/core/ErrorTexts.h"
#include "viewer/core/Host.h"
#include "viewer/qt/Conversions.h"
#include "viewer/qt/QtFrontEnd.h"

namespace viewer::qt {

namespace {

bool EnvironmentHas(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to an empty string counts as absent.
  return value && *value;
}

}  // namespace

bool DisplayAvailable() {
  return EnvironmentHas("DISPLAY") || EnvironmentHas("WAYLAND_DISPLAY") || EnvironmentHas("QT_QPA_PLATFORM");
}

int RunDesktop(int argc, char** argv, const HostOptions& options, const std::vector<std::string>& files) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Korvid");
  QApplication::setOrganizationName("Korvid");
  QtFrontEnd front;
  // Queued, so a quit requested inside a handler takes effect only once control is back in the
  // event loop.
  QObject::connect(&front, &QtFrontEnd::quitRequested, &app, &QCoreApplication::quit, Qt::QueuedConnection);
  int status = 0;
  {
    Host host(front, options);
    // Attached before plug-ins load and files open, since both reach the front end through the
    // host.
    front.Attach(host);
    host.LoadPlugins();
    front.ApplyRememberedSettings();
    for (const std::string& path : files) {
      try {
        // A file that fails to open is reported and skipped; the remaining files still open.
        host.Documents().Open(path, true);
      } catch (const host::HostError& e) {
        QMessageBox::warning(nullptr, "Korvid", FromUtf8(OpenFailureText(path, e)));
      }
    }
    front.RebuildNow();
    front.ShowStartWindowIfAlone();
    status = QApplication::exec();
    front.Detach();  // quitting: the host closes what is still open and unloads the plug-ins
  }
  return status;
}

}  // namespace viewer::qt
