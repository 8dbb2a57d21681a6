#pragma once
// An elliptical blend along a flat curved edge whose distance across the
// face in the edge's plane passes a bend of the edge tighter than itself.
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Dir.hxx>

#include "kernel/Outcome.h"

namespace kern::detail {

// The blend's legs in the frame that runs along the edge: the curve's
// normal in its plane (binormal x tangent) and the plane's normal, with the
// distances along each.
struct BendBlend {
  TopoDS_Edge edge;
  gp_Dir binormal;
  double leftNormal = 0, leftBinormal = 0, rightNormal = 0, rightBinormal = 0;
  double left = 0, right = 0;
  bool convex = true;
};

// The region such a blend takes: the union of its quarter-ellipse sections,
// creased where the sections of two stretches of the edge meet. Made along
// a convex edge that bends all one way, with a leg in the edge's plane
// towards the bend and the other's contact short of the centre of every
// bend; an open edge's blend ends at its whole end sections, as an
// ordinary one does, which must lie clear of the creases. Fails with
// NotDone, saying why, otherwise.
Outcome BlendPastBend(const BendBlend& blend, TopoDS_Shape& out);

}  // namespace kern::detail
