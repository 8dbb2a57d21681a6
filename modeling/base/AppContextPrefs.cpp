#include "base/AppContextPrefs.h"

#include "base/IniFile.h"
#include "base/Log.h"

// Both files are found through the folder tables, which are not part of this
// build yet: no path resolves, and the callers skip reading and writing.

std::string ErrorLogPath() { return {}; }

std::unique_ptr<IniFile> OpenPreferencesFile() {
  Log::Trace("Preferences file \"glPrefs.ini\" unavailable: the folder tables are not built");
  return nullptr;
}
