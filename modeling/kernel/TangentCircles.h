#pragma once
// Circles that touch three curves in a plane.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

struct TouchingCircle {
  Pt centre;
  double radius = 0;
  // Where it touches each of the three edges, in their order.
  Pt touch[3];
};

// The circle lying in the plane through planePoint with the unit
// planeNormal that touches the three edges (each projected into the plane),
// found from the points near[i] on or near edge i; of several such circles
// the one whose touching points lie nearest to those points. Fails with
// err::NotDone when there is none.
Outcome CircleTangentToThreeEdges(const Ref edges[3], const Pt& planePoint, const Pt& planeNormal, const Pt near[3],
                                  TouchingCircle& out);

}  // namespace kern
