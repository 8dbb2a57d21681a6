#pragma once
// Moving the seam of a face closed round along a closed edge of it.
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include "kernel/src/BodyData.h"

namespace kern::detail {

// The parameter of the closed edge where it bends least (its curvature
// sampled along it), where a seam is farthest from its tightest bends.
double LoosestBend(const TopoDS_Edge& edge);

// The radius of the edge's bend at its vertex; infinite where it runs
// straight there.
double BendAtVertex(const TopoDS_Edge& edge);

// Moves the seam of the face beside the closed edge that is closed round
// (a band on a surface periodic along the edge, between the edge and a
// closed edge or a point across, either a curve running round the band
// that need not keep to one place across) to the edge's point at the
// parameter: the band is made again on its surface between the same bounds
// across, its closed edges start at the new seam, and the faces beyond them
// take the new edges; the attributes are carried. The shape stays the same point
// set: false, the body untouched, for any other face, where another edge
// meets the old seam's ends, or where the moved body does not check clean,
// closed and of the same volume.
bool MoveSeam(BodyData& body, const TopoDS_Edge& edge, double parameter);

// Whether the face beside the closed edge is such a band whose parameters
// round it start elsewhere than its surface's own start (a projection onto
// the surface gives them from there).
bool SeamOffSurfaceStart(const TopoDS_Face& face, const TopoDS_Edge& edge);

// Moves the seam of such a band (as MoveSeam) to where its surface starts,
// the band's parameters then running from there; false, the body
// untouched, where there is no such band or the seam cannot move.
bool MoveSeamToSurfaceStart(BodyData& body, const TopoDS_Edge& edge);

}  // namespace kern::detail
