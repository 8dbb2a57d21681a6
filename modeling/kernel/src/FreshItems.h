#pragma once
// A copy of a shape's topology made of new items that shares its geometry.
#include <TopTools_DataMapOfShapeShape.hxx>
#include <TopoDS_Shape.hxx>

namespace kern::detail {

// Every face, edge and vertex of the copy is a new item, and an item the
// shape holds at two places (a sweep's far end is its start moved) becomes
// two. Geometry and placements are shared with the shape; meshes are left
// behind. The copy remembers which new item stands for which old one.
class FreshCopy {
 public:
  explicit FreshCopy(const TopoDS_Shape& shape);

  const TopoDS_Shape& Shape() const { return copy_; }
  // The new item standing for an item of the shape, placed and turned as the
  // shape holds it (as an explorer of the shape finds it); null for an item
  // the shape does not hold there.
  TopoDS_Shape Image(const TopoDS_Shape& placed) const;

 private:
  TopoDS_Shape Node(const TopoDS_Shape& item, const TopLoc_Location& outer);

  TopTools_DataMapOfShapeShape made_;
  TopoDS_Shape copy_;
};

TopoDS_Shape FreshItems(const TopoDS_Shape& shape);

}  // namespace kern::detail
