#pragma once
// Checking one edge or one face of a body for faults.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The faults the edge and face checks tell apart. The numbers are kept
// stable: callers grade the faults by them.
enum class ItemFault : int {
  Irregular = 0,          // vertices, curves and surfaces of the item disagree
  SelfIntersecting = 1,   // a boundary of the face crosses itself or another
  NotClosed = 2,          // a boundary of the face is empty, open or disconnected
  NoGeometry = 3,         // an edge without a curve, a face without a surface
  CoincidentPoints = 4,   // consecutive control points of the edge's spline coincide
  BadDegeneracy = 5,      // an edge of no length not marked degenerate, or the reverse
  NotG1 = 9,              // the edge's curve turns a corner inside its range
  NotC1 = 10,             // the curve's speed jumps inside its range
  BadRange = 11,          // the edge's range does not fit its curves
  NotSameParameter = 12,  // the edge's curves on faces do not follow its curve
};

// The faults found, in the order the checker met them, each once; empty for
// a sound item. The outcome fails only when the item is missing or stale.
Outcome CheckEdge(const Ref& edge, std::vector<ItemFault>& faults);
Outcome CheckFace(const Ref& face, std::vector<ItemFault>& faults);

// The edge of every use of an edge by a face (a coedge) that fails the
// checker there: the edge's own faults count for each of its uses, its curve
// on the face only for that face. Faces in kernel order, uses in the order
// the face's wires list them; an edge with two failing uses is listed twice.
Outcome ProblemCoedges(Body& body, std::vector<Ref>& edges);

}  // namespace kern
