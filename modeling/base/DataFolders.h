#pragma once
// The program's data folders beside the installed ones: per-user, common to
// all users, and an optional custom folder from the folder preferences.
#include <string>
#include <vector>

std::string FILE_GetMakerSubFolder();
std::string FILE_GetUserDataFolder();    // created when missing
// Installed with the program (or named by $ZOL_COMMON_DATA_DIR), never made
// by it: a missing folder stays missing.
std::string FILE_GetCommonDataFolder();
std::string FILE_GetCustomDataFolder();  // empty unless the preferences name one
std::string FILE_GetInstallInitPath();

// Proves that a file can be created in the per-user data folder; on failure
// the message names the probe.
bool FILE_CheckUserDataFolder(std::string& message);
bool FILE_CanWriteCommonDataFolder();

bool FILE_FolderExists(const std::string& folder);
// Creates the folder and every missing parent, outermost first.
bool FILE_CreateFolderPath(const std::string& folder);
void FILE_EnsureFolder(const std::string& folder);
void FILE_EnsureFolders(const std::vector<std::string>& folders);

std::string FILE_GetUserTempFolder();
std::string FILE_GetTempFilePath(const std::string& name);
std::string FILE_GetSystemTempFilePath(const std::string& name);
std::string FILE_GetBackupFilePath(const std::string& name);
