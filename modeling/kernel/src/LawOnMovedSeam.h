#pragma once
// A bevel's law round a closed edge carried to the same edge started again
// elsewhere (its seam moved).
#include <TopoDS_Edge.hxx>

#include <optional>
#include <vector>

#include "kernel/EllipticalBlend.h"

namespace kern::detail {

// The law (rising fractions from 0 to 1 along the old edge's own direction)
// with each point at the same place on the moved edge, the distances where
// the moved edge now starts added at both its ends: the same distances at
// the same points, straight between them as before. Nothing where the moved
// edge does not run on the old one's curve with its parameters from its new
// start round (as a moved seam leaves it).
std::optional<std::vector<BevelAt>> LawOnMovedSeam(const TopoDS_Edge& old, const TopoDS_Edge& moved,
                                                   const std::vector<BevelAt>& law);

}  // namespace kern::detail
