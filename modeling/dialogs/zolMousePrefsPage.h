#pragma once
// The mouse page of the preferences dialog: one check box that swaps the
// wheel's zoom directions.
#include <cstdint>

#include "dialogs/zolPrefsCtlPage.h"
#include "preferences/MousePrefs.h"

class zolMousePrefsPage : public zolPrefsCtlPage {
 public:
  static constexpr std::int32_t kInvertMouse = 1701;

  zolMousePrefsPage(zolMousePrefsGroup* group, zolDialog* dialog);

  void SaveSettings() override;
  void RevertSettings() override;
  void FactorySettings() override;

 private:
  void SetBox(std::uint8_t on);

  zolMousePrefsGroup* group_;
  std::uint8_t invert_ = 0;
};

void InstallMousePrefsPage();
