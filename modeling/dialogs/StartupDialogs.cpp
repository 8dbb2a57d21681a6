#include "dialogs/StartupDialogs.h"

#include <string>

#include "base/Log.h"

bool ShowSplash(short) {
  Log::Info("The splash window is not available.");
  return false;
}

bool zolLanguageSelectDlgC::RunModal() {
  Log::Warning("The language selection dialog is not available; the language stays as it is.");
  return false;
}
