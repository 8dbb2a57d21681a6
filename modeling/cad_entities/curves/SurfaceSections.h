#pragma once
// Curves taken from kernel-backed entities: iso-parameter curves of faces,
// plane sections, and the crossing of the sheets two curves sweep, as new
// unlisted curve entities the caller owns.
#include "base/zolList.h"
#include "math/pt3d.h"

class EntData;

// The iso-parameter curve of a face (faceId -1: the first face) at the
// fraction t of the face's parameter box, one curve per piece inside the
// face, at display level 2, appended to out: code +-1 runs along u (v held
// at t), +-2 along v (u held at t). 1 when the kernel made the iso line
// (it may have no piece inside the face); 0 for any other code, a missing
// face or a kernel failure.
short FaceIsoCurves(EntData* entity, int faceId, short code, double t, zolList* out);

// The edges where the plane cuts the entity's body, appended to out as
// curves. The number made. The tolerance is the kernel's own.
int SliceEntityByPlane(EntData* entity, const Pt3D& planePoint, const Pt3D& planeNormal, double tolerance,
                       zolList* out);

// The curve where the sheet swept by the first curve along the first
// vector meets the sheet swept by the second along the second vector, at the
// first curve's display level, in *out (the first piece when they meet in
// several). The tolerance is the kernel's own. 1 when a curve was made.
short SliceSweptCurves(EntData* first, EntData* second, Pt3D firstVector, Pt3D secondVector, double tolerance,
                       EntData** out);
