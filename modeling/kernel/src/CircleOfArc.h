#pragma once
// An arc held as a B-spline that is a circle, seen as the circle it is.
#include <TopoDS_Edge.hxx>

namespace kern::detail {

// For an edge whose curve is one span of a rational quadratic whose weights
// and legs make it a circular arc (a round's section, or an elliptical
// blend's of equal distances, cut square by a plane is held so): an edge on
// that circle through the same ends, in the same sense, its parameter the
// angle from the start. Null for any other edge.
TopoDS_Edge CircleOfArc(const TopoDS_Edge& edge);

}  // namespace kern::detail
