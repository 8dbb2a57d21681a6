#include "preferences/DrawingPrefs.h"

zolSelectPrefsGroup* gSelectPrefs = nullptr;
zolGeneralPrefsGroup* gGeneralPrefs = nullptr;
zolGridPrefsGroup* gGridPrefs = nullptr;

zolSelectPrefsGroup CurrentSelectPrefs() { return gSelectPrefs ? *gSelectPrefs : zolSelectPrefsGroup{}; }
zolGeneralPrefsGroup CurrentGeneralPrefs() { return gGeneralPrefs ? *gGeneralPrefs : zolGeneralPrefsGroup{}; }
zolGridPrefsGroup CurrentGridPrefs() { return gGridPrefs ? *gGridPrefs : zolGridPrefsGroup{}; }
