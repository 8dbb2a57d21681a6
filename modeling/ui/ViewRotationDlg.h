#pragma once
// The settings of the view rotation window: the axes it turns about (the
// model's or the screen's), its centre (the middle of what is shown, or a
// point given in the document's unit) and the step angle of the arrows.
#include <cstdint>
#include <functional>

#include "math/pt3d.h"
#include "ui/zolDialog.h"

struct ViewRotationSettings {
  std::int16_t axesSpace = 2;   // 1 model axes, 2 screen axes
  std::int16_t centreMode = 2;  // 2 the middle of what is shown, 1 the point
  Pt3D centre;                  // in the document's unit
  double stepAngle = 5.0;       // degrees, -360 to 360
  std::int16_t mode = 1;        // the window's mode, shown only
};

class zolViewRotationDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kAxesGroup = 101, kModelAxes = 102, kScreenAxes = 103;
  static constexpr std::int32_t kCentreGroup = 104, kShownCentre = 105, kPointCentre = 106;
  static constexpr std::int32_t kXLabel = 107, kX = 108, kYLabel = 109, kY = 110, kZLabel = 111, kZ = 112;
  static constexpr std::int32_t kAngleLabel = 113, kAngle = 114;
  // The step angle a value outside -360 to 360 becomes.
  static constexpr double kDefaultAngle = 5.0;

  // The settings are not owned; OK writes them.
  explicit zolViewRotationDlgC(ViewRotationSettings* settings);
  ~zolViewRotationDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

 private:
  void Open();
  void Accept();
  void ShowChoices();

  ViewRotationSettings* settings_;
  std::int16_t axesSpace_ = 2, centreMode_ = 2;
};

// Runs the dialog over the settings; true after OK. False, changing
// nothing, when cancelled or when no dialog can be shown.
bool RunViewRotationSettings(ViewRotationSettings& settings);

// Scripted runs answer the dialog through this: it edits the settings and
// answers OK (true) or Cancel; an empty function restores the dialog. The
// answer is checked as the dialog checks what is typed.
using ViewRotationSettingsAnswerer = std::function<bool(ViewRotationSettings& settings)>;
void SetViewRotationSettingsAnswerer(ViewRotationSettingsAnswerer answerer);
