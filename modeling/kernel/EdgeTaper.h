#pragma once
// Tapering the faces on either side of a line of edges, each about its edge.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// One face to tilt about one of its edges by an angle in radians. A positive
// angle turns the face away from `direction` on the side the face lies
// towards, so that with positive angles both sides of a parting line narrow
// as they leave it.
struct EdgeTaperFace {
  Ref face;
  Ref edge;
  double angle = 0;
};

// Tilts every face about the plane through its edge's middle at right
// angles to the direction; faces named twice take the first entry. Angles of
// 0 are skipped; all 0 gives a copy. The body is unchanged.
Outcome EdgeTaper(const Body& body, const std::vector<EdgeTaperFace>& faces, const Pt& direction, BodyPtr& out);

// The point of the face at the middle of its parameter box, and where it
// lies along the direction (its scalar projection through the origin).
Outcome FaceSideAlong(const Ref& face, const Pt& direction, double& along);

}  // namespace kern
