/*
 * Gives the triangles of a bevel whose distance changes along its edge, and compares how deep two
 * of them reach where their planes cross. Legs are tabulated once at even places along the edge,
 * then interpolated or measured again on request. To compare two triangles at a point, take the
 * line their planes share first, then the depth of each along that same line.
 */
#include "kernel/src/SpaceBevelLaw.h"

#include <BRepAdaptor_Curve.hxx>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kern::detail {

const char* const kSpaceBevelFolds =
    "A bevel cannot change its distance like this where it passes the tightest of a bend tighter than the distance "
    "(its triangles would fold over their neighbours): give it one distance there.";

// ok_ is set only after every place has been measured, so a failure on the way leaves short tables
// behind, and At counts its places from their size.
SpaceTriangles::SpaceTriangles(const SpaceBlend& blend, double first, double period, bool closed, int places)
    : blend_(blend), curve_(blend.edge), first_(first), period_(period), closed_(closed) {
  for (int k = 0; k <= places; ++k) {
    SpaceSection s;
    if (!MeasuredSection(blend, first + period * k / places, s)) return;
    inner_.emplace_back(s.corner, s.inner);
    outer_.emplace_back(s.corner, s.outer);
    reach_ = std::max({reach_, 0.5 * inner_.back().Magnitude(), 0.5 * outer_.back().Magnitude()});
  }
  ok_ = places >= 3;
}

bool SpaceTriangles::At(double t, bool exact, SpaceSection& out) const {
  const int places = static_cast<int>(inner_.size()) - 1;
  const double at = std::clamp((t - first_) / period_, 0.0, 1.0) * places;
  const int k = std::min(static_cast<int>(at), places - 1);
  // Four places about t on its own side of every break of the law (the
  // triangles change abruptly there), interpolated by the cubic through
  // them; measured at t where there are none.
  const auto place = [&](int i) { return first_ + period_ * i / places; };
  // With 720 places and t a quarter of the way round, at and k are 180, and the window tried first
  // is 179 to 182, with t in its middle span.
  int from = -1;
  for (const int s : {k - 1, k - 2, k, k - 3, k + 1}) {
    if (s < 0 || s + 3 > places) continue;
    // The windows from k - 3 and k + 1 leave t outside, so the stretch checked for breaks is
    // widened to reach it.
    const double lo = std::min(t, place(s)), hi = std::max(t, place(s + 3)), margin = 1e-12 * period_;
    bool clear = true;
    for (const double b : blend_.breaks)
      for (const double shift : closed_ ? std::vector<double>{-period_, 0.0, period_} : std::vector<double>{0.0})
        if (b + shift > lo + margin && b + shift < hi - margin) clear = false;
    if (clear) {
      from = s;
      break;
    }
  }
  if (exact || from < 0) return MeasuredSection(blend_, t, out);
  gp_Vec d1;
  curve_.D1(t, out.corner, d1);
  if (d1.Magnitude() < 1e-12) return false;
  out.along = gp_Dir(d1);
  const gp_Vec along(out.along);
  double weight[4];
  // Lagrange's weights: midway through the middle span they are -0.0625, 0.5625, 0.5625 and
  // -0.0625.
  for (int i = 0; i < 4; ++i) {
    weight[i] = 1;
    for (int j = 0; j < 4; ++j)
      if (j != i) weight[i] *= (at - (from + j)) / static_cast<double>(i - j);
  }
  const auto across = [&](const std::vector<gp_Vec>& table) {
    gp_Vec v(0, 0, 0);
    for (int i = 0; i < 4; ++i) v += table[from + i] * weight[i];
    return v - along * v.Dot(along);
  };
  out.inner = out.corner.Translated(across(inner_));
  out.outer = out.corner.Translated(across(outer_));
  // On this path awayInner and awayOuter are not written.
  out.pole = out.corner;
  return true;
}

// Signed distance, in lengths of line, from q to the long side: with inner (1, 0), outer (0, 1), q
// (0.25, 0) and line (0, 1) it is 0.75. A line parallel to the long side gives minus infinity.
double DepthOnLine(const SpaceSection& triangle, const gp_Pnt& q, const gp_Vec& line) {
  const gp_Vec n(triangle.along), side(triangle.inner, triangle.outer);
  const double across = line.Crossed(side).Dot(n);
  if (std::fabs(across) < 1e-12 * side.Magnitude() * line.Magnitude()) return -std::numeric_limits<double>::infinity();
  return -gp_Vec(triangle.inner, q).Crossed(side).Dot(n) / across;
}

gp_Vec SharedLine(const SpaceSection& own, const SpaceSection& other, const gp_Vec& bendBinormal) {
  gp_Vec line = gp_Vec(own.along).Crossed(gp_Vec(other.along));
  // Nearly parallel planes share no usable line; the result may still be null if the binormal is.
  if (line.Magnitude() < 1e-9) line = bendBinormal;
  if (line.Magnitude() < 1e-12) return line;
  line.Normalize();
  // Into the triangle: towards its other leg, across its inner one.
  const gp_Vec leg(own.corner, own.inner), otherLeg(own.corner, own.outer);
  const gp_Vec inward = otherLeg - leg * (otherLeg.Dot(leg) / leg.SquareMagnitude());
  return line.Dot(inward) < 0 ? line.Reversed() : line;
}

double MiddleAtBreak(const SpaceBlend& blend, double middle, double step, double from, double to, double period,
                     const std::function<double(double)>& wrap) {
  if (!blend.distance) return middle;
  const auto d = [&](double t) { return blend.distance(wrap(t)); };
  for (const double b : blend.breaks)
    for (const double shift : {-period, 0.0, period}) {
      const double at = b + shift, h = step / 4;
      // Only a break where the distance is least, larger a quarter step to both sides, draws the
      // middle onto itself.
      if (std::fabs(at - middle) < step && at > from && at < to && d(at - h) > d(at) && d(at + h) > d(at)) middle = at;
    }
  return middle;
}

}  // namespace kern::detail
