#pragma once
// Faces of a NURBS surface bounded by loops of model-space curves, as files
// of other systems describe their trimmed surfaces: the parameter curves of
// the edges are worked out here.
#include <vector>

#include "kernel/Body.h"
#include "kernel/NurbsCurve.h"
#include "kernel/NurbsSurface.h"
#include "kernel/Outcome.h"

namespace kern {

// A sheet of one face of the surface within the boundary curves, given in
// any order, direction and grouping: they are joined within the tolerance
// into closed wires, the one enclosing the largest area bounds the face and
// the others are its holes. No loops: the whole surface. Bad forms and
// curves that leave a wire open are refused with the reason.
Outcome TrimmedFaceFromNurbs(const NurbsSurface& surface, const std::vector<std::vector<NurbsCurve>>& loops,
                             double tolerance, BodyPtr& out);

}  // namespace kern
