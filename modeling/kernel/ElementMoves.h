#pragma once
// Moving one edge or one vertex of a body by rebuilding the faces around it.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The faces of the body with the edge's or vertex's positions moved by the
// vector, each face a sheet of its own in kernel order: faces touching a
// moved position are made anew from their edges (straight edges meeting the
// element drawn between the new positions, the rest kept), the others are
// copied. Every sheet keeps the attributes of the face it came from. Refused
// when a curved edge meets the element or a remade face would not be flat.
// Sewing the sheets gives the moved body.
Outcome MovedElementFaces(const Body& body, const Ref& element, const Pt& vector, std::vector<BodyPtr>& sheets);

}  // namespace kern
