#pragma once
// Scaling a body by a different factor along each axis about a centre.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// A new body: the body turned into splines (analytic surfaces cannot take an
// unequal scale) and mapped exactly by x -> c + f (x - c) per axis. Factors
// must be finite and non-zero; the body is left unchanged and attributes are
// carried to the result.
Outcome Warp(const Body& body, const Pt& centre, const Pt& factors, BodyPtr& out);

}  // namespace kern
