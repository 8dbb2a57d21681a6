#pragma once
// Thin walls: the curves of a wire swept along a vector into a sheet, and
// the sheet thickened into a solid wall.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// Which side of the swept sheet the wall takes.
enum class WallSide { Both = 1, One = 2, Other = 3 };

// The wire's edges swept along the vector, the sheet thickened by the
// thickness on the side (half to each for Both). BadArgument for a wire
// without edges, a zero vector or a thickness that is not above 0.
Outcome ThinWall(const Body& wire, const Pt& vector, double thickness, WallSide side, BodyPtr& out);

}  // namespace kern
