#pragma once
// Operations on chosen faces of a body that leave the rest of it in place:
// tapering, offsetting, moving and removing faces. Each makes a new body with
// the source's attributes carried; the source is never changed.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// Tilts each face by the angle (radians) about its line on the neutral plane
// (point and normal), `pull` being the direction the body is drawn along.
Outcome Taper(const Body& body, const std::vector<Ref>& faces, const Pt& pull, const Pt& neutralPoint,
              const Pt& neutralNormal, double angle, BodyPtr& out);

// Moves each face by its own distance along its normal (outward positive),
// the neighbouring faces following. Needs at least one face and a distance
// other than 0.
struct FaceOffset {
  Ref face;
  double distance = 0;
};
Outcome OffsetFaces(const Body& body, const std::vector<FaceOffset>& faces, BodyPtr& out);

// Moves faces by the vector: each face's surface shifts by it (a plane by
// the vector's part along its normal, a cylinder by its part across the
// axis), the neighbouring faces following. A curved face keeps its seam and
// poles on the moved surface (see ReplaceFace); one that cannot is refused
// with the reason. When no face moves, the result is a copy of the body.
Outcome MoveFaces(const Body& body, const std::vector<Ref>& faces, const Pt& vector, BodyPtr& out);

// The signed distance from the first planar face's plane to the second's,
// along the first's outward normal; refused unless both faces are planar and
// parallel (within the angular resolution).
Outcome PlaneGap(const Ref& face, const Ref& target, double& distance);

// Takes the faces away and lets the neighbouring faces grow over the gap. A
// closed body that would come out open is refused with this text.
inline constexpr const char* kRemovalLeavesOpen = "Removing the faces would leave the body open.";
Outcome RemoveFaces(const Body& body, const std::vector<Ref>& faces, BodyPtr& out);

}  // namespace kern
