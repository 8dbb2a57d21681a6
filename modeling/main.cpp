// Application entry. The window shell is not built yet: the program starts
// its log, reports what it can do so far and ends.
#include <cstdio>
#include <cstring>

#include "base/Log.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::puts("Duzevuru V8");
      return 0;
    }
  }
  Log::Manager::Instance();
  std::fputs("Duzevuru V8: the main window is not available in this build yet.\n", stderr);
  return 0;
}
