#pragma once
// The skin page of the preferences dialog: the skin, the icon set and the
// press effect of pressed palette buttons. Nothing changes while the page is
// edited; OK and Apply load the skin, redraw every window and store the
// choices.
#include <cstdint>
#include <string>

#include "dialogs/zolPrefsCtlPage.h"
#include "preferences/SkinPrefs.h"

class zolSkinPrefsPage : public zolPrefsCtlPage {
 public:
  static constexpr std::int32_t kSkinList = 1400, kIconsList = 1401, kSkinLabel = 1402, kIconsLabel = 1403,
                                kPressEffect = 1405;

  zolSkinPrefsPage(zolSkinPrefsGroup* group, zolDialog* dialog);

  // The icon set first (a new one makes the skin file read again), then the
  // skin, a redraw of every window, the press effect, and the group's Save.
  void SaveSettings() override;
  void RevertSettings() override { LoadSettings(); }
  void FactorySettings() override { SetDefaults(); }

  void LoadSettings();
  // The factory skin ("None") and no press effect; the icon set stays.
  void SetDefaults();

 private:
  void UpdateControls();

  zolSkinPrefsGroup* group_;
  std::string skinName_, iconsName_;
  std::int16_t pressEffect_ = 0;
};

void InstallSkinPrefsPage();
