#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zoltest {

// The temporary folder that stands in for HOME during a test run
// (with XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_RUNTIME_DIR and TMPDIR below it;
// ZOL_COMMON_DATA_DIR is its "common" folder, ZOL_PROGRAM_DIR its "install/bin").
const std::string& TempHome();

// Creates a fresh, empty folder below the temporary home and returns its path
// with a trailing '/'.
std::string MakeTempFolder(const std::string& hint);

// Writes bytes to a file, creating missing folders; returns false on failure.
bool WriteFile(const std::string& path, const std::string& bytes);

// Reads a whole file; an unreadable file gives an empty text.
std::string ReadFile(const std::string& path);

// The bytes of a language file of ids 1 to count, empty but for the texts
// given (what IString::LoadFile reads).
std::string LanguageFileBytes(std::uint32_t count, const std::map<std::uint32_t, std::string>& texts);

// The locales a locale-sensitive test runs under: the one of the test's
// environment ("") and every locale with a decimal comma that the machine
// has (the test script makes one for its second run).
std::vector<std::string> TestLocales();

// Switches the process to a locale for its lifetime ("" is the
// environment's) and back to the earlier one after.
class LocaleScope {
 public:
  explicit LocaleScope(const std::string& name);
  ~LocaleScope();
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;
  // The name the C library gave the locale, for messages.
  const std::string& Name() const { return name_; }

 private:
  std::string saved_;
  std::string name_;
};

}  // namespace zoltest
