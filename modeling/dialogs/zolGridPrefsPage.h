#pragma once
// The grid page of the preferences dialog: spacing, snap divisions, display
// style, extent, colour and whether the grid is on at start-up.
#include <cstdint>

#include "base/LengthUnits.h"
#include "dialogs/zolPrefsCtlPage.h"
#include "preferences/DrawingPrefs.h"

class zolGridPrefsPage : public zolPrefsCtlPage {
 public:
  static constexpr std::int32_t kGridDX = 601, kGridDY = 603, kSnapX = 605, kSnapY = 607, kSizeX = 609,
                                kSizeY = 611, kDots = 612, kLines = 613, kGridOnAtStart = 614,
                                kColorButton = 617, kColorName = 618, kSwatch = 619;
  static constexpr std::uint16_t kLargestSize = 9999;

  // The values the page shows; spacings and steps in inches.
  struct Values {
    double GridDX = 1.0, GridDY = 1.0, SnapDX = 0.25, SnapDY = 0.25;
    std::uint16_t SizeX = 3, SizeY = 3;
    std::int16_t DisplayAsDots = 0;
    std::uint16_t GridCount = 40;
    std::int16_t GridOnAtStart = 0;
    RGBColor GridColor{0, 0, 0};
  };

  zolGridPrefsPage(zolGridPrefsGroup* group, zolDialog* dialog);

  void Activate(std::int16_t show, std::int16_t focus) override;
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  // The controls into the group, then its Save: divisions of 0 count as 1,
  // extents are kept to 1..9999 (the fields then show what was stored),
  // a spacing that does not evaluate to a finite number stays.
  void SaveSettings() override;
  void RevertSettings() override { LoadSettings(); }
  void FactorySettings() override { SetDefaults(); }

  void LoadSettings();
  // The inch factory values whatever the unit, shown; the group is not touched.
  void SetDefaults();
  const Values& Shown() const { return shown_; }

 private:
  void ShowSettings();
  void ShowColor();
  bool ReadLength(std::int32_t id, double* inches) const;
  // The unit the dialog's units page holds now, saved or not.
  LengthUnit DialogUnit() const;
  void ShowLengths();
  std::uint16_t ReadCount(std::int32_t id, std::uint16_t fallback) const;

  zolGridPrefsGroup* group_;
  Values shown_;
  // The unit the spacing fields are shown, and so read, in.
  LengthUnit shownUnit_ = 1;
};

void InstallGridPrefsPage();
