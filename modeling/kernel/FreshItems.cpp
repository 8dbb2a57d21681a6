#include "kernel/src/FreshItems.h"

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopTools_DataMapOfShapeShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>

namespace kern::detail {

namespace {

class Copier {
 public:
  TopoDS_Shape Copy(const TopoDS_Shape& shape) { return Node(shape, TopLoc_Location()); }

 private:
  // The copy of the item as its parent holds it, placed at `outer` by the
  // items above; one new item per item and place.
  TopoDS_Shape Node(const TopoDS_Shape& item, const TopLoc_Location& outer) {
    const TopLoc_Location placed = outer * item.Location();
    const TopoDS_Shape key = item.Located(placed);
    TopoDS_Shape made;
    if (const TopoDS_Shape* done = made_.Seek(key)) {
      made = *done;
    } else {
      made = item.EmptyCopied().Located(TopLoc_Location()).Oriented(TopAbs_FORWARD);
      made.Closed(item.Closed());
      made.Orientable(item.Orientable());
      made.Infinite(item.Infinite());
      made.Convex(item.Convex());
      if (item.ShapeType() == TopAbs_FACE)
        builder_.NaturalRestriction(TopoDS::Face(made), BRep_Tool::NaturalRestriction(TopoDS::Face(item)));
      for (TopoDS_Iterator it(item, Standard_False, Standard_False); it.More(); it.Next())
        builder_.Add(made, Node(it.Value(), placed));
      made_.Bind(key, made);
    }
    TopoDS_Shape node = item;
    node.TShape(made.TShape());
    return node;
  }

  BRep_Builder builder_;
  TopTools_DataMapOfShapeShape made_;
};

}  // namespace

TopoDS_Shape FreshItems(const TopoDS_Shape& shape) {
  if (shape.IsNull()) return shape;
  return Copier().Copy(shape);
}

}  // namespace kern::detail
