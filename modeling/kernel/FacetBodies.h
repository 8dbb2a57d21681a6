#pragma once
// Flat sheet bodies of single facets, and whole meshes sewn into one body.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// One planar face bounded by the polygon through 3 or 4 corners, its normal
// following the corner order by the right-hand rule. Corners that are
// collinear, repeated or (with 4) not in one plane are refused.
Outcome PolygonSheet(const std::vector<Pt>& corners, BodyPtr& out);

// Sews the faces of the sheets along their shared sides (within tolerance)
// into one body: a solid when the faces close up, else a sheet. The inputs
// are left as they were.
Outcome SewSheets(const std::vector<const Body*>& sheets, double tolerance, BodyPtr& out);

}  // namespace kern

namespace kern {

// One body holding the faces of all the bodies, unsewn. The inputs are left
// as they were.
Outcome GatherFaces(const std::vector<const Body*>& bodies, BodyPtr& out);

}  // namespace kern

namespace kern {

// The planar face that the closed, flat wire of the body's edges bounds.
Outcome CoverPlanarWire(const Body& wire, BodyPtr& out);

}  // namespace kern

namespace kern {

// A wire body of straight edges through the points in order. Repeated
// neighbouring points are skipped; fewer than two distinct points are
// refused.
Outcome PolylineWire(const std::vector<Pt>& points, BodyPtr& out);

}  // namespace kern
