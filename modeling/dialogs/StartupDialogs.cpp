#include "dialogs/StartupDialogs.h"

#include <string>

#include "base/Log.h"
#include "dialogs/zolSplashDlgC.h"
#include "plat/window.h"
#include "windows/system/CommandLine.h"

bool ShowSplash(short mode) {
  if (IsHiddenMode()) return false;
  const bool about = mode != 0;
  if (CurrentSplash() && CurrentSplash()->IsAbout()) return false;  // the about box is already up
  if (about) CloseSplash();
  zolSplashDlgC* window = CurrentSplash();
  if (!window) window = new zolSplashDlgC(LoadSplashSettings(), about);
  if (!window->GetSysObj()) {
    delete window;
    return false;
  }
  if (!window->IsAbout()) {
    if (!window->IsOpened()) window->RunLoop();
    plat::InvalidateRectNow(window->GetSysObj(), nullptr, true);
    return true;
  }
  window->RunLoop();
  delete window;
  return true;
}

void RepaintSplash() {
  if (IsHiddenMode()) return;
  if (zolSplashDlgC* window = CurrentSplash(); window && window->GetSysObj())
    plat::InvalidateRectNow(window->GetSysObj(), nullptr, true);
}

void CloseSplash() {
  zolSplashDlgC* window = CurrentSplash();
  // The about box is deleted by its own run.
  if (!window || window->IsAbout()) return;
  if (window->IsOpened()) window->Close();
  delete window;
}

bool zolLanguageSelectDlgC::RunModal() {
  Log::Warning("The language selection dialog is not available; the language stays as it is.");
  return false;
}
