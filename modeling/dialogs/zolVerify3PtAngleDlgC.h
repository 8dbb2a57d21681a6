#pragma once
// The verify angle dialog: three points picked in the drawing give an angle
// about the work plane's normal and its complement to 360 degrees.
#include <cstdint>
#include <memory>

#include "ui/zolDialog.h"

class zolInputSetAngle3Pt;

class zolVerify3PtAngleDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kGroup = 101, kFirstLabel = 102, kFirst = 103, kSecondLabel = 104, kSecond = 105;

  zolVerify3PtAngleDlgC(std::uint32_t value, std::uint32_t style);
  ~zolVerify3PtAngleDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  zolInputSetAngle3Pt* InputSet() const { return set_.get(); }

 private:
  std::unique_ptr<zolInputSetAngle3Pt> set_;
};

// Runs the dialog until OK or close; 0 when no dialog can be shown.
std::int16_t RunVerify3PtAngleDlg();
