#include "kernel/src/BevelPastAxis.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <gp_Lin.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <limits>

#include "kernel/src/TurnedSections.h"

namespace kern::detail {

namespace {

const char* const kPinched =
    "The bevel would pinch the body along the axis of its edge: its distance passes the edge's radius.";
const char* const kChanging = "A bevel whose distance changes along a circular edge cannot pass the edge's radius.";

// Directions round the axis at which the union's reach is sampled.
constexpr int kDirections = 1440;

// Near the axis, the triangles of the bevel take the material in each
// direction round it as deep as the most their legs reach past it there
// (their own, and those of the triangles opposite). The body is pinched
// along the axis where, at some depth, what they take falls apart into
// more than one run of directions: the material left between them meets
// only along the axis.
bool Pinches(const AxisBevel& bevel, const std::vector<std::pair<double, double>>& law, double reach) {
  const double turn = bevel.last - bevel.first;
  std::vector<double> past(kDirections, 0);
  for (int k = 0; k < kDirections; ++k) {
    const double step = 2 * M_PI / kDirections;
    const double own = std::fmod(step * (k + 0.5), 2 * M_PI);
    for (const double along : {own, std::fmod(own + M_PI, 2 * M_PI)})
      if (along <= turn) past[k] = std::max(past[k], DistanceOnLaw(law, bevel.first + along) - reach);
  }
  std::vector<double> levels;
  for (const double p : past)
    if (p > 0) levels.push_back(p);
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  for (const double level : levels) {
    int runs = 0;
    for (int k = 0; k < kDirections; ++k)
      if (past[k] >= level && past[(k + kDirections - 1) % kDirections] < level) ++runs;
    if (runs > 1) return true;
  }
  return false;
}

}  // namespace

double DistanceOnLaw(const std::vector<std::pair<double, double>>& law, double t) {
  if (t <= law.front().first) return law.front().second;
  for (std::size_t i = 1; i < law.size(); ++i)
    if (t <= law[i].first) {
      const double span = law[i].first - law[i - 1].first;
      return law[i - 1].second + (law[i].second - law[i - 1].second) * (t - law[i - 1].first) / span;
    }
  return law.back().second;
}

double AxisReach(const AxisBevel& bevel) {
  const gp_Lin axis(bevel.circle.Axis());
  const gp_Vec outward(axis.Location().Translated(gp_Vec(axis.Direction()) *
                                                  gp_Vec(axis.Location(), bevel.corner).Dot(gp_Vec(axis.Direction()))),
                       bevel.corner);
  const double radius = outward.Magnitude();
  double reach = std::numeric_limits<double>::infinity();
  if (radius < 1e-12) return reach;
  for (const gp_Dir& into : {bevel.intoLeft, bevel.intoRight}) {
    const double towards = -gp_Vec(into).Dot(outward / radius);
    if (towards > 1e-12) reach = std::min(reach, radius / towards);
  }
  return reach;
}

Outcome BevelPastAxis(const AxisBevel& bevel, const std::vector<std::pair<double, double>>& law, TopoDS_Shape& out) {
  const double reach = AxisReach(bevel);
  const double turn = bevel.last - bevel.first;
  bool constant = true;
  for (const auto& point : law)
    constant = constant && std::fabs(point.second - law.front().second) <= 1e-12 * std::max(1.0, point.second);
  if (Pinches(bevel, law, reach))
    return Fail(err::NotDone, kPinched);
  if (!constant || turn < M_PI - 1e-9)
    return Fail(err::NotDone, kChanging);
  const double d = law.front().second;
  // As inside the radius, the triangle reaches out past the corner so that
  // none of its sides lies on a face of the body.
  const gp_Pnt outside = bevel.corner.Translated(-(gp_Vec(bevel.intoLeft) + gp_Vec(bevel.intoRight)) * d);
  BRepBuilderAPI_MakePolygon triangle(outside, bevel.corner.Translated(gp_Vec(bevel.intoLeft) * d),
                                      bevel.corner.Translated(gp_Vec(bevel.intoRight) * d), Standard_True);
  if (!triangle.IsDone()) return Fail(err::NotDone, "The bevel's section could not be made.");
  BRepBuilderAPI_MakeFace face(triangle.Wire(), Standard_True);
  if (!face.IsDone()) return Fail(err::NotDone, "The bevel's section could not be made.");
  gp_Trsf back;
  back.SetRotation(bevel.circle.Axis(), bevel.first - bevel.middle);
  const TopoDS_Shape atStart = BRepBuilderAPI_Transform(face.Face(), back, Standard_True).Shape();
  if (!TurnedSection(atStart, bevel.circle.Axis(), turn, out)) return Fail(err::NotDone, "The bevel's solid could not be made.");
  return {};
}

bool RefusedPastAxis(const Outcome& outcome) { return outcome.text == kPinched || outcome.text == kChanging; }

}  // namespace kern::detail
