#include "dialogs/StartupDialogs.h"

#include <string>

#include "base/Log.h"

bool ShowSplash(short) {
  Log::Info("The splash window is not available.");
  return false;
}

bool ShowRememberedMessageBox(const char* key, const char*, const char*) {
  Log::Info(std::string("The remembered message box \"") + (key ? key : "") + "\" is not available; taken as no.");
  return false;
}

bool zolLanguageSelectDlgC::RunModal() {
  Log::Warning("The language selection dialog is not available; the language stays as it is.");
  return false;
}
