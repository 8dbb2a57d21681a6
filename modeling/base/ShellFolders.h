#pragma once
// The folders that the system assigns to the program: application data, the
// program's own folder and the temporary folder. Folder texts end with '/'.
#include <cstddef>
#include <string>

// $XDG_DATA_HOME, else $HOME/.local/share; empty (after a report) when neither is set.
std::string GetUserAppDataFolder();

// The user's documents folder: $XDG_DOCUMENTS_DIR, else the one that
// "user-dirs.dirs" of the user's configuration folder names, else
// $HOME/Documents, each only when it is a folder; else $HOME. Empty when
// there is no home folder either.
std::string GetUserDocumentsFolder();

// $ZOL_COMMON_DATA_DIR, else /var/lib: data shared by every user of the machine.
std::string GetCommonAppDataFolder();

// The network folder the system offers for shared program data: this
// system has none, always empty.
std::string GetNetworkFolder();

// The folder of the program file ($ZOL_PROGRAM_DIR overrides it), found once
// and kept; copied into the buffer when one is given with a size above 1.
std::string GetExeFolder(char* buffer = nullptr, std::size_t size = 0);

// This system has no Windows folder: always empty (an empty buffer too).
std::string GetWindowsFolder(char* buffer = nullptr, std::size_t size = 0);

// The same, as the program's kept Windows folder path.
inline std::string GetWindowsFolderPath(char* buffer = nullptr, std::size_t size = 0) {
  return GetWindowsFolder(buffer, size);
}

// $TMPDIR, else /tmp.
std::string GetTempFolder();
// The temporary folder into the buffer (cut to size - 1 characters); false
// without a buffer or when it does not fit.
bool GetTempFolderPath(char* buffer, std::size_t size);

// Forgets the program folder found earlier, so that a changed
// $ZOL_PROGRAM_DIR takes effect (tests use it).
void ResetExeFolder();
