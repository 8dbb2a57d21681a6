#pragma once
// Measuring bodies and their faces.
#include "kernel/Body.h"
#include "kernel/MassProps.h"
#include "kernel/Outcome.h"

namespace kern {

// Surface area of every face of the body, or of one face, computed to the
// requested relative accuracy (for example 0.001).
Outcome Area(const Body& body, double relativeAccuracy, double& area);
Outcome Area(const Ref& face, double relativeAccuracy, double& area);

}  // namespace kern
