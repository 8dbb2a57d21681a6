#pragma once
// The units page of the preferences dialog: the display unit, the number of
// decimal places and decimal angles.
#include <cstdint>

#include "base/LengthUnits.h"
#include "dialogs/zolPrefsCtlPage.h"
#include "preferences/UnitPrefs.h"

class zolUnitPrefsPage : public zolPrefsCtlPage {
 public:
  static constexpr std::int32_t kUnitList = 200, kDecimals = 201, kDecimalAngles = 202;
  // The units the list offers, by code.
  static constexpr std::int16_t kFirstUnit = 1, kLastUnit = 6;

  zolUnitPrefsPage(zolUnitPrefsGroupC* group, zolDialog* dialog);

  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  // The controls into the group, then its Save; the pen styles follow the
  // units in every case.
  void SaveSettings() override;
  void RevertSettings() override;
  void FactorySettings() override;

  std::int16_t ShownUnitType() const { return unitType_; }
  // The unit the page would save now: the one picked in the list, or the
  // stored one while the list cannot show it. Other pages read and write
  // lengths in it while the dialog is open.
  std::int16_t PendingUnitType() const;
  std::int16_t ShownDecimals() const { return decimals_; }
  std::int16_t ShownDecimalAngles() const { return decimalAngles_; }

 private:
  void FillUnitList();
  void SynchControls();
  bool ListedUnit(LengthUnit* unit) const;

  zolUnitPrefsGroupC* group_;
  std::int16_t unitType_ = 1, decimals_ = 3, decimalAngles_ = 0;
  // Set once the user picks a unit: until then a unit the list cannot show
  // is kept on save.
  bool unitPicked_ = false;
};

void InstallUnitPrefsPage();
