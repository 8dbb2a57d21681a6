#pragma once
// Moving one edge or one vertex of a body by rebuilding the faces around it.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The faces of the body with the edge's or vertex's positions moved by the
// vector, each face a sheet of its own in kernel order: faces touching a
// moved position are made anew from their edges (straight edges meeting the
// element drawn between the new positions, curved ones with both ends moved
// shifted, curved ones with one end moved bent towards it, the rest kept),
// the others are copied. A face on a cylinder, cone, sphere or torus whose
// new edges all lie on one surface of its kind (its own, it moved with the
// element, or the cylinder or cone through its two round edges) is laid onto
// that surface with its seams and poles kept. Any other remade face that is
// no longer flat is blended
// between its edges as a spline patch (three or four sides) or filled as a
// plate within its outer edges and through its holes' edges, the holes cut
// into it (more sides, or holes); either follows the old surface only where
// the edges lead it (a face whose edges were all shifted comes out
// shifted). Every sheet
// keeps the attributes of the face it came from. Sewing the sheets gives the
// moved body.
Outcome MovedElementFaces(const Body& body, const Ref& element, const Pt& vector, std::vector<BodyPtr>& sheets);

}  // namespace kern
