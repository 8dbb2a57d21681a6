#pragma once
// Curves taken from the faces of kernel-backed entities: iso-parameter
// curves and plane sections, as new unlisted curve entities the caller owns.
#include "base/zolList.h"
#include "math/pt3d.h"

class EntData;

// The iso-parameter curve of a face (faceId -1: the first face) at the
// fraction t of the face's parameter box, one curve per piece inside the
// face, appended to out: code +-1 runs along u (v held at t), +-2 along v
// (u held at t). The number of curves made; 0 for any other code.
short FaceIsoCurve(EntData* entity, int faceId, short code, double t, zolList* out);

// The edges where the plane cuts the entity's body, appended to out as
// curves. The number made. The tolerance is the kernel's own.
int SliceEntityByPlane(EntData* entity, const Pt3D& planePoint, const Pt3D& planeNormal, double tolerance,
                       zolList* out);
