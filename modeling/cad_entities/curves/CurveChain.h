#pragma once
// Curve lists put end to end: ordering curves into a chain, giving the
// chain one running direction, and the end tests both use. A curve's start
// is its point at t = 0, its end the point at t = 1; each curve's ends are
// taken once per call and follow it when it is reversed. The lists hold
// EntData pointers that stay owned by their entity list.
#include "math/pt3d.h"

class EntData;
class zolList;

namespace CurveChain {

// Orders in into out: from the first curve that touches exactly one other
// (0.0001), else the first, each pass attaches the first unattached curve
// whose ends touch the last attached curve's ends within the tolerance.
// Curves are not reversed. With noRest 0 the curves left over follow in
// their input order. A list holding an entity that is no curve is copied as
// it is. 0 for an empty input, else 1.
short Sort(zolList* in, zolList* out, double tolerance, short noRest);
// Reverses the curves of an ordered chain that run against it: the first so
// that its end meets the second, each following one so that its start
// meets its predecessor's end. 0 (nothing changed) for fewer than two.
short Orient(zolList* chain, double tolerance);
// Orders and orients in one pass from the first entry: a curve whose end
// meets the chain's end is reversed, one whose start meets it is attached as
// it is. Curves that never attach are left out. 0 for an empty input.
short SortAndOrient(zolList* in, zolList* out, double tolerance);

}  // namespace CurveChain

// 1 when any end of one curve lies within the tolerance of an end of the other.
short EndsTouch(const Pt3D& p0, const Pt3D& p1, const Pt3D& q0, const Pt3D& q1, double tolerance);
// |a.start - b.start|, |a.end - b.start|, |a.start - b.end|, |a.end - b.end|;
// false when either curve cannot be evaluated.
bool EndDistances(EntData* a, EntData* b, double out[4]);
// The curve's points at t = 0 and t = 1.
bool CurveEnds(EntData* curve, Pt3D* start, Pt3D* end);
