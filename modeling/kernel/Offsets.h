#pragma once
// Walled bodies: a solid hollowed out, a sheet given a thickness and a body
// grown or shrunk by a distance. Ids, colours and sides are carried: the
// faces and edges the result keeps, or moves by the offset, keep theirs; the
// walls and caps made anew get none. The user's interrupt ends each with
// err::Interrupted. With the "lop_repair_self_int" option set the offsets
// intersect every pair of offset faces, which mends some self-intersections
// at the cost of time.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// A face of the body hollowed with its own offset.
struct ShellFaceOffset {
  Ref face;
  double offset = 0;
};

// The solid's faces offset by `offset` (negative: the wall lies inside the
// original surface, positive: outside) and joined to them into a wall; the
// open faces are left out, so the hollow opens there. Without open faces the
// hollow is a closed void inside the solid. A face of `faceOffsets` takes its
// own offset, which must have the sign of `offset`. With open faces and one
// thickness a wall the checker refuses is made again with the offsets
// intersected, then a hair thinner and thicker (ten resolutions); a face
// that meets an open face smoothly, so that no wall can end there, fails
// the hollow as its culprit.
Outcome Hollow(const Body& body, const std::vector<Ref>& openFaces, double offset,
               const std::vector<ShellFaceOffset>& faceOffsets, BodyPtr& out);

// The sheet (its faces) thickened into a solid: along the faces' normals for
// a positive thickness, against them for a negative one, or by the thickness
// to both sides.
Outcome ThickenSheet(const Body& sheet, double thickness, bool bothSides, BodyPtr& out);

// The solid grown (positive distance) or shrunk (negative) by the distance,
// the convex edges and corners rounded.
Outcome OffsetBody(const Body& body, double distance, BodyPtr& out);

// The open sheet swept by the wire's edges moved along the vector, without
// caps.
Outcome SweepWireSheet(const Body& wire, const Pt& vector, BodyPtr& out);

// The same sheet with its walls leaning by the draft angle (radians, away
// from the vector); a draft of 0 is the plain sweep. Drafts of a right
// angle or more are refused.
Outcome SweepWireSheetDrafted(const Body& wire, const Pt& vector, double draftRadians, BodyPtr& out);

}  // namespace kern
