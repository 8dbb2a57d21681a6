// Application entry. The window shell is not built yet: the program proves it
// can write its data folder, loads its texts, reports what it can do so far
// and ends. Message boxes do not exist yet, so alerts go to standard error.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/DataFolders.h"
#include "base/IString.h"
#include "base/Log.h"

namespace {

void Alert(const char* caption, const std::string& text) { std::fprintf(stderr, "%s\n%s\n", caption, text.c_str()); }

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::puts("Duzevuru V8");
      return 0;
    }
  }
  std::string message;
  if (!FILE_CheckUserDataFolder(message)) {
    Alert("Permissions error!", message);
    return 1;
  }
  const std::string logPath = FILE_GetTempFilePath("AppLog.log");
  auto* appender = new Log::FileAppender(logPath, Log::Level::Info);
  if (appender->IsOpen()) {
    Log::Manager::Instance()->AddAppender(new Log::Sink(appender, new Log::LineFormatter));
  } else {
    delete appender;
    Alert("LogManager.", "Can't open file 'AppLog.log'. System error: " + std::string(std::strerror(errno)));
  }
  if (!LoadStringTable()) {
    Alert("Installation problem!", "Unable to load 'strings' file.");
    return 1;
  }
  std::fputs("Duzevuru V8: the main window is not available in this build yet.\n", stderr);
  FreeStringTable();
  return 0;
}
