#pragma once
// Closing the gaps between curve ends: one end of a curve with defining
// points moved onto a point, the pair of ends of two curves that lie within
// a tolerance, and every such pair among many curves. The callers hold the
// undo group open.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"

class EntData;

namespace curvejoin {
// Ends closer than this already meet; a curve whose ends meet is closed.
constexpr double kEndsMeet = 1e-14;
// End-pair codes: the start or end of the first curve with the start or
// end of the second.
constexpr std::int16_t kStartStart = 1;
constexpr std::int16_t kStartEnd = 2;
constexpr std::int16_t kEndStart = 3;
constexpr std::int16_t kEndEnd = 4;
// Curve ends: 1 the start, 2 the end.
constexpr std::int16_t kStart = 1;
constexpr std::int16_t kEnd = 2;
}  // namespace curvejoin

// Moves the curve's start (end 1) or end (end 2) onto p, recorded for
// undo: lines, splines, conics, arcs and B-splines (whose slope handle at
// that end moves along). 1 when the curve changed (marked selected, with a
// beep when asked); 0 when the end is already there or the kind is not
// moved (ellipses, kernel curves).
std::int16_t MoveCurveEnd(EntData* curve, Pt3D p, std::int16_t end, std::int16_t beep);
std::int16_t MoveLineEnd(EntData* curve, Pt3D p, std::int16_t end);
std::int16_t MoveConicEnd(EntData* curve, Pt3D p, std::int16_t end);
std::int16_t MoveCircleEnd(EntData* curve, Pt3D p, std::int16_t end);
std::int16_t MoveBSplineEnd(EntData* curve, Pt3D p, std::int16_t end);

// The first of the distances |a0 b0|, |a0 b1|, |a1 b0|, |a1 b1| above
// kEndsMeet and below the tolerance: its code 1 to 4; 0 when none is.
std::int16_t FindEndPairWithin(const Pt3D& a0, const Pt3D& a1, const Pt3D& b0, const Pt3D& b1, double tolerance);
// The end-pair code of two open curves, or 0 (not both curves, a closed
// curve, no pair within the tolerance).
std::int16_t FindJoinableEnds(EntData* a, EntData* b, double tolerance);
// Moves b's end of the pair onto a's end when both have defining points.
// 1 when b changed.
std::int16_t JoinEndPair(EntData* a, EntData* b, std::int16_t code, std::int16_t beep);
// Every ordered pair of the curves, in list order, whose ends lie within
// the tolerance is joined (the first join beeps). Near ends are found
// through the ends sorted along x, not by trying every pair. The number of
// curves changed.
int JoinNearbyCurveEnds(const std::vector<EntData*>& curves, double tolerance);
