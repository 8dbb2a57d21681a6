#pragma once
// The fill of a fin fillet where the solid's face or the sheet is curved
// but the two keep one cross-section along a line or round an axis.
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include "kernel/Outcome.h"
#include "kernel/Types.h"

namespace kern::detail {

// The corner between the solid's face and the sheet standing on it, on the
// side the ball rolls on (the help point's, else the normals'), filled up
// to the round as an exact solid: the cross-section (bounded by the two
// faces' lines of the section and the ball's arc) swept along the line both
// faces run along (planes and cylinders with one direction) or turned about
// the axis both faces are turned about (planes across it, cylinders, cones,
// spheres and tori on it). `cut` is the block that cuts the sheet back from
// below the foot to where the round leaves it. Fails, saying why, for other
// faces, where no ball touches both or the sheet does not stand on the face
// along the round.
// CurvedFinFill's refusal of faces that keep no such section.
extern const char* const kNoOneSection;

Outcome CurvedFinFill(const TopoDS_Face& onSolid, const TopoDS_Face& onSheet, double radius, const Pt* help,
                      TopoDS_Shape& fill, TopoDS_Shape& cut);

}  // namespace kern::detail
