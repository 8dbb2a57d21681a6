#pragma once
// The localisation page of the preferences dialog: the language of the user
// interface (taking effect at the next start) and the decimal comma (at once).
#include <cstdint>
#include <string>

#include "dialogs/zolPrefsCtlPage.h"
#include "preferences/LocalPrefs.h"

class zolLocalPrefsPage : public zolPrefsCtlPage {
 public:
  static constexpr std::int32_t kCommaAsDecimal = 900, kLanguage = 901, kLanguageLabel = 902, kNote1 = 903,
                                kNote2 = 904;

  zolLocalPrefsPage(zolLocalPrefsGroup* group, zolDialog* dialog);

  // The box into the group; the selected language, when one is selected, as
  // the chosen one; then the group's Save.
  void SaveSettings() override;
  void RevertSettings() override { LoadSettings(); }
  void FactorySettings() override { SetDefaults(); }

  void LoadSettings();
  // Clears the comma; the language stays.
  void SetDefaults();

 private:
  void UpdateControls();

  zolLocalPrefsGroup* group_;
  std::int16_t comma_ = 0;
  std::string language_;
};

void InstallLocalPrefsPage();
