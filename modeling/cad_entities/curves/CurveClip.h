#pragma once
// The curves of an auxiliary drawing view cut back to what the view shows:
// a detail view keeps what lies inside its boundary circle, a cut view what
// lies on one side of its cutting line. The input list is not changed; the
// kept curves and new pieces go to the output list. A curve that falls away
// is marked deleted (1 when it is dropped whole, 2 when its pieces replace
// it); curves made here for the clipping and not kept are freed.
#include "math/pt3d.h"

class CircleClass;
class EntData;
class zolList;

// ClassifyCurveInCircle results.
constexpr short kClipOutside = 1;
constexpr short kClipInside = 2;
constexpr short kClipCrossing = 3;

// Where the curve lies against the circle, seen in the current view (depth
// ignored): by its extents box, then by ten samples along it.
short ClassifyCurveInCircle(EntData* curve, const CircleClass& circle);
// The pieces of a crossing curve inside the circle go to the output; the
// curve is marked deleted (2) when it was split. A curve that does not meet
// the circle is passed on as it is.
void TrimCurveToCircle(zolList* out, EntData* curve, const CircleClass& circle);
void ClipCurvesByCircle(const zolList& in, zolList* out, const CircleClass& circle);

// The kept side of the cutting line: a point p is kept when
// dot(p - L0, v) < dot(v, v), L0 the line's first defining point.
bool OnKeptSide(const Pt3D& point, const Pt3D& lineStart, const Pt3D& v);
// A curve that meets the cutting line is split there and its pieces on the
// kept side go to the output (the curve marked deleted, 2); any other curve
// is passed on when its first defining point is on the kept side, else
// freed.
void ClipCurveByLine(zolList* out, EntData* curve, EntData* cuttingLine, const Pt3D& v);
void ClipCurvesByLine(const zolList& in, zolList* out, EntData* cuttingLine, const Pt3D& v);
