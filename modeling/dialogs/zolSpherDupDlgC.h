#pragma once
// The Spherical Duplicate dialog: the centre of the sphere, the pole and a
// meridian point, the rows leaving the pole and the angle between them, the
// positions of a row and the angle between those (each angle a step or the
// total), and linked copies. Its settings are kept between runs under the
// keys of its fields. Points on one line are the tool's to refuse.
#include <cstdint>

#include "dialogs/DuplicateValuesDlg.h"
#include "math/DuplicateGeometry.h"

class zolSpherDupDlgC : public DuplicateValuesDlg<zolSpherDupDlgC, SpherDupValues> {
 public:
  // Points take three fields: X at the id, Y and Z after it.
  static constexpr std::int32_t kRotCenter = 101, kRotRef = 104, kRotMer = 107, kVerNumCopies = 110, kVerAngle = 111,
                                kVerAngleAsTotal = 112, kHorNumCopies = 113, kHorAngle = 114, kHorAngleAsTotal = 115,
                                kAssocDups = 116;

  // linkedAllowed 0 disables the linked switch.
  zolSpherDupDlgC(std::uint32_t value, std::uint32_t style, std::int16_t linkedAllowed);

  // The angle between rows and the angle between positions of a row.
  double VerStepAngle() const { return RowStep(GetValues()); }
  double HorStepAngle() const { return RowPositionStep(GetValues()); }

  static std::uint32_t Check(const SpherDupValues& values) { return CheckSpherDupValues(values); }
};
