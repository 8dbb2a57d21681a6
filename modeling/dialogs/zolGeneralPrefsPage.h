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
  // Also stores the factory arrangement that SetDefaults put up.
  void SaveSettings() override;
  // The group's values; a factory arrangement put up since the last save
  // gives way to the stored layout again.
  void RevertSettings() override;
  void FactorySettings() override { SetDefaults(); }
  // Buttons 507 (store the layout now) and 516 (reset it).
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;

  void LoadSettings();
  // The page's factory values, shown, and the factory window arrangement
  // at once; the group and its stored layout wait for OK or Apply.
  void SetDefaults();
  void OnSaveLayoutNow(std::int32_t controlId, zolEvent* event);
  void OnResetLayout(std::int32_t controlId, zolEvent* event);
  bool FactoryLayoutPending() const { return factoryLayoutShown_; }
  const Values& Shown() const { return shown_; }

 private:
  void ShowSettings();
  bool Checked(std::int32_t id) const;
  void SetChecked(std::int32_t id, std::int16_t value);

  zolGeneralPrefsGroup* group_;
  Values shown_;
  bool factoryLayoutShown_ = false;
};

void InstallGeneralPrefsPage();
