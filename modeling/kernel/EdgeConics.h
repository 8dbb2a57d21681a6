#pragma once
// The conic an edge lies on, read from its curve in model space.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// A circle has ratio 1. The major axis's length is the major radius; the
// normal is the unit axis about which the curve's parameter turns.
struct EllipseForm {
  Pt centre, majorAxis, normal;
  double ratio = 0;
};

// NotDone for an edge whose curve is no circle or ellipse.
Outcome EdgeEllipse(const Ref& edge, EllipseForm& out);

}  // namespace kern
