#pragma once
// The fill of an elliptical blend along a flat curved concave edge whose
// distance across the face in the edge's plane passes a bend of the edge
// tighter than itself.
#include <TopoDS_Shape.hxx>

#include "kernel/Outcome.h"
#include "kernel/src/BlendPastBend.h"

namespace kern::detail {

// The region such a blend adds, and more: the union of its sections, each
// between the quarter ellipse and the corner closed round the corner
// through the material (so that no side lies on a face of the body),
// creased where the sections of two stretches of the edge meet. What lies
// outside the body at the corner is the fill. Made along a concave edge
// that bends all one way, with a leg in the edge's plane towards the bend
// and the other leaning no nearer the bend than square to it; an open
// edge's fill ends at its whole end sections, which must lie clear of the
// creases. Fails with NotDone, saying why, otherwise.
Outcome BlendFillPastBend(const BendBlend& blend, TopoDS_Shape& out);

}  // namespace kern::detail
