#pragma once
// The preferences manager and the preference groups that the foundation
// services read. While no manager exists, readers get the groups' defaults.
// The application's manager is made by LoadPreferences, which reads the
// recent-files list; the other groups keep their defaults for now.

#include <cstdint>
#include <string>

#include "base/FoundationPrefs.h"
#include "preferences/CopyingPrefs.h"
#include "preferences/DisplayPrefs.h"
#include "preferences/DrawingPrefs.h"
#include "preferences/FilePrefs.h"

class PrefsMgr {
 public:
  // The new manager becomes the process-wide one until it is destroyed.
  PrefsMgr();
  ~PrefsMgr();
  PrefsMgr(const PrefsMgr&) = delete;
  PrefsMgr& operator=(const PrefsMgr&) = delete;

  // Null while no manager exists.
  static PrefsMgr* Get();

  zolUnitPrefsGroup unitPrefs;
  zolLocalPrefsGroup localPrefs;
  zolPathesPrefsGroup pathesPrefs;
  zolSkinPrefsGroup skinPrefs;
  zolFilePrefsGroup filePrefs;
  // Published through gGeneralPrefs and gGridPrefs while the manager exists.
  zolGeneralPrefsGroup generalPrefs;
  zolGridPrefsGroup gridPrefs;
  // The user's name and company as registered; empty while none was entered.
  std::string userName, company;
  // Published through gCopyingPrefs while the manager exists.
  zolCopyingPrefsGroup copyingPrefs;
  // Published through gDisplayPrefs while the manager exists.
  zolDisplayPrefsGroup displayPrefs;

 private:
  PrefsMgr* previous_;
  zolGeneralPrefsGroup* previousGeneral_;
  zolGridPrefsGroup* previousGrid_;
  zolCopyingPrefsGroup* previousCopying_;
  zolDisplayPrefsGroup* previousDisplay_;
  FoundationPrefs previousFoundation_;
};

// The preferences file ("glPrefs.ini" in the per-user settings folder).
std::string PreferencesFilePath();
// Creates the application's manager and reads its groups; true when it exists.
bool LoadPreferences();
// Writes the groups back and destroys the manager.
void SavePreferences();
void ApplyAllPreferenceGroups();
