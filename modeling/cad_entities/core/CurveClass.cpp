#include "cad_entities/core/CurveClass.h"

#include <map>

#include "cad_entities/core/EntData.h"

namespace {

std::map<int, CurveHooks>& Table() {
  static std::map<int, CurveHooks> table;
  return table;
}

const CurveHooks* HooksOf(const EntData* entity) {
  if (!entity) return nullptr;
  const auto found = Table().find(entity->Header.Kind);
  return found == Table().end() ? nullptr : &found->second;
}

}  // namespace

void CurveClass::Install(int kind, const CurveHooks& hooks) { Table()[kind] = hooks; }

bool CurveClass::IsCurve(const EntData* entity) { return HooksOf(entity) != nullptr; }

bool CurveClass::Evaluate(EntData* curve, double t, short, Pt3D* point, Pt3D* tangent) {
  const CurveHooks* hooks = HooksOf(curve);
  return hooks && hooks->evaluate && point && tangent && hooks->evaluate(curve, t, point, tangent);
}

double CurveClass::GetLength(EntData* curve) {
  const CurveHooks* hooks = HooksOf(curve);
  double length = 0;
  if (!hooks || !hooks->length || !hooks->length(curve, &length)) return 0;
  return length;
}

bool CurveClass::PointAtDistance(EntData* curve, double distance, Pt3D* point, Pt3D* tangent) {
  const CurveHooks* hooks = HooksOf(curve);
  return hooks && hooks->pointAtDistance && point && tangent && hooks->pointAtDistance(curve, distance, point, tangent);
}
