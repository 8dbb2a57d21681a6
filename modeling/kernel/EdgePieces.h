#pragma once
// New edges on the curve of a model edge, between two parameters or two
// points of it.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// A free edge on the model edge's curve from t0 to t1 (forward). Equal end
// positions give a closed edge.
Outcome EdgeOnCurve(const Ref& edge, double t0, double t1, BodyPtr& out);
// A free edge over the whole of the model edge, running its way.
Outcome EdgeCopy(const Ref& edge, BodyPtr& out);
// The same between the curve's points nearest a and b; points closer than
// the kernel's resolution are refused.
Outcome EdgeOnCurveBetweenPoints(const Ref& edge, const Pt& a, const Pt& b, BodyPtr& out);

// A free spline edge through points spaced along the edge from its start to
// its end, bent so that it leaves its start along startTangent and arrives
// at its end along endTangent (only the directions count). Zero tangents
// and closed edges are refused.
Outcome EdgeWithEndTangents(const Ref& edge, const Pt& startTangent, const Pt& endTangent, BodyPtr& out);

}  // namespace kern
