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

// The skin preferences ("Skins"): the current skin's folder and the icon set
// that every skin falls back on ("Classic", or any other text for "Default").
struct zolSkinPrefsGroup {
  std::string SkinName = "Default";
  std::string IconsName = "Default";
  // Skin items whose built-in look the skin replaces, one bit per item (0
  // and 3 horizontal buttons off and on, 1 and 4 vertical ones, 2 and 5
  // raised and pressed icon buttons, 7 text lists, 9 the palette
  // background). Skin files are not read yet: no bit is set by them.
  std::uint32_t changedItems = 0;
  bool IsItemChanged(short item) const { return item >= 0 && item < 32 && ((changedItems >> item) & 1u) != 0; }
};

struct FoundationPrefs {
  const zolUnitPrefsGroup* unit = nullptr;
  const zolLocalPrefs* local = nullptr;
  const zolPathesPrefs* pathes = nullptr;
  const zolSkinPrefsGroup* skins = nullptr;
};

// Answers the groups published before.
FoundationPrefs PublishFoundationPrefs(const FoundationPrefs& prefs);

// The groups in effect: the published ones, or the defaults.
zolUnitPrefsGroup CurrentUnitPrefs();
zolLocalPrefs CurrentLocalPrefs();
zolPathesPrefs CurrentPathesPrefs();
zolSkinPrefsGroup CurrentSkinPrefs();
