#pragma once
// Faces a boolean left narrower than anything it cuts: where a region's
// side meets a face tangentially, the booleans may find their meeting twice
// a little apart along a stretch of it and keep the strip between as a face
// of its own, while the faces either side end on the two curves.
#include <TopoDS_Shape.hxx>

namespace kern::detail {

// Whether after holds a face narrower on average (twice its area over its
// edges' length) than width that before holds neither itself nor a copy of
// (a face on the same kind of surface with the same area and box: a body's
// faces are copied before it is cut).
bool HasNewNarrowFace(const TopoDS_Shape& before, const TopoDS_Shape& after, double width);

}  // namespace kern::detail
