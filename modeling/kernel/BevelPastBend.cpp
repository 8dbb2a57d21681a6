#include "kernel/src/BevelPastBend.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <optional>

#include "kernel/src/BevelPastAxis.h"
#include "kernel/src/BlendMessages.h"
#include "kernel/src/CreasedSweep.h"

namespace kern::detail {

namespace {

const char* const kBevelFailed = "The bevel's solid could not be made.";
const char* const kFolding =
    "A bevel cannot change its distance where it passes the tightest of a bend of its edge tighter than the distance "
    "(its triangles would fold over their neighbours rather than meet across the bend): give it one distance there.";
const char* const kSeam =
    "A bevel that passes a bend of its closed edge tighter than its distance can step at the edge's seam only where "
    "its triangles do not meet across the bend: end it with the distance it starts with.";
const char* const kBevelOpenAtBend =
    "A bevel that passes a bend of its edge tighter than its distance cannot end where its triangles meet across the "
    "bend: end the edge clear of the bend.";

// Samples along the edge at which its bend is measured.
constexpr int kBevelSamples = 360;

// The edge's point, in-plane normal (binormal x tangent) and its curvature
// towards that normal.
struct BevelPlace {
  gp_Pnt at;
  gp_Dir normal;
  double bend = 0;
};

BevelPlace PlaceAt(const BRepAdaptor_Curve& curve, const gp_Dir& binormal, double t) {
  gp_Pnt p;
  gp_Vec d1, d2;
  curve.D2(t, p, d1, d2);
  const double speed = d1.Magnitude();
  const gp_Dir normal(gp_Vec(binormal).Crossed(d1));
  return {p, normal, speed > 0 ? d2.Dot(gp_Vec(normal)) / (speed * speed) : 0.0};
}

// The bevel's triangle at a place, in the frame of its flat leg (towards
// the bend) and its other leg, cut at the distance cut along the normal:
// the back past the corner, the cut's ends behind the corner and on the
// far side, and its long side run on past the other leg's end, so that it
// crosses the other face there rather than standing on it (the cut misses
// a solid whose edge only lies on the face, as a small one's does).
TopoDS_Wire Triangle(const CreasePlace& place, const gp_Dir& binormal, double otherNormal, double otherBinormal,
                     double d, double reach, double cut, std::optional<TopoDS_Edge>* cutEdge) {
  const gp_Vec l(place.normal), b(binormal);
  const gp_Vec r = l * otherNormal + b * otherBinormal;
  const double a1 = cut + reach * otherNormal, a2 = (cut - d * otherNormal) / (1 - otherNormal);
  const auto point = [&](double alpha, double beta) { return place.at.Translated(l * alpha + r * beta); };
  BRepBuilderAPI_MakePolygon polygon(point(-reach, -reach), point(a1, -reach), point(a2, d - a2),
                                     point(-reach / 2, d + reach / 2), Standard_True);
  if (cutEdge) {
    int k = 0;
    for (TopExp_Explorer it(polygon.Wire(), TopAbs_EDGE); it.More(); it.Next(), ++k)
      if (k == 1) *cutEdge = TopoDS::Edge(it.Current());
  }
  return polygon.Wire();
}

}  // namespace

bool BevelFolds(const BendBevel& bevel, const std::vector<std::pair<double, double>>& law) {
  const BRepAdaptor_Curve curve(bevel.edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  // The triangle's corners across the normal, per unit of distance: the
  // legs' ends and the point it reaches out to past the corner.
  const double across[] = {bevel.leftNormal, bevel.rightNormal, -(bevel.leftNormal + bevel.rightNormal)};
  for (int k = 0; k <= kBevelSamples * 2; ++k) {
    const double t = first + (last - first) * k / (kBevelSamples * 2);
    const BevelPlace place = PlaceAt(curve, bevel.binormal, t);
    const double d = DistanceOnLaw(law, t);
    for (const double u : across)
      if (place.bend * u * d >= 1 - 1e-9) return true;
  }
  return false;
}

Outcome BevelPastBend(const BendBevel& bevel, const std::vector<std::pair<double, double>>& law, TopoDS_Shape& out) {
  // The leg in the edge's plane runs towards the bend (sense +1 along the
  // normal, or -1); the other leg's share along it.
  const bool leftFlat = std::fabs(bevel.leftBinormal) < 1e-9, rightFlat = std::fabs(bevel.rightBinormal) < 1e-9;
  if (leftFlat == rightFlat) return Fail(err::NotDone, kBlendFacesCross);
  const double sense = (leftFlat ? bevel.leftNormal : bevel.rightNormal) > 0 ? 1 : -1;
  const double otherNormal = sense * (leftFlat ? bevel.rightNormal : bevel.leftNormal);
  const double otherBinormal = leftFlat ? bevel.rightBinormal : bevel.leftBinormal;
  if (otherNormal >= 1 - 1e-9) return Fail(err::NotDone, kBlendFacesCross);
  double d = 0, least = law.front().second;
  for (const auto& point : law) d = std::max(d, point.second), least = std::min(least, point.second);
  // The most the cut may be: past it the largest section would not stay
  // convex; the triangles reach back past the corner so far that the
  // smallest keeps as much short of that as the largest.
  const double most = d + d / 2 * (1 - otherNormal);
  const double reach = std::max(d, (most - least) / (1 - otherNormal) + d / 2);
  // The other leg's end reaches the bend along the normal; the triangle's
  // back lies outside the bend.
  CreaseSweep sweep{bevel.edge, bevel.binormal, sense, most, otherNormal * d};
  sweep.failed = kBevelFailed;
  // An open edge's bevel ends at its end triangles, as an ordinary one does.
  sweep.creasedEnd = kBevelOpenAtBend;
  sweep.unpaired = kFolding;
  // The fill of a concave edge is not made with walls.
  sweep.walls = bevel.convex;
  // Where the distance changes, the triangle reaching deepest on the line
  // across the edge's plane takes a point over: the long side's depth there
  // falls by as much as the distance along the normal, from the distance.
  if (least < d) sweep.depth = [&law](double t, double u) { return DistanceOnLaw(law, t) - u; };
  // The cut where the triangles do not crease lies past the far corner and
  // short of the crease where it is farthest from the edge: the bevel
  // creases in stretches between places where it does not.
  SampleCuts measured;
  const double farthest = FarthestCut(sweep, most, &measured);
  if (!(farthest > d * (1 + 1e-3)))
    return Fail(err::NotDone, "The bevel would take the whole face inside its edge.");
  if (farthest < most) sweep.free = (d + farthest) / 2;
  // Every triangle reaches as far past its corner as the largest, so that
  // it meets no triangle far across the body there, and two that meet
  // where their reaches end meet at one depth.
  if (least < d) sweep.extent = [&law, past = sweep.free - d](double t) { return DistanceOnLaw(law, t) + past; };
  if (least < d) {
    // Round a closed edge the triangles of its start and end may step.
    if (std::fabs(law.front().second - law.back().second) > 1e-12 * d) sweep.stepsAtSeam = kSeam;
    for (const auto& point : law) sweep.breaks.push_back(point.first);
  }
  const CreaseSection triangle = [&](const CreasePlace& place, double cut, std::optional<TopoDS_Edge>* cutEdge) {
    return Triangle(place, bevel.binormal, otherNormal, otherBinormal, DistanceOnLaw(law, place.t), reach, cut,
                    cutEdge);
  };
  return CreasedSweepSolid(sweep, triangle, 1e-6 * std::max(1.0, d), out, &measured);
}

bool RefusedPastBend(const Outcome& outcome) {
  return outcome.text == kFolding || outcome.text == kBevelOpenAtBend || outcome.text == kSeam;
}

}  // namespace kern::detail
