#pragma once
// The selection page of the preferences dialog: the highlight colour, line
// weight and transparency, the pick box, the ambiguity chooser and what a
// window pick takes.
#include <cstdint>

#include "dialogs/zolPrefsCtlPage.h"
#include "preferences/DrawingPrefs.h"

class zolSelectPrefsPage : public zolPrefsCtlPage {
 public:
  static constexpr std::int32_t kPickBoxList = 700, kAmbPopup = 702, kColorButton = 703, kColorName = 704,
                                kSelectSizeList = 705, kTransparencyText = 706, kTransparencySlider = 707,
                                kEntireExtents = 708, kTouching = 709, kSwatch = 710;

  // The values the page shows.
  struct Values {
    RGBColor SelectColor{255, 0, 0};
    std::int16_t NameTracking = 1, AmbPopup = 1, EntireExtents = 1, PickBoxSize = 8, SelectSize = 1;
    std::int32_t Transparency = 0;
  };

  zolSelectPrefsPage(zolSelectPrefsGroup* group, zolDialog* dialog);

  void Activate(std::int16_t show, std::int16_t focus) override;
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  // The controls into the group, then its Save; the transparency is applied.
  void SaveSettings() override;
  void RevertSettings() override { LoadSettings(); }
  void FactorySettings() override { SetDefaults(); }

  void LoadSettings();
  // The page's factory values, shown (transparency 0 applied at once); the
  // group is not touched.
  void SetDefaults();
  const Values& Shown() const { return shown_; }

  // The largest pick box and line weight the lists offer, from "MaxPickSize"
  // and "MaxSelectSize" of the group's file.
  static int LargestPickBox(const std::string& iniPath);
  static int LargestSelectSize(const std::string& iniPath);

 private:
  void FillSizes(std::int32_t listId, int first, int step, int last);
  void ShowSettings();
  void ShowColor();
  void ShowTransparencyText(std::int32_t value, bool offAtZero);
  void OnTransparencyChanged(zolEvent* event);
  std::int16_t SelectedNumber(std::int32_t listId, std::int16_t fallback) const;

  zolSelectPrefsGroup* group_;
  Values shown_;
};

void InstallSelectPrefsPage();
