/*
 * Makes a matched surface entity from two surface entities and an edge id. The id selects the
 * nearest boundary of the target, both entities become records, and the matching runs on them
 * between opening and closing the inserted-knot log. The result gets its end knots back before it
 * becomes an entity; if any part from the matching on gives none, SurfaceMatchStep is tried
 * instead. The iteration caps are shared state and are set anew before each run.
 */
#include "cad_entities/surfaces/nurbs/NurbMatchEntity.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/SurfaceEdgeCurves.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/nurbs/NurbElevate.h"
#include "cad_entities/surfaces/nurbs/NurbKnotInsert.h"
#include "cad_entities/surfaces/nurbs/NurbMatch.h"
#include "cad_entities/surfaces/nurbs/NurbSurfEntity.h"
#include "cad_entities/surfaces/nurbs/SurfaceMatchStep.h"

namespace {

constexpr int kBoundarySamples = 10;
constexpr double kFarBoundary = 10000;
constexpr int kCapPerControlPoint = 5;
constexpr int kHighestCap = 70;

// The summed distances from ten points along the curve to the other curve.
double SummedDistance(CurveClass* curve, CurveClass* other) {
  double sum = 0;
  for (int k = 0; k < kBoundarySamples; ++k) {
    Pt3D point;
    // A curve that cannot be evaluated gets the largest sum, which is never below the limit and so
    // is not chosen.
    if (curve->Evaluate(1, k / static_cast<double>(kBoundarySamples - 1), &point, nullptr) != 1)
      return std::numeric_limits<double>::max();
    constexpr double kNowhere = 1e30;
    // The far start value makes the sum huge if the call leaves the foot unset.
    Pt3D foot{kNowhere, kNowhere, kNowhere};
    double param = 0;
    other->ClosestPoint(0, point, &foot, nullptr, &param);
    sum += Pt3DDistance(point, foot);
  }
  return sum;
}

// A net of 8 by 6 points gives 5 * 8 = 40 iterations; from 14 points in one direction on, the cap
// is 70.
std::int16_t CapFor(const NurbSurfRec& surface) {
  return static_cast<std::int16_t>(std::min(kCapPerControlPoint * std::max(surface.UCount(), surface.VCount()), kHighestCap));
}

// The end knots put back and a new entity of subtype 225 made; null when it
// cannot be made.
std::unique_ptr<EntData> EntityOf(NurbSurfRec& working, const NurbSurfWords& words) {
  // The matching works on short knot vectors, so room for the end knots is made first and then
  // both directions are filled.
  if (NURB_GrowSurfKnots(working) ||
      NURB_RestoreEndKnots(working.u.degree, working.UCount(), working.u.knots, working.u.flags, 1) ||
      NURB_RestoreEndKnots(working.v.degree, working.VCount(), working.v.knots, working.v.flags, 1))
    return nullptr;
  EntData* made = nullptr;
  if (NURB_SurfaceEntityFromRec(working, words, &made) != 1 || !made) return nullptr;
  std::unique_ptr<EntData> entity(made);
  entity->Header.SetSubType(ASURF_BODY);
  entity->Regenerate();
  return entity;
}

}  // namespace

int NURB_NearestBoundary(EntData* target, EntData* modified, int edgeId) {
  auto* targetSurface = dynamic_cast<ASurfClass*>(target);
  auto* modifiedSurface = dynamic_cast<ASurfClass*>(modified);
  if (!targetSurface || !modifiedSurface || edgeId == 0) return 0;
  auto* chosen = dynamic_cast<CurveClass*>(FindSurfaceEdgeCurve(modified, edgeId));
  if (!chosen) return 0;
  // The target's edge curves must be filled in before the loop can read them.
  FillSurfaceEdgeCurves(targetSurface);
  int best = 0;
  // Starting from the limit makes it a condition: ten distances must sum to less than 10000, a
  // mean below 1000. Of equal sums the first curve wins.
  double bestSum = kFarBoundary;
  for (const auto& entity : targetSurface->EdgeCurves) {
    auto* curve = dynamic_cast<CurveClass*>(entity.get());
    if (!curve) continue;
    const double sum = SummedDistance(chosen, curve);
    if (sum < bestSum) best = curve->edgeId, bestSum = sum;
  }
  return best;
}

short NURB_MatchSurfaceEntities(EntData* target, EntData* modified, int edgeId, short mode, EntData** out) {
  if (!out) return 0;
  *out = nullptr;
  const int targetEdgeId = NURB_NearestBoundary(target, modified, edgeId);
  if (targetEdgeId == 0) return 0;
  NurbSurfRec modifiedRec, targetRec, working;
  NurbCurveRec modifiedEdge, targetEdge;
  NurbSurfWords words, targetWords;
  if (NURB_SurfaceFromEntity(modified, edgeId, modifiedRec, &modifiedEdge, &words) != 1 ||
      NURB_SurfaceFromEntity(target, targetEdgeId, targetRec, &targetEdge, &targetWords) != 1)
    return 0;
  // Taken before the degree is raised, so the cap follows the control points the surface came
  // with.
  const std::int16_t cap = CapFor(modifiedRec);
  NURB_SetMatchCaps(cap, cap);
  if ((modifiedRec.u.degree < 3 || modifiedRec.v.degree < 3) && NURB_RaiseToCubic(modifiedRec)) return 0;
  // Without an open log NURB_FarFromInsertedKnots accepts every place, so the log has to span the
  // whole run. It is closed before the status is looked at, whatever the outcome.
  NURB_OpenInsertedKnotLog();
  const int status = NURB_MatchSurface(mode, NurbMatchTolerances{}, modifiedRec, modifiedEdge, targetRec, targetEdge, working);
  NURB_CloseInsertedKnotLog();
  if (status == NurbMatchStatus::kMatched || status == NurbMatchStatus::kCapsReached) {
    // The new entity is built with the modified surface's words; the target's are read but not
    // used. If no entity can be made, control goes on to the other method below.
    if (std::unique_ptr<EntData> entity = EntityOf(working, words)) {
      *out = entity.release();
      return 1;
    }
  }
  EntData* other = nullptr;
  if (SurfaceMatchStep(modified, target, mode, &other) == 1 && other) {
    other->Header.SetSubType(ASURF_BODY);
    other->Regenerate();
    *out = other;
    return 1;
  }
  return 0;
}
