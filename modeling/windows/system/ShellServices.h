#pragma once
// Documents, folders and web addresses opened by the desktop; programs run
// with an argument list, never through a shell; the frame title, the date,
// names for stored views.
#include <functional>
#include <string>
#include <vector>

#include "plat/types.h"

// A web address or a file: with the program "browser" of "Web.ini" set, that
// program runs with the target as its one argument; otherwise the desktop
// opens the target. False for an empty target or a refusal.
bool OpenWithBrowser(const char* target);
// A folder window; a refusal is reported in a box and logged.
bool OpenFolderWindow(const char* path);
// The desktop's open of a file, folder or address; the shell installs it as
// the ShellOpen service.
bool DesktopOpen(const std::string& target);
bool DesktopCanOpen(const std::string& target);
// The file as a program with the parameters split into arguments (blanks
// separate them, double quotes group them); without parameters the desktop
// opens the file.
bool ShellOpenWithParams(const char* file, const char* params);
std::vector<std::string> SplitArguments(const std::string& params);

// Starts the program file again as a new process without arguments (after
// the language was changed); false when the system refused.
bool RestartProgram();

// The system folder browser owned by the window: the chosen folder (at most
// 1023 characters, no separator added at its end), empty when cancelled.
std::string BrowseForFolder(plat::Wnd owner);

void SetFrameTitle(const char* text);
// Day 1..31, month 1..12, years since 1900, of the local date.
void GetCurrentDate(short* day, short* month, short* year);

// "UserView<n>" with the next number whose name is not taken; the count goes
// on from there in later calls.
using NameTakenFn = std::function<bool(const std::string& name)>;
std::string NextUserViewName(const NameTakenFn& taken);
void ResetUserViewCounter();
