#pragma once
// The open boundary of a body.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// Edges that bound fewer than two face sides (a seam bounds its face twice),
// wire edges included, degenerate edges left out; in kernel order.
std::vector<Ref> FreeEdges(Body& body);

}  // namespace kern
