/*
 * Finds the user's, the program's and the temporary folders from environment variables, with fixed
 * places to fall back on. Folders are returned with a slash at the end, so that names can be
 * appended directly; an empty text means that none was found. Only the program's folder is cached,
 * while the others are worked out at each call.
 */
#include "base/ShellFolders.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "base/msglog.h"

namespace {

constexpr const char* kShellFoldersSource = "modeling/windows/winfutls";

// An empty folder stays empty, as a slash would turn it into the root.
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The buffer's copy is cut to size - 1 characters, but the returned text is whole. A buffer of
// size 1 or less is left untouched.
std::string CopyOut(const std::string& folder, char* buffer, std::size_t size) {
  if (buffer && size > 1) {
    const std::size_t n = std::min(folder.size(), size - 1);
    std::memcpy(buffer, folder.data(), n);
    buffer[n] = '\0';
  }
  return folder;
}

// No value means not looked up yet; an empty text is a failed lookup, which is remembered too.
std::optional<std::string>& CachedExeFolder() {
  static std::optional<std::string> folder;
  return folder;
}

std::string FindExeFolder() {
  const std::string overridden = Environment("ZOL_PROGRAM_DIR");
  if (!overridden.empty()) return WithSlash(overridden);
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    AssertFailed("cannot read /proc/self/exe", kShellFoldersSource, __LINE__);
    return "";
  }
  return WithSlash(exe.parent_path().string());
}

// Relative paths are refused, since they would depend on the current folder.
bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && path.front() == '/' && std::filesystem::is_directory(path, ec);
}

// The documents folder that the desktop's "user-dirs.dirs" names: a line
// XDG_DOCUMENTS_DIR="$HOME/Documents" or with an absolute path.
std::string ConfiguredDocumentsFolder(const std::string& home) {
  std::string config = Environment("XDG_CONFIG_HOME");
  if (config.empty() || config.front() != '/') config = home.empty() ? std::string() : WithSlash(home) + ".config";
  if (config.empty()) return {};
  std::ifstream in(WithSlash(config) + "user-dirs.dirs");
  // The key includes the opening quote, so the next quote found ends the value.
  const std::string key = "XDG_DOCUMENTS_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, key.size(), key) != 0) continue;
    const std::size_t end = line.find('"', key.size());
    if (end == std::string::npos) return {};
    std::string folder = line.substr(key.size(), end - key.size());
    // With HOME as /home/u, $HOME/Papers becomes /home/u/Papers.
    if (folder.compare(0, 5, "$HOME") == 0) folder = home.empty() ? std::string() : home + folder.substr(5);
    return folder;
  }
  return {};
}

}  // namespace

// The first candidate that is an existing folder wins; failing all three, the home folder itself
// is used.
std::string GetUserDocumentsFolder() {
  const std::string home = Environment("HOME");
  for (const std::string& folder : {Environment("XDG_DOCUMENTS_DIR"), ConfiguredDocumentsFolder(home),
                                    home.empty() ? std::string() : WithSlash(home) + "Documents"})
    if (IsFolder(folder)) return WithSlash(folder);
  return IsFolder(home) ? WithSlash(home) : std::string();
}

// A relative XDG_DATA_HOME is ignored. Whether the folder exists is not checked.
std::string GetUserAppDataFolder() {
  const std::string xdg = Environment("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return WithSlash(xdg);
  const std::string home = Environment("HOME");
  if (!home.empty()) return WithSlash(home) + ".local/share/";
  AssertFailed("neither XDG_DATA_HOME nor HOME names a folder", kShellFoldersSource, __LINE__);
  return "";
}

std::string GetNetworkFolder() { return {}; }

std::string GetCommonAppDataFolder() {
  const std::string configured = Environment("ZOL_COMMON_DATA_DIR");
  return configured.empty() ? "/var/lib/" : WithSlash(configured);
}

std::string GetExeFolder(char* buffer, std::size_t size) {
  auto& cached = CachedExeFolder();
  if (!cached) cached = FindExeFolder();
  return CopyOut(*cached, buffer, size);
}

std::string GetWindowsFolder(char* buffer, std::size_t size) { return CopyOut("", buffer, size); }

std::string GetTempFolder() {
  const std::string tmp = Environment("TMPDIR");
  return tmp.empty() ? "/tmp/" : WithSlash(tmp);
}

// Unlike CopyOut it never cuts: /tmp/ needs 6 bytes, and a smaller buffer gets false and stays
// unchanged.
bool GetTempFolderPath(char* buffer, std::size_t size) {
  const std::string folder = GetTempFolder();
  if (!buffer || size <= folder.size()) return false;
  std::memcpy(buffer, folder.c_str(), folder.size() + 1);
  return true;
}

// Makes the next GetExeFolder look again, for instance after ZOL_PROGRAM_DIR has changed.
void ResetExeFolder() { CachedExeFolder().reset(); }
