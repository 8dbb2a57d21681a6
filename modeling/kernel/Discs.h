#pragma once
// Flat round faces, the profiles that holes and posts are swept from.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// A body of one circular planar face of the radius about the centre, its
// normal along `normal` (need not be unit; a zero one is refused).
Outcome Disc(const Pt& centre, const Pt& normal, double radius, BodyPtr& out);

}  // namespace kern
