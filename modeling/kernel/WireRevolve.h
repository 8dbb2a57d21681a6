#pragma once
// Open sheets turned from wires about an axis.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The sheet the wire's edges sweep turning about the axis by the angle
// (radians; a full turn or more closes the ring), without caps. The wire
// is left as it is; every item of the sheet is new.
Outcome RevolveWireSheet(const Body& wire, const Pt& axisPoint, const Pt& axisDirection, double angleRadians,
                         BodyPtr& out);

}  // namespace kern
