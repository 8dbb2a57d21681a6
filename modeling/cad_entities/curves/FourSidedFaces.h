#pragma once
// Faces rebuilt over their own four boundary edges, as four-sided patches
// for the exchange writers: covered first, netted through the two pairs of
// opposite edges when the cover gives nothing.
#include <vector>

#include "kernel/Body.h"

class EntData;

namespace FourSidedResult {
constexpr short kFailed = 0;
constexpr short kRebuilt = 1;
// Not one loop of four edges: the face stays as it is.
constexpr short kPassed = 2;
}  // namespace FourSidedResult

// The sheet of the rebuilt face in out (kRebuilt), kPassed, or kFailed when
// neither the cover nor the net gives a face.
short CoverFourEdgeFace(const kern::Ref& face, kern::BodyPtr& out);
// The net of the face's opposite edges e0, e2 and e1, e3 in out; 1 or 0.
short NetFourEdgeFace(const kern::Ref& face, kern::BodyPtr& out);
// One sheet per face of the entity's body, in the body's order: the
// rebuilt face, or a copy of a face passed. 1, or 0 (out empty) at the
// first face that fails; the entity's body is not changed.
short RebuildFourSidedFaces(EntData* entity, std::vector<kern::BodyPtr>& out);

// The face an exchange writer that wants four-sided spline patches reads: a
// cone's or cylinder's face re-covered over its four edges, a sphere's or
// torus's face converted to spline form and then re-covered; any other face
// itself, and so is a face whose rebuild fails. holder keeps what was made
// for the returned face while it is read.
kern::Ref FaceSplineForTrim(const kern::Ref& face, kern::BodyPtr& holder);
