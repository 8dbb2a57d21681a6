#pragma once
// A copy of a shape's topology made of new items that shares its geometry.
#include <TopoDS_Shape.hxx>

namespace kern::detail {

// Every face, edge and vertex of the result is a new item, and an item the
// shape holds at two places (a sweep's far end is its start moved) becomes
// two. Geometry and placements are shared with the shape; meshes are left
// behind.
TopoDS_Shape FreshItems(const TopoDS_Shape& shape);

}  // namespace kern::detail
