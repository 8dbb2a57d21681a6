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
#include <gp_Pnt.hxx>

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

// At each end of the straight convex edge from start to end whose one other
// face there is a plane sloping away from the edge over the region's
// section (a chamfer or a draft the edge runs into), how far the region
// swept from section (the blend's section at start) must run on for its end
// to lie past that plane: the material under the plane beyond the end is
// the blend's too, as a round's face runs on to meet the plane. Only where
// the body within that run-on is exactly what lies behind the plane, so
// that nothing else of it is taken; elsewhere 0, the region ending flush.
EndRunOn RunOnPastSlopedEnds(const TopoDS_Shape& body, const TopoDS_Edge& edge, const TopoDS_Face& left,
                             const TopoDS_Face& right, const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces,
                             const TopoDS_Face& section, const gp_Pnt& start, const gp_Pnt& end);

}  // namespace kern::detail
