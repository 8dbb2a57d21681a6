#include "preferences/ColorPrefs.h"

zolColorPrefsGroup* gColorPrefs = nullptr;
