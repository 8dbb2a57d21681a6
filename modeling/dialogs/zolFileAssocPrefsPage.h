#pragma once
// The file-association page of the preferences dialog: the file types the
// desktop is to open with this program, and the button that registers them.
#include <array>
#include <cstdint>

#include "dialogs/zolPrefsCtlPage.h"
#include "preferences/FileAssocPrefs.h"

class zolFileAssocPrefsPage : public zolPrefsCtlPage {
 public:
  static constexpr std::int32_t kRegister = 1305;

  zolFileAssocPrefsPage(zolFileAssocPrefsGroup* group, zolDialog* dialog);

  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  // The boxes into the group's flags, then its Save.
  void SaveSettings() override;
  void RevertSettings() override { LoadSettings(); }
  void FactorySettings() override { SetDefaults(); }

  void LoadSettings();
  // Every type ticked; the group changes only on OK, Apply or the button.
  void SetDefaults();
  // SaveSettings, then the registration; its failures shown in one box.
  void OnRegisterPressed();

 private:
  void UpdateControls();

  zolFileAssocPrefsGroup* group_;
  std::array<std::int16_t, zolFileAssocPrefsGroup::kTypeCount> flags_{1, 1, 1, 1, 1};
};

void InstallFileAssocPrefsPage();
