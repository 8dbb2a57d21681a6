#pragma once
// The construction line dialog: a point in the work plane, an angle in that
// plane and a sideways offset. Each press of its default button adds one
// construction line across the view as its own undo step; the dialog stays
// open for the next one until it is closed.
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/zolDialog.h"

class zolInputSetAngle;
class zolInputSetLength;
class zolInputSetXYZ;

class zolConstLineDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kAngleLabel = 101, kAngle = 102, kOffsetLabel = 103, kOffset = 104, kXLabel = 105,
                                kX = 106, kYLabel = 107, kY = 108, kMake = 97, kClose = 99;

  zolConstLineDlgC(std::uint32_t value, std::uint32_t style);
  ~zolConstLineDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // Reads the four fields and adds the line; false when none was made.
  bool MakeLine();

 private:
  double FieldValue(std::int32_t id, double fallback) const;

  double angle_ = 0, offset_ = 0;
  double x_ = 0, y_ = 0;
  std::unique_ptr<zolInputSetAngle> angleSet_;
  std::unique_ptr<zolInputSetLength> offsetSet_;
  std::unique_ptr<zolInputSetXYZ> pointSet_;
};

// The Layer menu's Construction item: the dialog, run until it is closed.
std::int16_t RunConstLineDlg();

// Runs the open dialog in place of the user (presses of its buttons are
// DoDialog calls); its answer is the run's result.
using ConstLineDlgAnswerer = std::function<std::int16_t(zolConstLineDlgC& dialog)>;
void SetConstLineDlgAnswerer(ConstLineDlgAnswerer answerer);
