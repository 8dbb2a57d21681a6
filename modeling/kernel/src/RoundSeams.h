#pragma once
// Closing a face whose loops run a whole turn round a surface closed in u.
#include <Geom_Surface.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include <optional>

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

// Whether the surface is closed round an axis with u its angle: an
// elementary surface closed in u or a surface of revolution.
bool IsRound(const Handle(Geom_Surface)& surface);

// The v of the apex or pole past v (above when `above`) on a sphere, a cone
// or a surface of revolution whose turned curve meets its axis there.
std::optional<double> PoleBeyond(const Handle(Geom_Surface)& surface, double v, bool above);

// Such a surface turned about its axis so that the point at u comes to u = 0
// (any other surface as it is).
Handle(Geom_Surface) TurnedRound(const Handle(Geom_Surface)& surface, double u);

// For a ring on such a surface one of whose loops has no corner on the seam
// u = 0: the edge of that loop the seam crosses, and the two pieces it
// splits into there (sharing a new corner, each keeping the edge's curves).
// False when there is nothing to split.
bool SeamSplit(const TopoDS_Face& made, double tolerance, TopoDS_Edge& edge, TopoDS_Edge& first,
               TopoDS_Edge& second);

}  // namespace kern::detail
