#pragma once
// Refinement lookups for a face already in hand, without resolving a
// reference to it again.
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include "kernel/Refinement.h"
#include "kernel/src/BodyData.h"

namespace kern::detail {

// The refinement attached to the face itself; null when none.
RefinementPtr FaceRefinement(const RefinementLinks& links, const TopoDS_Shape& face);
// True for a face on neither a plane, cylinder, cone, sphere nor torus.
bool IsFreeFormSurface(const TopoDS_Face& face);

}  // namespace kern::detail
