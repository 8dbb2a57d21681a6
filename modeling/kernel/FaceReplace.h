#pragma once
// Giving one face of a body the surface of another face, planar or curved.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The face takes the target face's surface, extended past its boundary; each
// neighbour keeps its own surface and meets the new one along the curve the
// two surfaces cut, and each corner of the face moves to where the new
// surface meets the two neighbours there. The target may belong to another
// body. Face and edge attributes are carried. Refused, with the reason, when
// a neighbour does not reach the new surface, when the face would turn inside
// out, or when the face has a seam, a pole or a corner where more than two
// neighbours meet it.
Outcome ReplaceFace(const Body& body, const Ref& face, const Ref& target, BodyPtr& out);

}  // namespace kern
