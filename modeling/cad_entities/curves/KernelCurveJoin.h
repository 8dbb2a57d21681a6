#pragma once
// Curves joined in the kernel: the edges of two curve entities made into one
// B-spline edge, which a kernel curve entity then holds as its control-point
// form, and the test whether such a curve runs on without a kink.
#include "kernel/Body.h"

class EntData;
class zolList;

// One B-spline edge from the curves of the two edges, joined where their
// ends meet within 0.0001, its extra knots removed within 0.001. 1 when
// the joined edge was made.
short JoinSplineEdges(const kern::Ref& first, const kern::Ref& second, kern::BodyPtr& out);
// 1 when the edge's curve has no kink (no inner point where its direction
// jumps); 0 for a kink or an edge the kernel cannot read.
short IsCurveSmooth(const kern::Ref& edge);
// Joins the edges of exactly two curve entities of the list (a curve
// without a bound edge counts when its data make a single edge) into the
// target, a kernel curve, which then becomes a control-point curve over the
// joined edge. With the smoothness check set a joined curve with a kink is
// refused. 1 when the target received the joined edge; 0 (the target
// unchanged, the reason logged) otherwise.
short JoinCurveEntities(zolList* curves, EntData* target, short smoothCheck);
