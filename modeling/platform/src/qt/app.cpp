// The toolkit application and the process entry.
#include "app.h"

#include <QApplication>

#include <cstdlib>
#include <cstring>

#include "plat/process.h"

namespace plat {
namespace detail {
namespace {

int gArgc = 1;
char gArg0[] = "duzevuru";
char* gArgv[] = {gArg0, nullptr};

}  // namespace

void SetUpApplication() {
  // Freehand input needs every move while a button is held, not the merged
  // ones.
  QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
  QApplication::setQuitOnLastWindowClosed(false);
  InstallInputFilter();
  RegisterBuiltinClasses();
}

bool EnsureApplicationForWindows() {
  if (QCoreApplication::instance()) return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);  // the program counts device pixels
  // Made on demand (tests, tools): lives until the process ends, since
  // destroying it among static destructors would outlive its windows' owners.
  new QApplication(gArgc, gArgv);
  SetUpApplication();
  return true;
}

}  // namespace detail

std::string JoinCommandLine(int argc, const char* const* argv) {
  std::string out;
  for (int i = 0; i < argc; ++i) {
    if (!argv[i]) continue;
    if (!out.empty()) out += ' ';
    const bool quote = std::strchr(argv[i], ' ') != nullptr;
    if (quote) out += '"';
    out += argv[i];
    if (quote) out += '"';
  }
  return out;
}

bool ApplicationExists() { return QCoreApplication::instance() != nullptr; }

int RunProcess(int argc, char** argv, int (*entry)(const char* cmdLine)) {
  const std::string cmdLine = JoinCommandLine(argc, argv);
  const bool batch = cmdLine.find("-unittest") != std::string::npos ||
                     cmdLine.find("SAVETOIGESAS") != std::string::npos;
  const bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
  if (batch && noDisplay && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Absolute window placement needs X11.
  if (std::getenv("WAYLAND_DISPLAY") && std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  if (QCoreApplication::instance()) return entry ? entry(cmdLine.c_str()) : 0;
  setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
  QApplication app(argc, argv);
  detail::SetUpApplication();
  return entry ? entry(cmdLine.c_str()) : 0;
}

}  // namespace plat
