#pragma once
// Plane sections of bodies, and the curves where two bodies meet.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The edges where the plane through the point with the normal cuts the
// body's faces, each as a free edge, in kernel order. None when the plane
// misses the body.
Outcome PlaneSection(const Body& body, const Pt& planePoint, const Pt& planeNormal, std::vector<BodyPtr>& out);

// The edges where the faces (or sheets) of the two bodies meet, each as a
// free edge, pieces that run on from one another joined unless join is
// false (then one piece per pair of faces that meet); none when the bodies
// do not meet.
Outcome BodySection(const Body& a, const Body& b, std::vector<BodyPtr>& out, bool join = true);

}  // namespace kern
