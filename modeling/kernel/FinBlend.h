#pragma once
// The fillet between a face of a solid and a sheet standing on it as a fin.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// A new body: the corner between the solid's face and the sheet's face, on
// the side of the help point (without one, on the side the sheet's normal
// points to), filled up to the round a ball of the radius makes rolling
// along their foot, so that the solid grows by it and stays closed; the
// sheet loses its part in the solid and the part from its foot up to where
// the round leaves it, and stands on as a fin of the same body beside the
// solid. The round is exact: between flat faces a piece of a cylinder; where
// a face is curved but both keep one cross-section along a line (planes and
// cylinders of one direction) or round an axis (planes across it, cylinders,
// cones, spheres and tori about it), the section swept along the line or
// turned about the axis, part or all the way round. Faces that keep no such
// section (a fin leaning across a cylinder's axis) take a round fitted
// through the ball's arcs, sewn to the solid's face and the sheet cut back
// to it and closed at the planes of its end arcs (within 1e-7 of the body's
// volume); the faces cut back keep their ids and colours. Fails with NotDone where
// the faces do not meet, the help point lies inside the solid, the sheet
// does not stand on the face along the whole round or the sewn round does
// not close; the bodies are unchanged.
Outcome BlendSolidWithSheet(const Ref& solidFace, const Ref& sheetFace, double radius, const Pt* help, BodyPtr& out);

}  // namespace kern
