#pragma once
// Giving one face of a body the surface of another face, planar or curved.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The face takes the target face's surface, extended past its boundary; each
// neighbour keeps its own surface and meets the new one along the curve the
// two surfaces cut, and each corner of the face moves to where the new
// surface meets the edges leaving the face there (or, with none, where the
// neighbours at it meet the new surface). A face with a seam or a pole keeps
// them: a new surface turned about an axis (a cylinder's, a cone's, a
// sphere's, a torus's or any surface of revolution) is laid with its seams
// and poles on the old ones and the face keeps its parameters; on another
// surface closed round (an extrusion of a closed curve, a closed spline) the
// seam moves to that surface's own. A pole goes to a sphere's pole, a cone's
// apex or where a surface of revolution's curve meets its axis, on the
// face's side; a torus face closed round its tube takes only a torus. A face
// without them that the new surface lays round its axis (a ring, or a disc
// about a cone's apex or a sphere's pole) gets a seam through one of its
// corners, and where the seam crosses the other loop of a ring between its
// corners, a corner there (on the neighbour's edge too); at an apex or pole
// the point edge closes it. The target may belong to another body. Face and
// edge attributes are carried. Refused, with the reason, when a neighbour
// does not reach the new surface, when the face would turn inside out, or
// when the body would be left open (a seam on a surface not closed round, a
// pole on one with no pole or apex on the face's side).
Outcome ReplaceFace(const Body& body, const Ref& face, const Ref& target, BodyPtr& out);

}  // namespace kern
