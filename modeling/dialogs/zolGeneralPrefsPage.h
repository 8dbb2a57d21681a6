#pragma once
// The general page of the preferences dialog: the tool and dialog switches,
// the standard-view convention and the nudge distance.
#include <cstdint>

#include "dialogs/zolPrefsCtlPage.h"
#include "preferences/DrawingPrefs.h"

class zolGeneralPrefsPage : public zolPrefsCtlPage {
 public:
  static constexpr std::int32_t kToolTips = 500, kShortCutKeys = 501, kToolCursors = 502, kAutoRegen = 503,
                                kSaveDlgPos = 504, kSavePalletPos = 505, kSaveLastToolOption = 506,
                                kSaveLayoutNow = 507, kAxisOnStartup = 508, kTriadOnStartup = 509,
                                kStandardViews = 510, kAerospaceViews = 511, kNudgeLabel = 512, kNudge = 513,
                                kResetLayout = 516;

  // The values the page shows; the nudge distance in inches.
  struct Values {
    std::int16_t ToolTips = 1, ShortCutKeys = 1, ToolCursors = 1, AutoRegen = 1, SaveDlgPos = 1,
                 SavePalletPos = 1, AxisOnStartup = 1, TriadOnStartup = 1, AerospaceViewDefs = 0;
    double NudgeDistance = 0.0;
    std::int16_t SaveLastToolOption = 1;
  };

  zolGeneralPrefsPage(zolGeneralPrefsGroup* group, zolDialog* dialog);

  // The controls into the group, then its Save; a nudge text that does not
  // evaluate to a finite number keeps the group's distance.
  void SaveSettings() override;
  void RevertSettings() override { LoadSettings(); }
  void FactorySettings() override { SetDefaults(); }

  void LoadSettings();
  // The page's factory values, shown; the group is not touched.
  void SetDefaults();
  const Values& Shown() const { return shown_; }

 private:
  void ShowSettings();
  bool Checked(std::int32_t id) const;
  void SetChecked(std::int32_t id, std::int16_t value);

  zolGeneralPrefsGroup* group_;
  Values shown_;
};

void InstallGeneralPrefsPage();
