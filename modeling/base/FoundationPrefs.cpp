/*
 * Keeps the published group pointers in one place and hands readers copies, with default values
 * for a null group.
 */
#include "base/FoundationPrefs.h"

namespace {

FoundationPrefs gPublished;

}  // namespace

// Only pointers are stored, so a group must outlive its publication; publishing the returned value
// again restores the earlier set.
FoundationPrefs PublishFoundationPrefs(const FoundationPrefs& prefs) {
  const FoundationPrefs previous = gPublished;
  gPublished = prefs;
  return previous;
}

zolUnitPrefsGroup CurrentUnitPrefs() { return gPublished.unit ? *gPublished.unit : zolUnitPrefsGroup{}; }

zolLocalPrefs CurrentLocalPrefs() { return gPublished.local ? *gPublished.local : zolLocalPrefs{}; }

zolPathesPrefs CurrentPathesPrefs() { return gPublished.pathes ? *gPublished.pathes : zolPathesPrefs{}; }

zolSkinPrefs CurrentSkinPrefs() { return gPublished.skins ? *gPublished.skins : zolSkinPrefs{}; }
