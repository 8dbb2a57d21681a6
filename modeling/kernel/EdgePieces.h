#pragma once
// New edges on the curve of a model edge, between two parameters or two
// points of it.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// A free edge on the model edge's curve from t0 to t1 (forward). Equal end
// positions give a closed edge.
Outcome EdgeOnCurve(const Ref& edge, double t0, double t1, BodyPtr& out);
// The same between the curve's points nearest a and b; points closer than
// the kernel's resolution are refused.
Outcome EdgeOnCurveBetweenPoints(const Ref& edge, const Pt& a, const Pt& b, BodyPtr& out);

}  // namespace kern
