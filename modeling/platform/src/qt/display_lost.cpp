#include "plat/display_lost.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>
#include <QtGlobal>

#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace plat {
namespace {

std::atomic<bool> gLost{false};
std::atomic<DisplayLostHandler> gHandler{nullptr};
QtMessageHandler gPrevious = nullptr;

// The toolkit's last words before it exits: the X11 plug-in warns so when
// its event queue or the Xlib I/O error handler finds the connection gone,
// the Wayland one when the compositor went away.
bool TellsLostDisplay(const QString& message) {
  return message.startsWith(QLatin1String("The X11 connection broke")) ||
         message.startsWith(QLatin1String("The Wayland connection broke"));
}

bool OnMainThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

void OnToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (gPrevious)
    gPrevious(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(message));
  if (type != QtWarningMsg || !TellsLostDisplay(message) || gLost.exchange(true)) return;
  // Another thread's exit would race the main thread's documents: that road
  // is left to the crash guard's end of process.
  if (!OnMainThread()) return;
  if (const DisplayLostHandler handler = gHandler.load()) handler();
  _exit(1);
}

}  // namespace

void SetDisplayLostHandler(DisplayLostHandler handler) {
  static const bool installed = [] {
    gPrevious = qInstallMessageHandler(OnToolkitMessage);
    return true;
  }();
  (void)installed;
  gHandler = handler;
}

bool DisplayLost() { return gLost; }

}  // namespace plat
