#pragma once
// How far a region swept along an open edge may run on past the edge's
// ends. Its end sections lie in the planes across the edge there; where the
// body ends in that plane too, the region's end face lies in the body's, its
// arcs meeting the face's edges tangentially at the contacts, and the
// booleans may leave a sliver there.
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

namespace kern::detail {

struct EndRunOn {
  double start = 0, end = 0;  // past the edge's first and last parameter
};

// At each end of the open edge between left and right whose one other face
// there is a plane across the edge facing away from it, with all of the
// body behind that plane: length (nothing beyond the plane is material);
// elsewhere 0, the region ending flush.
EndRunOn RunOnPastEnds(const TopoDS_Shape& body, const TopoDS_Edge& edge, const TopoDS_Face& left,
                       const TopoDS_Face& right, const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces,
                       double length);

}  // namespace kern::detail
