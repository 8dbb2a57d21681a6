#pragma once
// The environment map settings dialog: the kind of map (an image, a colour
// or zebra stripes) and its variant in two lists, the page of the variant
// beside them, and an update button that counts down while automatic update
// is on. It edits a working copy of the caller's settings, which the caller
// takes after OK.
#include <cstdint>
#include <memory>

#include "base/zolTimer.h"
#include "drafting/EnvMapSettings.h"
#include "ui/zolDialog.h"

class zolCtrlEMPage;
class zolStringCtrlEMPage;
class zolColorCtrlEMPage;
class zolThicknessCtrlEMPage;
class zolEnvMapDlg;
class RenderImage;

// The countdown of the update button: ten expiries of 3 ticks each.
class UpdateTimerEM : public zolTimer {
 public:
  static constexpr std::int32_t kSteps = 10;
  explicit UpdateTimerEM(zolEnvMapDlg& dialog);
  void OnEvent(std::int32_t code) override;
  std::int32_t Countdown() const { return countdown_; }
  void SetCountdown(std::int32_t value) { countdown_ = value; }

 private:
  zolEnvMapDlg& dialog_;
  std::int32_t countdown_ = 0;
};

class zolEnvMapDlg : public zolDialog {
 public:
  static constexpr std::int32_t kDialog = 1000, kPresets = 1004, kObjectColor = 1005, kKinds = 1007,
                                kVariantGroup = 1008, kVariants = 1009, kPageGroup = 1010, kAutoUpdate = 1014,
                                kUpdate = 1016, kPreview = 1017, kHelpLine = 1019;
  // Where the update step draws its preview, under the shape list.
  static constexpr std::int16_t kPreviewLeft = 471, kPreviewTop = 72, kPreviewRight = 592, kPreviewBottom = 164;

  zolEnvMapDlg(const EnvMapSettings& settings, zolUserObj* parent, std::uint32_t value, std::uint32_t style);
  ~zolEnvMapDlg() override;
  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  // The working copy, which the pages edit and the caller takes after OK.
  EnvMapSettings& Settings() { return settings_; }
  // The help line; empty for none.
  void SetHelpText(const char* text);
  // Shows the page of a variant text (null: none) and commits its choice.
  void ShowPage(const char* variant);
  zolCtrlEMPage* CurrentPage() const { return current_; }
  zolThicknessCtrlEMPage* StripePage() const { return stripes_.get(); }
  zolColorCtrlEMPage* ColorPage() const { return colors_.get(); }
  bool UpdatePending() const { return updatePending_; }
  // How many times the update step ran.
  int Updates() const { return updates_; }
  // The picture the last update step drew; null before the first.
  const RenderImage* Preview() const { return preview_.get(); }
  const UpdateTimerEM& Timer() const { return timer_; }

 private:
  friend class UpdateTimerEM;
  void FillVariants();
  void ReadVariant();
  void NoteChange();
  void SetUpdatePending(bool on);
  void StartCountdown();
  void StopCountdown();
  void ShowCountdown();
  void Update();
  void PaintPreview();
  void Cancel();

  EnvMapSettings settings_;
  zolCtrlEMPage* current_ = nullptr;
  std::unique_ptr<zolStringCtrlEMPage> image_;
  std::unique_ptr<zolColorCtrlEMPage> colors_;
  std::unique_ptr<zolThicknessCtrlEMPage> stripes_;
  UpdateTimerEM timer_;
  bool updatePending_ = false;
  int updates_ = 0;
  std::unique_ptr<RenderImage> preview_;
};

// Runs the dialog on the settings: true after OK with the settings as
// edited, false (unchanged) after Cancel or when no dialog can run.
bool RunEnvMapDialog(EnvMapSettings& settings);
