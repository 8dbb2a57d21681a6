#pragma once
// A copy of a shape's topology made of new items that shares its geometry.
#include <TopTools_DataMapOfShapeShape.hxx>
#include <TopoDS_Shape.hxx>

#include <unordered_map>

namespace kern::detail {

// Every face, edge and vertex of the copy is a new item, and an item the
// shape holds at two places (a sweep's far end is its start moved) becomes
// two. Geometry and placements are shared with the shape; meshes are left
// behind. The copy remembers which new item stands for which old one.
class FreshCopy {
 public:
  enum class Renew {
    All,
    // Only items held moved are new: the rest of the shape is kept, and
    // the items holding moved ones are given the new ones in their place.
    // For a shape nothing else holds, such as a sweep of a fresh copy, whose
    // far end is its start moved.
    Moved,
  };

  explicit FreshCopy(const TopoDS_Shape& shape, Renew renew = Renew::All);

  const TopoDS_Shape& Shape() const { return copy_; }
  // The item standing for an item of the shape, placed and turned as the
  // shape holds it (as an explorer of the shape finds it); null for an item
  // the shape does not hold there.
  TopoDS_Shape Image(const TopoDS_Shape& placed) const;

 private:
  TopoDS_Shape Node(const TopoDS_Shape& item, const TopLoc_Location& outer);
  TopoDS_Shape Renewed(const TopoDS_Shape& item, const TopLoc_Location& placed);
  TopoDS_Shape Kept(const TopoDS_Shape& item, const TopLoc_Location& placed);
  const TopoDS_Shape* Made(const TopoDS_Shape& item, const TopLoc_Location& placed) const;

  Renew renew_;
  // Most items sit unmoved: those are found by their item alone, the rest
  // by item and place.
  std::unordered_map<const TopoDS_TShape*, TopoDS_Shape> unmoved_;
  TopTools_DataMapOfShapeShape moved_;
  TopoDS_Shape copy_;
};

TopoDS_Shape FreshItems(const TopoDS_Shape& shape);

}  // namespace kern::detail
