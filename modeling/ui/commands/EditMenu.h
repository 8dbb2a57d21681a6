#pragma once
// The Edit menu (menu 130) of the main bar. Its item numbers are the
// commands' fixed identities and do not follow the order of the entries.
#include "base/MenuState.h"

class zolMenu;

// Whether the clipboard holds data that Paste can use (nothing is pasted);
// asked when the menu is built. Without a probe Paste starts greyed.
using PasteProbe = bool (*)();
void SetPasteProbe(PasteProbe probe);

zolMenu* BuildEditMenu();
// Whether the drafting product's data folder exists.
bool IsQuillmarInstalled();
