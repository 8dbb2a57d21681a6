#pragma once
// Faces covered again over their own four edges.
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

}  // namespace kern
