#pragma once
// Whether a boolean at a resolution merged points farther apart than it
// should: the booleans widen a vertex's tolerance to hold the points they
// merge, so one far wider than the resolution (and than any of the body's
// before) marks an edge swallowed whole, its faces' wires closed over its
// gap. The checker passes such a body, and its volume is wrong (a level
// bevel's region cut from the tests' oval lost a face's edge 7.9e-3 long
// into a vertex of tolerance 3.9e-3 at a resolution of 1e-4, and the body
// was measured as taking 4.1e-4 of the bevel too much).
#include <TopoDS_Shape.hxx>

namespace kern::detail {

bool MergedPastResolution(const TopoDS_Shape& before, const TopoDS_Shape& after, double resolution);

}  // namespace kern::detail
