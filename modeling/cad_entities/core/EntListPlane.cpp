/*
 * Finds the plane of a list of entities in two passes. The first stops at the first construction
 * plane and copies its normal; only when there is none does the second sample the curves into one
 * point array and hand it to CurvePlaneNormal.
 */
#include "cad_entities/core/EntListPlane.h"

#include <cmath>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/CurveClass.h"
#include "math/CurvePlane.h"

namespace {

constexpr double kSamePoint = 1e-6;
constexpr int kSamplesPerCurve = 5;

// Compares with the last kept point only: the shared joint of two curves listed end to end is
// dropped, but the last point of a closed loop, equal to the first, stays.
bool Repeats(const std::vector<Pt3D>& points, const Pt3D& p) {
  if (points.empty()) return false;
  const Pt3D& last = points.back();
  return std::fabs(last.x - p.x) < kSamePoint && std::fabs(last.y - p.y) < kSamePoint &&
         std::fabs(last.z - p.z) < kSamePoint;
}

}  // namespace

short EntListPlaneNormal(zolList* entities, Pt3D* normal) {
  if (!entities || !normal) return 0;
  for (int i = 0; i < entities->Count(); ++i)
    if (const auto* plane = dynamic_cast<const CPClass*>(static_cast<EntData*>(entities->Get(i)))) {
      *normal = plane->GetNormal();
      return 1;
    }
  // A buffer size of zero or less falls back to kPointBufferSize, so no negative number reaches
  // the unsigned cast.
  const std::size_t room = globals && globals->PointBufferSize > 0 ? static_cast<std::size_t>(globals->PointBufferSize)
                                                                    : static_cast<std::size_t>(kPointBufferSize);
  std::vector<Pt3D> points;
  for (int i = 0; i < entities->Count() && points.size() < room; ++i) {
    auto* entity = static_cast<EntData*>(entities->Get(i));
    if (!CurveClass::IsCurve(entity)) continue;
    for (int k = 0; k < kSamplesPerCurve && points.size() < room; ++k) {
      Pt3D p, tangent;
      if (CurveClass::Evaluate(entity, k / (kSamplesPerCurve - 1.0), 0, &p, &tangent) && !Repeats(points, p))
        points.push_back(p);
    }
  }
  return CurvePlaneNormal(points.data(), static_cast<int>(points.size()), normal) ? 1 : 0;
}
