#pragma once
// Turning the geometry of a body into B-splines.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// A copy of the body whose curves and surfaces are all B-splines (rational
// where the originals were conics or quadrics). The copy keeps the placement,
// tag, colour and every attribute of the body, which is left unchanged.
Outcome ConvertToSpline(const Body& body, BodyPtr& out);

}  // namespace kern
