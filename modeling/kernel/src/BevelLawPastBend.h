#pragma once
// Whether a bevel whose distance changes along its edge may be swept past a
// bend of the edge in creased stretches.
#include <utility>
#include <vector>

#include "kernel/src/CreasedSweep.h"

namespace kern::detail {

// True when the distance (law: edge parameter, distance; rising) keeps one
// value through each crease of the sweep whose whole sections are cut at
// free, so that the two halves' cut sections coincide, and when what a
// creased triangle has beyond its cut lies within the triangle of its
// nearest point of the edge (which a neighbour of smaller distance need not
// reach): then the cut triangles' union is the triangles' union.
bool LawHoldsThroughCreases(const CreaseSweep& sweep, const std::vector<std::pair<double, double>>& law, double free);

}  // namespace kern::detail
