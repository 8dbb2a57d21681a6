#pragma once
// The small steps the corner constructions share: points and feet on a
// curve, cutting a curve into listed pieces and removing what a trim
// replaces or throws away.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"

class CurveClass;
class EntData;

// Deleted values: a curve its pieces replace, a piece the trim throws away.
inline constexpr std::uint8_t kReplacedCurve = 2;
inline constexpr std::uint8_t kThrownAwayPiece = 1;

struct CornerFootPoint {
  Pt3D point;
  double t = 0;
};

// The point at t (the origin for no curve).
Pt3D CornerPointAt(CurveClass* curve, double t);
// The curve's closest point to p and its parameter; unbounded lets the
// parameter leave 0 .. 1 (the foot on the curve's extension).
CornerFootPoint CornerFoot(CurveClass* curve, Pt3D p, bool unbounded = false);
// Parameters within 1e-8 of an end become that end.
double SnapCornerParam(double t);
// The curve cut at the point: each piece appended to the current entity
// list with the curve's drawing attributes. Empty when no piece was made.
std::vector<EntData*> SplitIntoListedPieces(CurveClass* curve, Pt3D at);
// A piece of a curve joins the drawing view being edited, as a new curve
// does; a curve with links hands them on to its kept piece instead.
void JoinCurveContext(const EntData* curve, EntData* piece);
// Marks the curve replaced and records that for undo.
void RemoveReplacedCurve(EntData* curve);
