/*
 * Sends an address to the installed function when there is one, after refusing empty and non-web
 * text here, and otherwise leaves everything to OpenWebAddress.
 */
#include "dialogs/SplashWebAddress.h"

#include "base/Log.h"
#include "windows/system/HelpItems.h"

namespace {
SplashBrowserFn gBrowser = nullptr;
}  // namespace

void SetSplashBrowser(SplashBrowserFn browser) { gBrowser = browser; }

bool OpenSplashWebAddress(const std::string& address) {
  if (!gBrowser) return OpenWebAddress(address);
  if (address.empty()) return false;
  if (!IsWebAddress(address)) {
    Log::Warning("splash.ini: not a web address, refused: " + address);
    return false;
  }
  return gBrowser(address);
}
