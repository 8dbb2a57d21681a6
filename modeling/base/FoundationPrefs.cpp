#include "base/FoundationPrefs.h"

namespace {

FoundationPrefs gPublished;

}  // namespace

FoundationPrefs PublishFoundationPrefs(const FoundationPrefs& prefs) {
  const FoundationPrefs previous = gPublished;
  gPublished = prefs;
  return previous;
}

zolUnitPrefsGroup CurrentUnitPrefs() { return gPublished.unit ? *gPublished.unit : zolUnitPrefsGroup{}; }

zolLocalPrefsGroup CurrentLocalPrefs() { return gPublished.local ? *gPublished.local : zolLocalPrefsGroup{}; }

zolPathesPrefsGroup CurrentPathesPrefs() { return gPublished.pathes ? *gPublished.pathes : zolPathesPrefsGroup{}; }

zolSkinPrefsGroup CurrentSkinPrefs() { return gPublished.skins ? *gPublished.skins : zolSkinPrefsGroup{}; }
