#pragma once
// The Cylindrical Duplicate dialog: positions per level, the angle (a step,
// or the total they span), the centre on the axis, levels and their
// height, an extra turn per level or staggered levels, and linked copies.
// Its settings are kept between runs under the keys of its fields.
#include <cstdint>

#include "dialogs/DuplicateValuesDlg.h"
#include "math/DuplicateGeometry.h"

class zolCylinDupDlgC : public DuplicateValuesDlg<zolCylinDupDlgC, CylinDupValues> {
 public:
  // The centre takes three fields: X at the id, Y and Z after it.
  static constexpr std::int32_t kNumCopies = 101, kAngle = 102, kAngleAsTotal = 103, kRotCenter = 104,
                                kNumRings = 107, kSpacing = 108, kTurnAngle = 109, kDoGrid = 110, kAssocDups = 111;

  // linkedAllowed 0 disables the linked switch.
  zolCylinDupDlgC(std::uint32_t value, std::uint32_t style, std::int16_t linkedAllowed);

  // The angle between neighbouring positions of a level and the angle they
  // span.
  double StepAngle() const { return PositionStep(GetValues()); }
  double TotalAngle() const { return PositionTotal(GetValues()); }

  static std::uint32_t Check(const CylinDupValues& values) { return CheckCylinDupValues(values); }
};
