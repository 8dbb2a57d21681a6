#include "base/AppContextPrefs.h"

#include "base/Log.h"

// The folder tables and the INI file handle are not part of this build yet:
// no path can be resolved and nothing is read or written.

std::string ErrorLogPath() { return {}; }

std::optional<std::string> ReadDefaultTextEntry(const char*) { return std::nullopt; }

bool WriteDefaultTextEntry(const char* key, const std::string&) {
  Log::Trace(std::string("Preferences file unavailable, \"") + key + "\" not written");
  return false;
}
