#pragma once
// The application's perspective distance (0.001 near to 1 far) edited with
// a number field and a slider that follow each other. Every accepted value
// is written at once, and while perspective is on the current view shows
// it, so the drawing previews the distance; Cancel puts back the distance
// the dialog opened with.
#include <cstdint>

#include "ui/zolDialog.h"

class zolFloatControl;
class zolSliderControl;
class zolCheckBtnControl;

class zolPerspectiveDistDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kGroup = 101, kField = 102, kSlider = 103, kModeBox = 104;
  static constexpr double kNearest = 0.001, kFarthest = 1.0;

  zolPerspectiveDistDlgC(std::int32_t userValue, std::uint32_t style);
  ~zolPerspectiveDistDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  // The one rule for a distance the dialog takes: finite, 0.001 or more.
  static bool IsValidDistance(double d);

  double distance;

 private:
  void Open();
  void Typed();
  void Slid(double value);
  // Stores the distance in the application and shows it when perspective is on.
  void Store(double value);
  void RedrawCurrent();
  void UpdateButtons();

  double opening_;
  zolFloatControl* field_ = nullptr;
  zolSliderControl* slider_ = nullptr;
  zolCheckBtnControl* modeBox_ = nullptr;
  std::int16_t skipNextEdit_ = 0;
  std::int16_t invalid_ = 0;
};

// Runs the dialog on the application's distance: 1 after OK with the
// distance stored and in out, 0 after Cancel or when no dialog can be shown.
std::int16_t RunPerspectiveDistDlg(double* out);
