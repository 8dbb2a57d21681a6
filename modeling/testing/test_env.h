#pragma once
#include <string>

namespace zoltest {

// The temporary folder that stands in for HOME during a test run
// (with XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR below it;
// ZOL_COMMON_DATA_DIR is its "common" folder, ZOL_PROGRAM_DIR its "install/bin").
const std::string& TempHome();

// Creates a fresh, empty folder below the temporary home and returns its path
// with a trailing '/'.
std::string MakeTempFolder(const std::string& hint);

// Writes bytes to a file, creating missing folders; returns false on failure.
bool WriteFile(const std::string& path, const std::string& bytes);

// Reads a whole file; an unreadable file gives an empty text.
std::string ReadFile(const std::string& path);

}  // namespace zoltest
