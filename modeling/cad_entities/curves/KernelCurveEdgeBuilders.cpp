// Kernel edges of kernel-curve entities by subtype: a linked body's edge,
// a cubic through points, windings, NURBS records and the curve's own edge.
#include <cmath>
#include <vector>

#include "acis/AcisReport.h"
#include "acis/KernelWorkFlags.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CurveEdgeBuilders.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "cad_entities/curves/EdgeCurveFromEntity.h"
#include "kernel/EdgePieces.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Topology.h"
#include "kernel/Windings.h"
#include "math/XformBuilders.h"

namespace {

constexpr double kKernelCurveEdgeBuildersPi = 3.14159265358979323846;
// A shorter axis gives no dependable direction, so the winding is refused.
constexpr double kShortestAxis = 1e-6;
constexpr double kKernelCurveEdgeBuildersSmallestRadius = 1e-6;

kern::Pt KernelCurveEdgeBuildersToKern(const Pt3D& p) { return kern::Pt{p.x, p.y, p.z}; }

// The edge copied; nothing reported.
kern::BodyPtr CopyOf(const kern::Ref& edge) {
  // Gives null for a null reference as well as for a failed copy, so callers need a single test.
  kern::BodyPtr copy;
  if (edge.IsNull() || !kern::EdgeCopy(edge, copy).ok()) return nullptr;
  return copy;
}

// The curve keeps only an id; the edge itself is looked up in the body of the entity linked as its
// first edge source. It is copied, so the source body keeps its own. A missing link, body or edge
// gives 0.
short LinkedEdge(ACurveClass* curve, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire) {
  EntData* source = nullptr;
  if (!LINK_GetPLink(curve->Links, LINK_EDGE_SURF, 1, &source) || !source) return 0;
  kern::BodyPtr copy = CopyOf(FindEdgeById(GetAcisEntity(source), curve->PId, false));
  if (!copy) return 0;
  return FinishCurveEdge({}, std::move(copy), makeWire, edge, wire);
}

// The last two defining points are not passed through but set the end directions. With six points
// the curve runs through points 0 to 3, starts along point 4 minus point 0 and ends along point 5
// minus point 3. At least four points are therefore needed.
short CubicThroughPoints(ACurveClass* curve, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire) {
  const int n = curve->NumDefPts;
  if (!curve->Pts || n - 2 < 2) return 0;
  const Pt3D* p = curve->Pts;
  // Neighbouring points that coincide within 1e-9 are refused, as an interpolation needs distinct
  // points to space its parameters.
  for (int i = 1; i < n - 2; ++i)
    if (Pt3DDistance(p[i - 1], p[i]) <= 1e-9) return 0;
  const Pt3D startDir = p[n - 2] - p[0], endDir = p[n - 1] - p[n - 3];
  // A direction matters only when its flag is set, S1 for the start and S2 for the end; an unused
  // one may have zero length and is passed on as null.
  if ((curve->S1 && startDir.Length() < 1e-14) || (curve->S2 && endDir.Length() < 1e-14)) return 0;
  std::vector<kern::Pt> through;
  for (int i = 0; i < n - 2; ++i) through.push_back(KernelCurveEdgeBuildersToKern(p[i]));
  const kern::Pt start = KernelCurveEdgeBuildersToKern(startDir), end = KernelCurveEdgeBuildersToKern(endDir);
  kern::BodyPtr made;
  const kern::Outcome outcome =
      kern::InterpolatedEdge(through, curve->S1 ? &start : nullptr, curve->S2 ? &end : nullptr, made);
  return FinishCurveEdge(outcome, std::move(made), makeWire, edge, wire);
}

// Takes the first edge of the entity's own body and ignores others. The edge is handed over
// whatever becomes of the wire, so with a wire asked for the return value speaks of the wire.
short OwnEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire) {
  kern::Body* own = GetAcisEntity(entity);
  if (!own) return 0;
  const std::vector<kern::Ref> edges = kern::Edges(*own);
  kern::BodyPtr copy = edges.empty() ? nullptr : CopyOf(edges.front());
  if (!copy) return 0;
  const short wired = makeWire ? OneEdgeWire(*copy, wire, false) : 1;
  edge = std::move(copy);
  return wired;
}

}  // namespace

// Point 0 is the base, point 1 gives the axis and an optional point 2 the start. Height and taper
// choose the form: an upright helix for a positive height without taper, a flat spiral for zero
// height, a spring for the rest.
short MakeAcisHelixEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire) {
  auto* curve = dynamic_cast<ACurveClass*>(entity);
  if (!curve || !curve->Pts || curve->NumDefPts < 2) return 0;
  const Pt3D& base = curve->Pts[0];
  const double pitch = curve->R1, diameter = curve->R2, taper = curve->R3, height = curve->R4;
  const Pt3D axisDir = curve->Pts[1] - base;
  if (!(axisDir.Length() >= kShortestAxis) || !std::isfinite(pitch) || !std::isfinite(diameter) ||
      !std::isfinite(taper) || !std::isfinite(height))
    return 0;
  // A positive height overrides the distance between the two points: points 10 apart with height
  // 25 give an axis of length 25. Otherwise the axis keeps the distance of the points.
  const Pt3D axis = (height > 0 ? height : axisDir.Length()) * axisDir.Normalized();
  const Pt3D axisEnd = base + axis;
  Pt3D start, other;
  if (curve->NumDefPts >= 3)
    start = curve->Pts[2] - base;
  else
    Pt3DAxesFromDirection(base - axisEnd, &start, &other);
  const bool right = curve->S1 != 0;
  if (!(pitch > 0)) return 0;
  kern::BodyPtr made;
  kern::Outcome outcome;
  {
    // The guard lives only to the end of this block, so the wire further down is built outside it.
    const QuietKernelWork quiet(false);
    if (height > 0 && taper == 0) {
      if (!(diameter / 2 >= kKernelCurveEdgeBuildersSmallestRadius)) return 0;
      outcome = kern::HelixEdge(KernelCurveEdgeBuildersToKern(base), KernelCurveEdgeBuildersToKern(axisEnd), KernelCurveEdgeBuildersToKern(start), diameter / 2, pitch, right, made);
    } else if (height == 0) {
      // The spiral starts at a radius of one pitch and must grow from there; a diameter of two
      // pitches or less would leave it no turns or a negative number.
      if (2 * pitch >= diameter || start.Length() < 1e-14) return 0;
      // With pitch 5 and diameter 40 the radius grows from 5 to 20 in 20 / 5 - 1 = 3 turns, an
      // angle of 6 pi.
      outcome = kern::SpiralEdge(KernelCurveEdgeBuildersToKern(base), KernelCurveEdgeBuildersToKern(axisDir), KernelCurveEdgeBuildersToKern(pitch * start.Normalized()), pitch,
                                 (diameter / 2 / pitch - 1) * 2 * kKernelCurveEdgeBuildersPi, right, made);
    } else {
      // The taper is stored in degrees and passed in radians. The angle comes from the turns:
      // height 30 with pitch 10 makes 3 turns, or 6 pi.
      outcome = kern::SpringEdge(KernelCurveEdgeBuildersToKern(base), KernelCurveEdgeBuildersToKern(axis), KernelCurveEdgeBuildersToKern(base + start), taper * kKernelCurveEdgeBuildersPi / 180, right,
                                 height / pitch * 2 * kKernelCurveEdgeBuildersPi, made);
    }
  }
  // An interrupt by the user discards the edge even if the kernel finished it.
  if (!outcome.ok() || !made || (globals && globals->KernelInterrupt == kErrorInterrupted)) return 0;
  // A failed wire is reported; the edge still counts.
  if (makeWire) OneEdgeWire(*made, wire);
  edge = std::move(made);
  return 1;
}

short MakeAcisNurbDataEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire) {
  auto* curve = dynamic_cast<ACurveClass*>(entity);
  if (!curve || !curve->nurbData) return 0;
  kern::BodyPtr made;
  std::string why;
  // The reason for a refusal comes back as text and is passed on in the report, since this builder
  // has no kernel outcome of its own.
  if (!MakeNurbDataEdge(*curve->nurbData, made, &why) || !made) {
    AcisReportOutcome(kern::Fail(kern::err::BadArgument, why), nullptr, nullptr);
    return 0;
  }
  return FinishCurveEdge({}, std::move(made), makeWire, edge, wire);
}

// The subtype decides where the edge comes from. A subtype without a case of its own uses the edge
// already in the entity's body, so it needs such a body to succeed.
short MakeAcisKernelCurveEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire) {
  auto* curve = dynamic_cast<ACurveClass*>(entity);
  if (!curve) return 0;
  switch (curve->Header.SubType) {
    case ACurveSubType::kSolidEdge:
      return LinkedEdge(curve, makeWire, edge, wire);
    case ACurveSubType::kInterpolated:
      return CubicThroughPoints(curve, makeWire, edge, wire);
    case ACurveSubType::kHelix:
      return MakeAcisHelixEdge(curve, makeWire, edge, wire);
    case ACurveSubType::kControlPoints:
      return MakeAcisNurbDataEdge(curve, makeWire, edge, wire);
    default:
      return OwnEdge(curve, makeWire, edge, wire);
  }
}
