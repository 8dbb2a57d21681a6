#pragma once
// The preferences manager and the preference groups that the foundation
// services read. While no manager exists, readers get the groups' defaults.
// The application's manager is made by LoadPreferences, which reads the
// recent-files list; the other groups keep their defaults for now.

#include <cstdint>
#include <string>

#include "preferences/DrawingPrefs.h"
#include "preferences/FilePrefs.h"

struct zolUnitPrefsGroup {
  int16_t UnitType = 1;  // length unit code: 1 inch
  int16_t DisplayDecimalDigits = 3;
  int16_t DisplayDecimalAngles = 0;  // "DisplayDecimalAngles": angles shown as decimal numbers
};

struct zolLocalPrefsGroup {
  int16_t CommaAsDecimal = 0;  // numbers shown with "," for "."
};

// The folder preferences: the custom data folder ("Custom", ending with '/')
// is searched only while "CustomIsChecked" is on.
struct zolPathesPrefsGroup {
  bool CustomIsChecked = false;
  std::string Custom;
};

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
  zolFilePrefsGroup filePrefs;
  // Published through gGeneralPrefs and gGridPrefs while the manager exists.
  zolGeneralPrefsGroup generalPrefs;
  zolGridPrefsGroup gridPrefs;

 private:
  PrefsMgr* previous_;
  zolGeneralPrefsGroup* previousGeneral_;
  zolGridPrefsGroup* previousGrid_;
};

// The groups in effect: the manager's, or the defaults while there is none.
zolUnitPrefsGroup CurrentUnitPrefs();
zolLocalPrefsGroup CurrentLocalPrefs();

// The preferences file ("glPrefs.ini" in the per-user settings folder).
std::string PreferencesFilePath();
// Creates the application's manager and reads its groups; true when it exists.
bool LoadPreferences();
// Writes the groups back and destroys the manager.
void SavePreferences();
void ApplyAllPreferenceGroups();
