#pragma once
// A bevel round a circular edge whose distance passes the edge's radius.
#include <TopoDS_Shape.hxx>
#include <gp_Circ.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include <utility>
#include <vector>

#include "kernel/Outcome.h"

namespace kern::detail {

// The distance of a bevel's law (edge parameter, distance; rising) at the
// parameter, straight between its points and held beyond them.
double DistanceOnLaw(const std::vector<std::pair<double, double>>& law, double t);

// The bevel's triangle across the circle at the corner point (its legs the
// unit directions into the faces) and where it is taken (parameter middle).
struct AxisBevel {
  gp_Circ circle;
  double first = 0, last = 0, middle = 0;
  gp_Pnt corner;
  gp_Dir intoLeft, intoRight;
};

// The shortest distance at which a leg of the triangle reaches the circle's
// axis; infinite when neither leg runs towards it.
double AxisReach(const AxisBevel& bevel);

// The region of a bevel whose distance (law: circle parameter, distance;
// rising) passes the reach somewhere: the union of its triangles, each cut
// at the axis and both sides turned about it. Built for one distance round
// at least half a turn; fails with NotDone, saying why, where the union
// would pinch the body along the axis (less than half a turn, or a distance
// that changes round a whole circle) and for other changing distances.
Outcome BevelPastAxis(const AxisBevel& bevel, const std::vector<std::pair<double, double>>& law, TopoDS_Shape& out);

// True for BevelPastAxis's refusals: no other construction may take them.
bool RefusedPastAxis(const Outcome& outcome);

}  // namespace kern::detail
