#pragma once
// How two curves meet: the points where two edges cross or touch, and how
// an edge lies against another item (apart, meeting it at points, sharing a
// stretch with it, or lying on it all along).
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The points where the two edges come within the tolerance of each other,
// each given once (the middle of the two curves' points there). Edges that
// share a stretch give the ends of the stretch.
Outcome IntersectCurves(const Ref& a, const Ref& b, double tolerance, std::vector<Pt>& out);

// The points where the edge crosses the plane through the point with the
// normal, in order along the edge; an edge lying in the plane gives none.
Outcome EdgePlaneHits(const Ref& edge, const Pt& planePoint, const Pt& planeNormal, std::vector<Pt>& out);

// The points where the edge crosses or touches a face of the body, in order
// along the edge, at most `room` of them (the rest are left out).
Outcome EdgeFaceIntersect(const Ref& edge, const Body& body, int room, std::vector<Pt>& out);

// How an edge lies against another item, by the share of points along the
// edge that lie on the item.
enum class EdgeContact {
  Apart = 0,     // nowhere within the tolerance
  Points = 1,    // meets it at isolated points
  Stretch = 2,   // a stretch of the edge lies on it
  Within = 3,    // the whole edge lies on it
};

struct EdgeRelationRecord {
  EdgeContact contact = EdgeContact::Apart;
  // The samples taken along the edge and how many of them lie on the item.
  int samples = 0;
  int samplesOn = 0;
  // The smallest distance between the two.
  double distance = 0;
};

// Relates the edge to every edge and face of the other body. Where the
// other body is a single edge, the edge's own stretch lying on it also
// counts when only the other's points lie on this edge (a short edge on a
// long one).
Outcome EdgeRelation(const Ref& edge, const Body& other, double tolerance, EdgeRelationRecord& out);

}  // namespace kern
