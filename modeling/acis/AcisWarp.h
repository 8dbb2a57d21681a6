#pragma once
// Warping bodies: a different scale along each axis about a centre.
#include "kernel/Body.h"
#include "math/pt3d.h"

// A new body: the body turned into splines and scaled by the factors (x, y,
// z) about the centre, exactly, whatever the size of a factor. The body is
// left as it is. 1 with the new body in `out`; 0 on failure, reported once
// naming no entity.
short StretchAcisBody(const kern::Body* body, kern::BodyPtr& out, Pt3D centre, Pt3D factors);
