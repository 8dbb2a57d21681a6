#include "misc/transform/FeatureArrays.h"

#include "cad_entities/solids/SolidClass.h"

namespace {

FeatureArrayRegenerator gRegenerator = nullptr;

}  // namespace

void SetFeatureArrayRegenerator(FeatureArrayRegenerator regenerator) { gRegenerator = regenerator; }

bool RegenerateFeatureArray(SolidClass* solid) { return gRegenerator && solid && gRegenerator(solid); }

void FillLinearArrayParams(const LinearDupValues& values, const Pt3D& normal, SolidClass* solid) {
  const LinearGrid grid = ComputeLinearGrid(values.vector1, values.vector2, normal);
  FeatureArrayParams& a = solid->Array;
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
  a.ArrayValue1 = PositionStep(v);
  a.ArrayValue2 = PositionTotal(v);
  a.ArrayValue3 = v.spacing;
  a.ArrayPoint1 = v.rotCenter;
  a.ArrayPoint2 = v.rotRef;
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
  a.ArrayVector2 = v.rotCenter;
}

void ExchangeSpherArrayParams(const SpherDupValues& v, SolidClass* solid) {
  FeatureArrayParams& a = solid->Array;
  a.ArrayCount1 = static_cast<std::int16_t>(v.verNumCopies);
  a.ArrayCount2 = static_cast<std::int16_t>(v.horNumCopies);
  a.ArrayValue1 = RowStep(v);
  a.ArrayValue2 = RowPositionStep(v);
  a.ArrayPoint1 = v.rotCenter;
  a.ArrayPoint2 = v.rotRef;
  a.ArrayVector2 = v.rotMer;
}
