/*
 * Lengthens a curve in a straight line from its ends until it reaches a surface.
 * ExtendCurveToSurface takes the point and unit tangent at parameters 0 and 1, and ProbeHit
 * intersects a temporary line at each end with the surface. Where there is a hit, a straight piece
 * is joined on, the start first; the piece at the far end then joins that result. The temporary
 * entities sit in unique_ptr, so an early return frees them.
 */
#include "cad_entities/curves/CurveToSurfaceExtension.h"

#include <cmath>
#include <memory>
#include <optional>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/CurveFit.h"
#include "cad_entities/curves/EntityBooleans.h"
#include "cad_entities/curves/LineClass.h"

namespace {

constexpr short kMostHits = 100;
constexpr short kUnitTangent = 2;
// A meeting this close to the end leaves that end where it is.
constexpr double kAtTheEnd = 1e-6;

using Owned = std::unique_ptr<EntData>;

Pt3D Along(const Pt3D& p, const Pt3D& d, double s) { return Pt3D{p.x + d.x * s, p.y + d.y * s, p.z + d.z * s}; }

// The end point and its unit tangent at the parameter.
bool CurveEnd(EntData* curve, double t, Pt3D& point, Pt3D& tangent) {
  if (!CurveClass::Evaluate(curve, t, kUnitTangent, &point, &tangent)) return false;
  const double length = std::sqrt(tangent.x * tangent.x + tangent.y * tangent.y + tangent.z * tangent.z);
  // The negated test also turns away a NaN length, which length <= 0 would let through.
  if (!(length > 0) || !std::isfinite(length)) return false;
  tangent = Pt3D{tangent.x / length, tangent.y / length, tangent.z / length};
  return true;
}

// Where the probe from `from` to the end meets the surface nearest the end.
std::optional<Pt3D> ProbeHit(EntData* surface, const Pt3D& from, const Pt3D& end) {
  Owned probe(LineClass::ConstructFromTwoPoints(from, end));
  Pt3D hits[kMostHits];
  int count = 0;
  if (!probe || !EdgeFaceIntersect(surface, probe.get(), kMostHits, hits, &count)) return std::nullopt;
  const int nearest = NearestPointIndex(end, hits, count);
  if (nearest < 0 || Pt3DDistance(hits[nearest], end) <= kAtTheEnd) return std::nullopt;
  return hits[nearest];
}

}  // namespace

int NearestPointIndex(const Pt3D& point, const Pt3D* points, int count) {
  if (!points || count <= 0) return -1;
  int best = 0;
  for (int i = 1; i < count; ++i)
    if (Pt3DDistance(point, points[i]) < Pt3DDistance(point, points[best])) best = i;
  return best;
}

short ExtendCurveToSurface(EntData* curve, EntData* surface, EntData** out) {
  if (!out) return 0;
  *out = nullptr;
  if (!curve || !surface) return 0;
  Pt3D p0, t0, p1, t1;
  if (!CurveEnd(curve, 0.0, p0, t0) || !CurveEnd(curve, 1.0, p1, t1)) return 0;
  // The tangent at parameter 0 points into the curve, so the start is probed against it. For a
  // line from (0, 0, 0) to (10, 0, 0) the probes begin at (-100, 0, 0) and (110, 0, 0).
  const std::optional<Pt3D> before = ProbeHit(surface, Along(p0, t0, -kExtensionReach), p0);
  const std::optional<Pt3D> beyond = ProbeHit(surface, Along(p1, t1, kExtensionReach), p1);
  // An end already on the surface counts as no hit, so a curve touching it at both ends also
  // answers 0.
  if (!before && !beyond) return 0;
  Owned joined;
  EntData* made = nullptr;
  if (before) {
    Owned lead(LineClass::ConstructFromTwoPoints(*before, p0));
    if (!lead || !JoinTwoCurves(lead.get(), curve, 0, &made, 0)) return 0;
    joined.reset(made);
  }
  if (beyond) {
    Owned tail(LineClass::ConstructFromTwoPoints(p1, *beyond));
    made = nullptr;
    if (!tail || !JoinTwoCurves(joined ? joined.get() : curve, tail.get(), 0, &made, 0)) return 0;
    joined.reset(made);
  }
  *out = joined.release();
  return 1;
}
