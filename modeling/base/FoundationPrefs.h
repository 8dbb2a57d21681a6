#pragma once
// The preference groups that the foundation services read: length units and
// decimals, the number format and the custom data folder. The preferences
// manager publishes its groups here while it exists; until then readers get
// the groups' defaults.
#include <cstdint>
#include <string>

struct zolUnitPrefsGroup {
  int16_t UnitType = 1;  // length unit code: 1 inch
  int16_t DisplayDecimalDigits = 3;
  int16_t DisplayDecimalAngles = 0;  // "DisplayDecimalAngles": angles shown as decimal numbers
};

// What the localisation group publishes.
struct zolLocalPrefs {
  int16_t CommaAsDecimal = 0;  // numbers shown with "," for "."
};

// What the folder group publishes: the custom data folder ("Custom", ending
// with '/') is searched only while "CustomIsChecked" is on.
struct zolPathesPrefs {
  bool CustomIsChecked = false;
  std::string Custom;
};

// What the skin bitmap lookup reads of the skin group ("Skins"): the
// current skin ("None" for none), the icon folder the skin file chose
// ("Classic" or "Default"), the icon set and the user's press effect.
struct zolSkinPrefs {
  std::string SkinName;
  std::string IconFolderName = "Default";
  std::string IconsName = "Default";  // "Classic" once the group is loaded without a choice
  std::int16_t PressEffect = 0;
};

struct FoundationPrefs {
  const zolUnitPrefsGroup* unit = nullptr;
  const zolLocalPrefs* local = nullptr;
  const zolPathesPrefs* pathes = nullptr;
  const zolSkinPrefs* skins = nullptr;
};

// Answers the groups published before.
FoundationPrefs PublishFoundationPrefs(const FoundationPrefs& prefs);

// The groups in effect: the published ones, or the defaults.
zolUnitPrefsGroup CurrentUnitPrefs();
zolLocalPrefs CurrentLocalPrefs();
zolPathesPrefs CurrentPathesPrefs();
zolSkinPrefs CurrentSkinPrefs();
