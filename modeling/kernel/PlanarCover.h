#pragma once
// Planar sheets covering loose edges.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The edges of the bodies, joined into closed wires wherever their ends
// meet, covered by planar faces (a loop inside another becomes its hole).
// NotDone when the edges close no flat loop.
Outcome CoverPlanarEdges(const std::vector<const Body*>& pieces, BodyPtr& out);

}  // namespace kern
