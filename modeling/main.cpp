// The program file: the process entry with the application main.
#include <cstring>
#include <cstdio>

#include "ZolMain.h"
#include "windows/ProcessEntry.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("Duzevuru V8");
    return 0;
  }
  return WinMain(argc, argv, ZolMain);
}
