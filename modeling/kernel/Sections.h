#pragma once
// Plane sections of bodies.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The edges where the plane through the point with the normal cuts the
// body's faces, each as a free edge, in kernel order. None when the plane
// misses the body.
Outcome PlaneSection(const Body& body, const Pt& planePoint, const Pt& planeNormal, std::vector<BodyPtr>& out);

}  // namespace kern
