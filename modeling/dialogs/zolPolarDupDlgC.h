#pragma once
// The Polar Duplicate dialog: positions per ring, the angle (a step, or the
// total they span), centre and reference point, whether copies turn with
// the rotation, rings and their spacing, a filled disc and linked copies.
// Its settings are kept between runs under the keys of its fields.
#include <cstdint>

#include "dialogs/DuplicateValuesDlg.h"
#include "math/DuplicateGeometry.h"

class zolPolarDupDlgC : public DuplicateValuesDlg<zolPolarDupDlgC, PolarDupValues> {
 public:
  // Points take three fields: X at the id, Y and Z after it.
  static constexpr std::int32_t kNumCopies = 101, kAngle = 102, kAngleAsTotal = 103, kRotCenter = 104, kRotRef = 107,
                                kRotateDups = 110, kNumRings = 111, kSpacing = 112, kDoGrid = 113, kAssocDups = 114;

  // linkedAllowed 0 disables the linked switch.
  zolPolarDupDlgC(std::uint32_t value, std::uint32_t style, std::int16_t linkedAllowed);

  // The angle between neighbouring positions and the angle they span.
  double StepAngle() const { return PositionStep(GetValues()); }
  double TotalAngle() const { return PositionTotal(GetValues()); }

  static std::uint32_t Check(const PolarDupValues& values) { return CheckPolarDupValues(values); }
};
