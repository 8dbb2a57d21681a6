/*
 * Converts points one coordinate at a time through the scalar unit functions; a null out is
 * returned unchanged, with nothing converted.
 */
#include "math/LengthUnitPoints.h"

Pt3D* InchesToUnitPt(Pt3D* out, const Pt3D& inches, LengthUnit unit) {
  if (out) *out = {InchesToUnit(inches.x, unit), InchesToUnit(inches.y, unit), InchesToUnit(inches.z, unit)};
  return out;
}

Pt3D* UnitToInchesPt(Pt3D* out, const Pt3D& point, LengthUnit unit) {
  if (out) *out = {UnitToInches(point.x, unit), UnitToInches(point.y, unit), UnitToInches(point.z, unit)};
  return out;
}
