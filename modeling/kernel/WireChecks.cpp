/*
 * Tests a wire for running back onto itself by comparing straight chords instead of the exact
 * curves. Each edge is sampled into a polyline with a running arc length, then segments are
 * compared pairwise, within an edge and between edges. A pair counts as a crossing when
 * SegmentDistance finds it closer than the tolerance and Gap finds it farther apart along the wire
 * than the neighbour span. The first such pair ends the search.
 */
#include "kernel/WireChecks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/CurveFacets.h"
#include "kernel/Topology.h"
#include "kernel/src/PointArithmetic.h"

namespace kern {
namespace {

// Points per edge whatever its length, so 399 segments; one edge alone gives up to 79401 pairs,
// and the work grows with the square of this number.
constexpr int kWireCheckSamples = 400;
// Stretches closer along the wire than this many tolerances are neighbours:
// a smooth curve comes that near to itself everywhere.
constexpr double kNeighbourSpan = 4.0;

Pt Minus(const Pt& a, const Pt& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double DistanceBetween(const Pt& a, const Pt& b) { return std::sqrt(Dot(Minus(a, b), Minus(a, b))); }

// The least distance between the segments p0-p1 and q0-q1.
double SegmentDistance(const Pt& p0, const Pt& p1, const Pt& q0, const Pt& q1) {
  const Pt d1 = Minus(p1, p0), d2 = Minus(q1, q0), r = Minus(p0, q0);
  const double a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
  double s = 0, t = 0;
  // A segment of zero length is treated as a point, which keeps the divisions by a and e below
  // away from zero.
  if (a <= 0 && e <= 0) return DistanceBetween(p0, q0);
  if (a <= 0) {
    t = std::clamp(f / e, 0.0, 1.0);
  } else {
    const double c = Dot(d1, r);
    if (e <= 0) {
      s = std::clamp(-c / a, 0.0, 1.0);
    } else {
      const double b = Dot(d1, d2), denominator = a * e - b * b;
      // Parallel segments have no single nearest pair, so s starts at 0 and t follows from it. For
      // (0,0)-(2,0) and (1,-1)-(1,1), s = 8 / 16 and t = 2 / 4, both midpoints, at distance 0.
      s = denominator > 0 ? std::clamp((b * f - c * e) / denominator, 0.0, 1.0) : 0.0;
      t = (b * s + f) / e;
      // Once t is held at an end, the earlier s no longer belongs to it and is solved again for
      // that end.
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0, 1.0);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0, 1.0);
      }
    }
  }
  const Pt p{p0.x + d1.x * s, p0.y + d1.y * s, p0.z + d1.z * s};
  const Pt q{q0.x + d2.x * t, q0.y + d2.y * t, q0.z + d2.z * t};
  return DistanceBetween(p, q);
}

struct Polyline {
  std::vector<Pt> points;
  std::vector<double> along;  // arc length at each point
  double Length() const { return along.back(); }
  bool Closed(double tolerance) const { return DistanceBetween(points.front(), points.back()) < tolerance; }
};

// How far apart along the wire segment i of a and segment j of b lie; for
// different edges, through an end they share.
double Gap(const Polyline& a, int i, const Polyline& b, int j, bool same, double tolerance) {
  if (same) {
    const int lo = std::min(i, j), hi = std::max(i, j);
    double gap = a.along[hi] - a.along[lo + 1];
    // On a closed edge the way round through the seam may be shorter: segments 0 and 398 are
    // neighbours there, with gap 0.
    if (a.Closed(tolerance)) gap = std::min(gap, a.Length() - a.along[hi + 1] + a.along[lo]);
    return std::max(gap, 0.0);
  }
  // Stays infinite when the edges share no end, so closeness between them then always counts as a
  // crossing.
  double gap = HUGE_VAL;
  const double toEndA[2] = {a.along[i], a.Length() - a.along[i + 1]};
  const double toEndB[2] = {b.along[j], b.Length() - b.along[j + 1]};
  const Pt endsA[2] = {a.points.front(), a.points.back()};
  const Pt endsB[2] = {b.points.front(), b.points.back()};
  for (int ea = 0; ea < 2; ++ea)
    for (int eb = 0; eb < 2; ++eb)
      if (DistanceBetween(endsA[ea], endsB[eb]) < tolerance) gap = std::min(gap, toEndA[ea] + toEndB[eb]);
  return gap;
}

}  // namespace

Outcome WireCrossesItself(Body& wire, double tolerance, bool& crosses) {
  crosses = false;
  if (!(tolerance > 0)) return Fail(err::BadArgument);
  std::vector<Polyline> lines;
  for (const Ref& edge : Edges(wire)) {
    Polyline line;
    line.points.resize(kWireCheckSamples);
    if (Outcome o = SampleEdgeCurve(edge, kWireCheckSamples, true, line.points.data()); !o.ok()) return o;
    line.along.push_back(0);
    for (int k = 1; k < kWireCheckSamples; ++k)
      line.along.push_back(line.along.back() + DistanceBetween(line.points[k - 1], line.points[k]));
    lines.push_back(std::move(line));
  }
  if (lines.empty()) return Fail(err::BadArgument);
  // With a tolerance of 0.01, close pairs up to 0.04 apart along the wire are passed over.
  const double span = kNeighbourSpan * tolerance;
  for (std::size_t ea = 0; ea < lines.size(); ++ea)
    for (std::size_t eb = ea; eb < lines.size(); ++eb) {
      const Polyline &a = lines[ea], &b = lines[eb];
      for (int i = 0; i + 1 < kWireCheckSamples; ++i)
        for (int j = ea == eb ? i + 1 : 0; j + 1 < kWireCheckSamples; ++j) {
          if (SegmentDistance(a.points[i], a.points[i + 1], b.points[j], b.points[j + 1]) >= tolerance) continue;
          if (Gap(a, i, b, j, ea == eb, tolerance) <= span) continue;
          crosses = true;
          return {};
        }
    }
  return {};
}

}  // namespace kern
