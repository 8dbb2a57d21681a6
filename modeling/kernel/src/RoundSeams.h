#pragma once
// Closing a face whose loops run a whole turn round a surface closed in u.
#include <TopoDS_Face.hxx>

namespace kern::detail {

// The face, laid on a surface closed round its axis (a cylinder, a cone, a
// sphere or a torus), with loops that close in space but run a whole turn
// round the surface's u, made whole again: two such loops (a ring) are
// joined by the seam, one loop is joined by the seam to the apex or pole on
// the face's side of it. Each turning loop must have a corner on the seam.
// The face's closed loops are kept. Null when the face cannot be closed
// that way (a loop turning round a cylinder with no second loop or a pole
// on its side, so that the face would have no end).
TopoDS_Face CloseRoundFace(const TopoDS_Face& made, double tolerance);

}  // namespace kern::detail
