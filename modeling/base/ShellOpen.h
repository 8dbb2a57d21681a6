#pragma once
// Opening a file with the program the desktop associates with it. The shell
// installs the service; until then nothing can be opened this way.
#include <string>

using ShellOpenFn = bool (*)(const std::string& path);

// Answers the service installed before.
ShellOpenFn SetShellOpenService(ShellOpenFn open);
bool HasShellOpenService();
// True when the desktop accepted the request; false without the service.
bool ShellOpen(const std::string& path);
// Whether a program would open the file (the desktop names one for its
// type); no without the service.
void SetShellCanOpenService(ShellOpenFn canOpen);
bool ShellCanOpen(const std::string& path);
