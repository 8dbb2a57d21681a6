/*
 * Translates between the values of the duplicate tools and the generic array fields of a solid.
 * The Fill and Exchange functions write only solid->Array, while the Read functions start from the
 * saved fields in solid->data through ArrayParamsOfSolid. The Write functions load the saved
 * fields, run an Exchange over them and store the result only if it differs. The same slots mean
 * different things for each array shape, so the Exchange and Read functions of a shape must be
 * changed together. The regenerator is one pointer shared by the whole program.
 */
#include "misc/transform/FeatureArrays.h"

#include <algorithm>
#include <cmath>

#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidPatterns.h"

namespace {

FeatureArrayRegenerator gRegenerator = nullptr;

constexpr double kSame = 1e-6;

// A saved count of 0 or below reads as 1, so an array has at least one position.
std::int64_t Count(std::int16_t stored) { return std::max<std::int64_t>(1, stored); }

// The tolerance is absolute, and for points it applies to each coordinate. A NaN is near nothing,
// so it counts as a change.
bool Near(double a, double b) { return std::fabs(a - b) <= kSame; }
bool Near(const Pt3D& a, const Pt3D& b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }

// Counts, flags and the face reference must match exactly; only numbers and points get the
// tolerance.
bool SameFields(const FeatureArrayParams& a, const FeatureArrayParams& b) {
  return a.ArrayCount1 == b.ArrayCount1 && a.ArrayCount2 == b.ArrayCount2 && a.ArrayFlag1 == b.ArrayFlag1 &&
         a.ArrayFlag2 == b.ArrayFlag2 && Near(a.ArrayValue1, b.ArrayValue1) && Near(a.ArrayValue2, b.ArrayValue2) &&
         Near(a.ArrayValue3, b.ArrayValue3) && Near(a.ArrayValue4, b.ArrayValue4) &&
         Near(a.ArrayValue5, b.ArrayValue5) && Near(a.ArrayVector1, b.ArrayVector1) &&
         Near(a.ArrayVector2, b.ArrayVector2) && Near(a.ArrayPoint1, b.ArrayPoint1) &&
         Near(a.ArrayPoint2, b.ArrayPoint2) && a.ArrayFaceRef == b.ArrayFaceRef;
}

// Runs exchange over the array's fields as saved; keeps the result only when
// it differs.
template <class Exchange>
bool WriteArray(SolidClass* solid, Exchange exchange) {
  if (!solid) return false;
  const FeatureArrayParams before = ArrayParamsOfSolid(solid);
  // The exchange starts from the saved fields, so slots it does not write keep their saved values
  // and the callers' lambdas can take the axes from Array.
  solid->Array = before;
  exchange(solid);
  if (SameFields(before, solid->Array)) {
    // Puts back the exact old numbers, so a spacing that differs by 1e-7 does not creep in.
    solid->Array = before;
    return false;
  }
  StorePatternFields(solid->Array, solid);
  return true;
}

}  // namespace

void SetFeatureArrayRegenerator(FeatureArrayRegenerator regenerator) { gRegenerator = regenerator; }

bool RegenerateFeatureArray(SolidClass* solid) { return gRegenerator && solid && gRegenerator(solid); }

void FillLinearArrayParams(const LinearDupValues& values, const Pt3D& normal, SolidClass* solid) {
  const LinearGrid grid = ComputeLinearGrid(values.vector1, values.vector2, normal);
  FeatureArrayParams& a = solid->Array;
  // The count fields are 16 bits wide, so counts must not exceed 32767.
  a.ArrayCount1 = static_cast<std::int16_t>(values.count1);
  a.ArrayCount2 = static_cast<std::int16_t>(values.count2);
  a.ArrayVector1 = grid.d1;
  a.ArrayVector2 = grid.m;
  a.ArrayValue1 = grid.s1;
  a.ArrayValue2 = grid.s2;
}

void ExchangePolarArrayParams(const PolarDupValues& v, const Pt3D& normal, const Pt3D& xAxis, SolidClass* solid) {
  FeatureArrayParams& a = solid->Array;
  a.ArrayCount1 = static_cast<std::int16_t>(v.numCopies);
  a.ArrayCount2 = static_cast<std::int16_t>(v.numRings);
  a.ArrayFlag1 = v.rotateDups;
  a.ArrayFlag2 = v.doGrid;
  // Step and total are both kept, but ReadPolarArrayParams restores the angle from the total in
  // ArrayValue2.
  a.ArrayValue1 = PositionStep(v);
  a.ArrayValue2 = PositionTotal(v);
  a.ArrayValue3 = v.spacing;
  a.ArrayPoint1 = v.rotCenter;
  a.ArrayPoint2 = v.rotRef;
  // When called from WritePolarArrayParams, normal and xAxis refer to these very two fields. Each
  // is read before it is overwritten, and that order must hold.
  a.ArrayVector1 = normal.Normalized();
  a.ArrayVector2 = xAxis.Normalized();
}

void ExchangeCylinArrayParams(const CylinDupValues& v, const Pt3D& normal, SolidClass* solid) {
  FeatureArrayParams& a = solid->Array;
  a.ArrayCount1 = static_cast<std::int16_t>(v.numCopies);
  a.ArrayCount2 = static_cast<std::int16_t>(v.numRings);
  a.ArrayFlag2 = v.doGrid;
  a.ArrayValue1 = PositionStep(v);
  a.ArrayValue2 = PositionTotal(v);
  a.ArrayValue3 = v.spacing;
  a.ArrayValue4 = v.turnAngle;
  a.ArrayVector1 = normal.Normalized();
  // The centre goes into ArrayVector2 here, not into ArrayPoint1 as for polar arrays;
  // ReadCylinArrayParams relies on it.
  a.ArrayVector2 = v.rotCenter;
}

void ExchangeSpherArrayParams(const SpherDupValues& v, SolidClass* solid) {
  FeatureArrayParams& a = solid->Array;
  // Vertical values take the first slots and horizontal ones the second. No axis is saved, only
  // the three points that define it.
  a.ArrayCount1 = static_cast<std::int16_t>(v.verNumCopies);
  a.ArrayCount2 = static_cast<std::int16_t>(v.horNumCopies);
  a.ArrayValue1 = RowStep(v);
  a.ArrayValue2 = RowPositionStep(v);
  a.ArrayPoint1 = v.rotCenter;
  a.ArrayPoint2 = v.rotRef;
  a.ArrayVector2 = v.rotMer;
}

// Maps the saved fields one to one onto the array slots. A null solid gives default parameters,
// and without a saved face the reference already in solid->Array is kept.
FeatureArrayParams ArrayParamsOfSolid(const SolidClass* solid) {
  FeatureArrayParams a;
  if (!solid) return a;
  const SolidData& d = solid->data;
  a.ArrayCount1 = d.S1;
  a.ArrayCount2 = d.S2;
  a.ArrayFlag1 = d.S3;
  a.ArrayFlag2 = d.S4;
  a.ArrayValue1 = d.params[0];
  a.ArrayValue2 = d.params[1];
  a.ArrayValue3 = d.params[2];
  a.ArrayValue4 = d.params[3];
  a.ArrayValue5 = d.params[4];
  a.ArrayVector1 = d.point1;
  a.ArrayVector2 = d.point2;
  a.ArrayPoint1 = d.point3;
  a.ArrayPoint2 = d.point4;
  // The saved field holds 0 for no face.
  a.ArrayFaceRef = d.L1 >= 1 ? d.L1 : solid->Array.ArrayFaceRef;
  return a;
}

PolarDupValues ReadPolarArrayParams(const SolidClass* solid) {
  const FeatureArrayParams a = ArrayParamsOfSolid(solid);
  PolarDupValues v;
  v.numCopies = Count(a.ArrayCount1);
  v.numRings = Count(a.ArrayCount2);
  v.rotateDups = a.ArrayFlag1;
  v.doGrid = a.ArrayFlag2;
  v.angle = a.ArrayValue2;
  v.angleAsTotal = 1;
  v.spacing = a.ArrayValue3;
  v.rotCenter = a.ArrayPoint1;
  v.rotRef = a.ArrayPoint2;
  // No array field records whether the copies were linked, so this reads as 0.
  v.assocDups = 0;
  return v;
}

CylinDupValues ReadCylinArrayParams(const SolidClass* solid) {
  const FeatureArrayParams a = ArrayParamsOfSolid(solid);
  CylinDupValues v;
  v.numCopies = Count(a.ArrayCount1);
  v.numRings = Count(a.ArrayCount2);
  v.doGrid = a.ArrayFlag2;
  v.angle = a.ArrayValue2;
  // Marks the angle as the whole span, matching the total that ExchangeCylinArrayParams put in
  // ArrayValue2.
  v.angleAsTotal = 1;
  v.spacing = a.ArrayValue3;
  v.turnAngle = a.ArrayValue4;
  v.rotCenter = a.ArrayVector2;
  v.assocDups = 0;
  return v;
}

SpherDupValues ReadSpherArrayParams(const SolidClass* solid) {
  const FeatureArrayParams a = ArrayParamsOfSolid(solid);
  SpherDupValues v;
  v.verNumCopies = Count(a.ArrayCount1);
  v.horNumCopies = Count(a.ArrayCount2);
  v.verAngle = a.ArrayValue1;
  v.horAngle = a.ArrayValue2;
  // The saved angles are single steps; flagged as totals they would be taken for the whole span.
  v.verAngleAsTotal = v.horAngleAsTotal = 0;
  v.rotCenter = a.ArrayPoint1;
  v.rotRef = a.ArrayPoint2;
  v.rotMer = a.ArrayVector2;
  v.assocDups = 0;
  return v;
}

bool WritePolarArrayParams(const PolarDupValues& values, SolidClass* solid) {
  return WriteArray(solid, [&](SolidClass* s) {
    ExchangePolarArrayParams(values, s->Array.ArrayVector1, s->Array.ArrayVector2, s);
  });
}

bool WriteCylinArrayParams(const CylinDupValues& values, SolidClass* solid) {
  // The normal comes from the saved axis, so editing the values leaves the array's direction as it
  // was.
  return WriteArray(solid, [&](SolidClass* s) { ExchangeCylinArrayParams(values, s->Array.ArrayVector1, s); });
}

bool WriteSpherArrayParams(const SpherDupValues& values, SolidClass* solid) {
  return WriteArray(solid, [&](SolidClass* s) { ExchangeSpherArrayParams(values, s); });
}
