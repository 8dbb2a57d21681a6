#pragma once
// The folders that the system assigns to the program: application data, the
// program's own folder and the temporary folder. Folder texts end with '/'.
#include <cstddef>
#include <string>

// $XDG_DATA_HOME, else $HOME/.local/share; empty (after a report) when neither is set.
std::string GetUserAppDataFolder();

// $ZOL_COMMON_DATA_DIR, else /var/lib: data shared by every user of the machine.
std::string GetCommonAppDataFolder();

// The folder of the program file ($ZOL_PROGRAM_DIR overrides it), found once
// and kept; copied into the buffer when one is given with a size above 1.
std::string GetExeFolder(char* buffer = nullptr, std::size_t size = 0);

// This system has no Windows folder: always empty (an empty buffer too).
std::string GetWindowsFolder(char* buffer = nullptr, std::size_t size = 0);

// $TMPDIR, else /tmp.
std::string GetTempFolder();

// Forgets the program folder found earlier, so that a changed
// $ZOL_PROGRAM_DIR takes effect (tests use it).
void ResetExeFolder();
