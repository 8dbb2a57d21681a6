/*
 * Solves, at even steps along an edge, the radius at which a fillet starts on a guide curve and
 * touches the other face, then rounds the edge with a radius law through those values.
 * HoldLineFillet gathers the edges, HoldLinePoints steps along the first one, and HoldLineSample
 * solves a single radius by the secant method. The crossings of the guide come from a function
 * held in one shared pointer, which has to be set before a fillet is made. The body is replaced
 * only after the whole rounding has succeeded.
 */
#include "cad_entities/solids/SolidHoldLine.h"

#include <cmath>
#include <limits>

#include "acis/AcisOperation.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFillet.h"
#include "kernel/CurveEval.h"
#include "kernel/Kernel.h"
#include "kernel/Picks.h"
#include "kernel/Topology.h"
#include "kernel/VariableFillet.h"

namespace {

constexpr int kSolveSteps = 30;
constexpr double kTiny = 1e-12;

GuideCrossingsFn gCrossings = nullptr;

kern::Outcome SolidHoldLineUnavailable(std::uint32_t text) { return AcisFailure(LanguageText(text).c_str()); }

kern::Pt SolidHoldLineSub(const kern::Pt& a, const kern::Pt& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
kern::Pt SolidHoldLineAdd(const kern::Pt& a, const kern::Pt& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
kern::Pt Scale(const kern::Pt& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double SolidHoldLineDot(const kern::Pt& a, const kern::Pt& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(const kern::Pt& a) { return std::sqrt(SolidHoldLineDot(a, a)); }
bool SolidHoldLineUnit(kern::Pt& a) {
  const double l = Length(a);
  // The negated test also refuses a length that is not a number. The vector is left unscaled on
  // failure.
  if (!(l > kTiny)) return false;
  a = Scale(a, 1 / l);
  return true;
}

// The face's nearest point to the point and the outward normal there.
bool FootAndNormal(const kern::Ref& face, const kern::Pt& point, kern::Pt& foot, kern::Pt& normal) {
  double u = 0, v = 0;
  return kern::ClosestPointOnFace(face, point, foot, u, v).ok() && kern::FaceNormalAt(face, u, v, normal).ok() &&
         SolidHoldLineUnit(normal);
}

}  // namespace

void SetGuideCrossingsHook(GuideCrossingsFn fn) { gCrossings = fn; }

bool HoldLineSample(const kern::Ref& edge, EntData* guide, double fraction, int& holdFace,
                    double& radius) {
  if (!gCrossings || !guide) return false;
  kern::Pt p, tangent, curvature;
  if (!kern::EdgeDerivatives(edge, fraction, p, tangent, curvature).ok() || !SolidHoldLineUnit(tangent)) return false;
  std::vector<Pt3D> crossings;
  // The tangent is the normal of the cutting plane, so the guide is crossed in the edge's
  // cross-section at this fraction and the radius is solved there.
  if (!gCrossings(guide, Pt3D{p.x, p.y, p.z}, Pt3D{tangent.x, tangent.y, tangent.z}, crossings) ||
      crossings.empty())
    return false;
  // The crossing nearest the edge point; the first of equals.
  kern::Pt q;
  double best = std::numeric_limits<double>::max();
  for (const Pt3D& c : crossings) {
    const kern::Pt k{c.x, c.y, c.z};
    if (Length(SolidHoldLineSub(k, p)) < best) best = Length(SolidHoldLineSub(k, p)), q = k;
  }
  const std::vector<kern::Ref> faces = kern::EdgeFaces(edge);
  if (faces.size() != 2) return false;
  int holdIndex = -1;
  // The first sample picks the face whose nearest point lies closest to the crossing. Its id is
  // handed back even if the radius solve then fails, so later samples keep to the same side.
  if (holdFace == -1) {
    double nearest = std::numeric_limits<double>::max();
    for (int i = 0; i < 2; ++i) {
      kern::Pt foot, normal;
      if (FootAndNormal(faces[i], q, foot, normal) && Length(SolidHoldLineSub(foot, q)) < nearest)
        nearest = Length(SolidHoldLineSub(foot, q)), holdIndex = i;
    }
    if (holdIndex < 0) return false;
    holdFace = GetTopologyId(faces[holdIndex]);
  } else {
    // Faces are matched by topology id, not by position in the list.
    for (int i = 0; i < 2; ++i)
      if (GetTopologyId(faces[i]) == holdFace) holdIndex = i;
    if (holdIndex < 0) return false;
  }
  const kern::Ref& hold = faces[holdIndex];
  const kern::Ref& other = faces[1 - holdIndex];
  kern::Pt f, n;
  if (!FootAndNormal(hold, q, f, n)) return false;
  // The circle's centre lies off the hold line along the hold face's normal,
  // into the material at a convex edge, out of it at a concave one.
  kern::Pt otherFoot, otherNormal;
  if (!FootAndNormal(other, f, otherFoot, otherNormal)) return false;
  // The point f lies on the hold face away from the edge. If that is behind the other face's
  // outward normal, the faces meet at a convex edge. Example: with the hold face's normal (0,0,1),
  // the other's (1,0,0), p at the origin and f at (-2,0,0), the product is -2, so the centre moves
  // along (0,0,-1).
  const bool convex = SolidHoldLineDot(otherNormal, SolidHoldLineSub(f, p)) < 0;
  const kern::Pt inward = convex ? Scale(n, -1) : n;
  // g(r): how far the centre at r is from the other face, less r.
  auto miss = [&](double r, bool& ok) {
    kern::Pt foot, normal;
    const kern::Pt centre = SolidHoldLineAdd(f, Scale(inward, r));
    ok = FootAndNormal(other, centre, foot, normal);
    // The 0.0 returned on failure would look like an exact solution, so ok must be tested before
    // the value is used.
    return ok ? Length(SolidHoldLineSub(centre, foot)) - r : 0.0;
  };
  // The start: the radius that would fit were the other face flat.
  const double depth = std::fabs(SolidHoldLineDot(SolidHoldLineSub(f, otherFoot), otherNormal));
  const double c = std::fabs(SolidHoldLineDot(n, otherNormal));
  // In the example above depth is 2 and c is 0, so the start is 2, which already fits. When the
  // normals are nearly parallel, 1 - c comes close to zero and the plain depth is used instead.
  double r0 = c < 1 - 1e-9 ? depth / (1 - c) : depth;
  if (!(r0 > 0)) return false;
  bool ok = false;
  double g0 = miss(r0, ok);
  if (!ok) return false;
  // The secant method needs two starting radii; the second is one percent larger.
  double r1 = r0 * 1.01, g1 = miss(r1, ok);
  if (!ok) return false;
  // Each pass draws a line through the last two results and takes its zero. From radii 2 and 2.02
  // with misses 0 and -0.02, the next radius is 2.02 - 0.02 = 2.
  for (int i = 0; i < kSolveSteps && std::fabs(g1) > kTiny; ++i) {
    if (AcisInterrupted()) return false;
    const double slope = g1 - g0;
    // A flat slope would make the division blow up. The loop stops with the current radius, and
    // the error test below decides whether it is good enough.
    if (std::fabs(slope) < kTiny) break;
    const double r2 = r1 - g1 * (r1 - r0) / slope;
    if (!(r2 > 0) || !std::isfinite(r2)) return false;
    r0 = r1, g0 = g1;
    r1 = r2, g1 = miss(r1, ok);
    if (!ok) return false;
  }
  // Running out of steps is not a failure in itself; the radius counts if its miss is within the
  // allowed error. The negated test also refuses a miss that is not a number.
  if (!(std::fabs(g1) <= kHoldLineRadiusError)) return false;
  radius = r1;
  return true;
}

bool HoldLinePoints(const kern::Ref& edge, EntData* guide, int samples, std::vector<kern::RadiusPoint>& points) {
  int holdFace = -1;
  for (int k = 0; k < samples; ++k) {
    // Division by samples - 1 puts the last sample at the edge's end, so at least two are needed.
    // With 21 samples, k = 5 gives 0.25.
    const double fraction = static_cast<double>(k) / (samples - 1);
    double radius = 0;
    // A sample without a radius is left out and the law is built from the others. An interrupt
    // inside the solve also gives false here, and the test after it tells the two apart.
    if (HoldLineSample(edge, guide, fraction, holdFace, radius)) points.push_back({edge, fraction, radius});
    if (AcisInterrupted()) return false;
  }
  return true;
}

kern::Outcome HoldLineFillet(SolidClass* feature, EntData* guide, kern::BodyPtr& body) {
  if (!feature || !body) return AcisFailure();
  if (!guide) return SolidHoldLineUnavailable(kHoldLineNoGuideText);
  if (!gCrossings) return SolidHoldLineUnavailable(kHoldLineQueryText);
  std::vector<kern::Ref> edges;
  double unused = 0;
  GatherFilletEdges(feature, body.get(), edges, unused);
  if (edges.empty()) return SolidHoldLineUnavailable(kFilletNoEdgesText);
  // Only the first gathered edge is sampled and rounded.
  const kern::Ref edge = edges.front();
  std::vector<kern::RadiusPoint> points;
  if (!HoldLinePoints(edge, guide, kHoldLineSamples, points)) return kern::Fail(kern::err::Interrupted);
  if (points.size() < 2) return SolidHoldLineUnavailable(kHoldLineSamplesText);
  std::vector<kern::RadiusAt> law;
  // The law is worked out on the body as it is before rounding, since the points refer to its
  // edges.
  kern::Outcome outcome = kern::RadiusLawOnChain(*body, points, law);
  if (!outcome.ok()) return outcome;
  kern::BodyPtr result;
  outcome = kern::VariableFillet(*body, edge, law, result);
  if (outcome.ok()) body = std::move(result);
  return outcome;
}
