#pragma once
// The defaults every new dimension is built from: one style record, the
// default texts and sizes the tools show, the angular precision, and the
// preferences keys of section "DefaultDim" that keep them between runs.
// Dimensions already in the model follow a change of the document unit.
#include <cstdint>
#include <string>

#include "dimensions/DimStyle.h"

class EntData;
class IniFile;
struct DimStdEntry;

inline constexpr const char* kDimDefaultsSection = "DefaultDim";

extern DimStyle DefaultDimStyle;

struct AngularDimDefaultValues {
  std::int16_t DecimalPlaces = 3;
  std::int16_t ToleranceType = 1;
  std::int16_t ToleranceDecimalPlaces = 3;
};
extern AngularDimDefaultValues AngularDimDefaults;

// "#" stands for the measured value; texts are UTF-8 ("\xC3\x98" is the
// diameter sign). The tools keep the text last typed here.
struct DimDefaultTexts {
  std::string Linear = "#";
  std::string Angular = "#";
  std::string Radius = "R #";
  std::string Diameter = "\xC3\x98#";
  std::string Ordinate = "#";
  std::string BalloonFirst = "A";
  std::string BalloonSecond = "B";
  std::string DatumTargetFirst = "\xC3\x98";
  std::string DatumTargetSecond = "B";
};
extern DimDefaultTexts gDimDefaultTexts;

// Inches; the metric rule of the loading makes them 10 mm (or 1 cm).
extern double gDefaultBalloonSize;
extern double gDefaultCenterMarkSize;

// What the defaults reach in the shell; every hook may be null.
struct DimDefaultsHooks {
  // The pen pop-ups refresh the dimension weight menu.
  void (*refreshWeightMenu)() = nullptr;
  // The dimension menu shows the defaults' check marks.
  void (*refreshDimensionMenu)() = nullptr;
  // The equations dialog shows the driving values anew.
  void (*refreshEquations)() = nullptr;
};
void SetDimDefaultsHooks(const DimDefaultsHooks& hooks);

// Start-up: the factory style of standard 1, then the stored keys. The
// preferences file of the program (none: the factory values stay).
void LoadDimensionDefaults();
// The same with a given preferences file; null reads no keys.
void LoadDimensionDefaultsFrom(const IniFile* prefs);

// The document unit may have changed: menus, ordinary dimensions and the
// typed values of driving dimensions follow it, and so does the default style.
void DimensionUnitsChanged();
// Driving dimensions after `after` in the current list (all with null)
// whose unit is not the document's get their typed value in the document
// unit.
void RetextDrivingDimensions(EntData* after);

// Choosing a standard with nothing selected: it is applied with its font to
// the defaults; of section "DefaultDim" the keys of what the standard sets
// are removed and "DimStandard" is written. The other keys stay.
void ChooseDefaultStandard(const DimStdEntry& standard, IniFile* prefs);
