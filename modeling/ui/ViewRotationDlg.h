#pragma once
// The options of the view rotation window: the axes it turns about (the
// model's or the screen's), the step angle of its arrows and its centre (a
// point typed or picked in the document's unit, or the middle of the shown
// model's extents). The window owns the settings; the dialog shows them and
// hands them back.
#include <cstdint>
#include <functional>

#include "math/pt3d.h"
#include "ui/zolDialog.h"

class zolInputSet;
class zolInputSetXYZ;
class zolRadioBtnControl;

struct ViewRotationSettings {
  std::int16_t axesSpace = 2;   // 1 model axes, 2 screen axes
  std::int16_t centreMode = 2;  // 2 the middle of what is shown, 1 the point
  Pt3D centre;                  // in the document's unit
  double stepAngle = 5.0;       // degrees, -360 to 360
  std::int16_t mode = 1;        // the window's mode: 1 trackball (no axes choice, no step), 2 arrows
};

class zolViewRotationDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kAxesGroup = 101, kModelAxes = 102, kScreenAxes = 103;
  static constexpr std::int32_t kStepGroup = 104, kStep = 105;
  static constexpr std::int32_t kPointCentre = 106, kShownCentre = 107;
  static constexpr std::int32_t kXLabel = 108, kX = 109, kYLabel = 110, kY = 111, kZLabel = 112, kZ = 113;
  // The step angle a value outside -360 to 360 becomes.
  static constexpr double kDefaultAngle = 5.0;

  zolViewRotationDlgC(std::int16_t axesSpace, std::int16_t centreMode, const Pt3D& centre, double stepAngle,
                      std::int16_t kind, std::uint32_t style);
  ~zolViewRotationDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  std::int16_t axesSpace, centreMode;
  Pt3D centre;
  double stepAngle;

 private:
  void Open();
  void UpdateCentre();
  void Accept();

  std::int16_t kind_;
  zolRadioBtnControl *modelAxes_ = nullptr, *screenAxes_ = nullptr, *pointCentre_ = nullptr, *shownCentre_ = nullptr;
  zolInputSetXYZ* centreSet_ = nullptr;
  zolInputSet* emptySet_ = nullptr;
};

// Runs the dialog over the settings; true after OK. False, changing
// nothing, when cancelled or when no dialog can be shown.
bool RunViewRotationSettings(ViewRotationSettings& settings);

// Scripted runs answer the dialog through this: it edits the settings and
// answers OK (true) or Cancel; an empty function restores the dialog. The
// answer is checked as the dialog checks what is typed.
using ViewRotationSettingsAnswerer = std::function<bool(ViewRotationSettings& settings)>;
void SetViewRotationSettingsAnswerer(ViewRotationSettingsAnswerer answerer);
