#pragma once
// The constraint-colour page of the preferences dialog: one row per
// constraint state (a button that changes the colour, its swatch and its
// name) and whether the constraint layer is shown.
#include <array>
#include <cstdint>

#include "dialogs/zolPrefsCtlPage.h"
#include "preferences/DCMPrefs.h"

class zolDCMPrefsPage : public zolPrefsCtlPage {
 public:
  // Row n (state n + 1): button kFirstButton + 2n, name label
  // kFirstButton + 2n + 1, swatch kFirstSwatch + n.
  static constexpr std::int32_t kFirstButton = 1000, kShowLayer = 1008, kFirstSwatch = 1010;

  zolDCMPrefsPage(zolDCMPrefsGroup* group, zolDialog* dialog);

  void Activate(std::int16_t show, std::int16_t focus) override;
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  // The constraint code takes the colours and the switch, then the group
  // saves.
  void SaveSettings() override;
  void RevertSettings() override;
  void FactorySettings() override;

  // The page's copies, by state 1 to 4.
  RGBColor Copy(int state) const { return colors_[static_cast<std::size_t>(state - 1)]; }
  std::int16_t ShowCopy() const { return show_; }

 private:
  void ShowCopies();
  void RepaintSwatches();

  zolDCMPrefsGroup* group_;
  std::array<RGBColor, zolDCMPrefsGroup::kStates> colors_{};
  std::int16_t show_ = 0;
};

void InstallDCMPrefsPage();
