#pragma once
// Draft sheets: a ruled wall standing on a face along an edge or a curve.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The sheet swept by a ruling of the length that leaves every point of the
// edge along the face's normal there, tilted by the angle (degrees, 0 keeps
// it upright) about the edge's tangent: away from the face when the edge is
// one of its boundary edges, else to the right of the edge seen from the
// normal. With other side the ruling leaves against the normal. The edge
// may belong to another body (a curve lying on the face); each of its points
// takes the normal of the face's point nearest to it. A length of zero, an
// angle of 90 degrees or more either way, or an edge of no length are
// refused.
Outcome DraftSheet(const Ref& edge, const Ref& face, double length, double angleDegrees, bool otherSide, BodyPtr& out);

}  // namespace kern
