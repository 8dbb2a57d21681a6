#pragma once
// Line ends that touch curves: an end snapped onto a curve becomes tangent
// or perpendicular to it by the direction the line leaves in, and a line
// whose two ends lie on curves is solved to touch both.
#include <cstdint>

#include "math/pt3d.h"

class EntData;

// How an end meets its curve.
namespace ContactKind {
constexpr std::int16_t kEmpty = -1;
constexpr std::int16_t kOnCurve = 3;  // not decided yet
constexpr std::int16_t kFree = 20;
constexpr std::int16_t kTangent = 21;
constexpr std::int16_t kPerpendicular = 22;
}  // namespace ContactKind

// One end of a line: where it is and how it meets the curve it lies on.
struct LineEndRecord {
  Pt3D point{0, 0, 0};
  std::int16_t screenX = -1;
  std::int16_t screenY = -1;
  std::int16_t kind = ContactKind::kEmpty;
  EntData* entity = nullptr;
};

// Tangent (within about 45 degrees of the curve's tangent at p) or
// perpendicular, for the line from p on the curve towards q; a line (kind 9)
// can only be met perpendicularly and answers free otherwise.
std::int16_t ClassifyOnCurve(EntData* curve, const Pt3D& p, const Pt3D& q);
// B is free unless it lies on another curve than A's and is still
// undecided; else classified from A's point.
void ClassifySecondEnd(const LineEndRecord& a, LineEndRecord* b);

// Of the candidates, the one nearest to p (the first of equally near ones);
// without candidates the curve's end nearer to p by parameter.
Pt3D PickTangentCandidate(const Pt3D& p, const Pt3D* candidates, int count, EntData* curve);

// Exactly one end free: the other end is solved on its curve. An end found
// beyond the cursor's aperture (sx, sy) frees it; with no solution both ends
// become free and keep their points. 1 when solved.
short SolveOneSidedContact(LineEndRecord* a, LineEndRecord* b, short sx, short sy);
// Neither end free: at most ten alternating solves of the two ends. A
// result beyond the cursor's aperture, or none, falls back to the one-sided
// solve with B free.
short SolveTwoSidedContact(LineEndRecord* a, LineEndRecord* b, short sx, short sy);
