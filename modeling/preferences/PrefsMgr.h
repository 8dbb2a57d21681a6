#pragma once
// The preferences manager and the preference groups that the foundation
// services read. While no manager exists, readers get the groups' defaults.
// Loading the groups from and saving them to their INI files is not built yet:
// a manager holds the values it is given for the life of the process.

#include <cstdint>
#include <string>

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

 private:
  PrefsMgr* previous_;
};

// The groups in effect: the manager's, or the defaults while there is none.
zolUnitPrefsGroup CurrentUnitPrefs();
zolLocalPrefsGroup CurrentLocalPrefs();
