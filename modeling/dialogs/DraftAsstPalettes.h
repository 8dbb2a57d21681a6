#pragma once
// The drafting assistant's two palettes. The snap filters palette switches
// the assistant and each kind of snap at once and follows the assistant's
// state however it changes; its button shows or hides the settings
// palette, whose three fields (alignment angles, creation angles and the
// percent point) are applied or reverted with its buttons. Each palette
// remembers under its section whether it opens at start-up.
#include <cstdint>

#include "ui/zolDialog.h"

class zolDraftAsstFiltersDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kEnableBox = 101, kSettings = 125;

  zolDraftAsstFiltersDlgC();
  ~zolDraftAsstFiltersDlgC() override;
  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // The boxes show the assistant's switches; off clears and disables every
  // box but the first.
  void UpdateChecks();
};

class zolDraftAsstSettingsDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kAlignAngles = 102, kCreationAngles = 104, kPercent = 106, kApply = 107,
                                kRevert = 108;

  zolDraftAsstSettingsDlgC();
  ~zolDraftAsstSettingsDlgC() override;
  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  void FillFields();
  void Apply();

 private:
  double shownFraction_ = 0;
};

// -2 toggles, -1 hides, 0 destroys, 1 shows (made when missing), 99 shows
// it at start-up when it was shown at the last exit, 100 remembers whether
// it is shown.
std::int16_t SnapFiltersDlgCommand(std::int16_t code);
std::int16_t DraftAsstSettingsDlgCommand(std::int16_t code);
zolDraftAsstFiltersDlgC* SnapFiltersDlg();
zolDraftAsstSettingsDlgC* DraftAsstSettingsDlg();
// The open palettes show the assistant's state again.
void UpdateSnapFiltersPalette();
void RefreshDraftAsstSettingsDlg();
// The filters palette from the collapsed state, fitted into the work area
// (flag nonzero) or hidden (0).
void ReshowDraftAsstDlg(std::int16_t flag);
