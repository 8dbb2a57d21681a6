#pragma once
// The modelling library's own knot insertion and degree elevation of
// B-spline curves and surfaces, as plain values: the reference that the
// program's NURBS editing code is tested and measured against.
#include <vector>

#include "kernel/NurbsCurve.h"
#include "kernel/Outcome.h"

namespace kern {

struct NurbsNet {
  int uDegree = 0, vDegree = 0;
  bool rational = false;
  int uCount = 0, vCount = 0;
  // Row by row: pole (i, j) of u index i and v index j is entry i * vCount + j.
  std::vector<Pt> poles;
  // One per pole (all 1 unless rational).
  std::vector<double> weights;
  // Full knot vectors: count + degree + 1 values each.
  std::vector<double> uKnots, vKnots;
};

// The curve with t inserted once.
Outcome ReferenceInsertKnot(const NurbsCurve& curve, double t, NurbsCurve& out);
// The net with t inserted once in direction 0 (u) or 1 (v).
Outcome ReferenceInsertNetKnot(const NurbsNet& net, int direction, double t, NurbsNet& out);
// The net with direction 0 (u) or 1 (v) raised by one degree.
Outcome ReferenceElevateNet(const NurbsNet& net, int direction, NurbsNet& out);

}  // namespace kern
