#include "base/ShellOpen.h"

namespace {

ShellOpenFn gOpen = nullptr;
ShellOpenFn gCanOpen = nullptr;

}  // namespace

ShellOpenFn SetShellOpenService(ShellOpenFn open) {
  const ShellOpenFn previous = gOpen;
  gOpen = open;
  return previous;
}

bool HasShellOpenService() { return gOpen != nullptr; }

bool ShellOpen(const std::string& path) { return gOpen && !path.empty() && gOpen(path); }

void SetShellCanOpenService(ShellOpenFn canOpen) { gCanOpen = canOpen; }

bool ShellCanOpen(const std::string& path) { return gOpen && gCanOpen && !path.empty() && gCanOpen(path); }
