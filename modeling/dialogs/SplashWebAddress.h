#pragma once
// Opening the web address of a link of the about box.
#include <string>

// Only "http://" and "https://" addresses go to the browser; any other text
// (a "file:" address, a program) is refused and logged. False when nothing
// was opened.
bool OpenSplashWebAddress(const std::string& address);

// Tests see the addresses handed to the browser; an empty function restores it.
using SplashBrowserFn = bool (*)(const std::string& address);
void SetSplashBrowser(SplashBrowserFn browser);
