#pragma once
// Faces covered again over their own four edges.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// A sheet of one face spanning the boundary of the face when it is one loop
// of four edges (fourSided true): the planar face they bound when they lie
// in a plane, else the spline patch blended between them (a collapsed edge,
// as at a sphere's pole, leaves a three-sided patch). The face and its body
// are not changed. For any other face fourSided is false and nothing is
// made; NotDone when the edges cannot be covered.
Outcome CoverFourSidedFace(const Ref& face, bool& fourSided, BodyPtr& out);

// Free copies of the four edges of such a face, in loop order (e0 .. e3);
// none for any other face.
Outcome FourSidedEdges(const Ref& face, std::vector<BodyPtr>& out);

}  // namespace kern
