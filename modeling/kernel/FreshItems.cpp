#include "kernel/src/FreshItems.h"

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>

namespace kern::detail {

FreshCopy::FreshCopy(const TopoDS_Shape& shape) {
  if (!shape.IsNull()) copy_ = Node(shape, TopLoc_Location());
}

TopoDS_Shape FreshCopy::Image(const TopoDS_Shape& placed) const {
  const TopoDS_Shape* made = placed.IsNull() ? nullptr : made_.Seek(placed);
  if (!made) return {};
  TopoDS_Shape image = placed;
  image.TShape(made->TShape());
  return image;
}

// The copy of the item as its parent holds it, placed at `outer` by the
// items above; one new item per item and place.
TopoDS_Shape FreshCopy::Node(const TopoDS_Shape& item, const TopLoc_Location& outer) {
  const TopLoc_Location placed = item.Location().IsIdentity() ? outer : outer * item.Location();
  const TopoDS_Shape key = item.Located(placed);
  TopoDS_Shape made;
  if (const TopoDS_Shape* done = made_.Seek(key)) {
    made = *done;
  } else {
    BRep_Builder builder;
    made = item.EmptyCopied().Located(TopLoc_Location()).Oriented(TopAbs_FORWARD);
    made.Closed(item.Closed());
    made.Orientable(item.Orientable());
    made.Infinite(item.Infinite());
    made.Convex(item.Convex());
    if (item.ShapeType() == TopAbs_FACE)
      builder.NaturalRestriction(TopoDS::Face(made), BRep_Tool::NaturalRestriction(TopoDS::Face(item)));
    for (TopoDS_Iterator it(item, Standard_False, Standard_False); it.More(); it.Next())
      builder.Add(made, Node(it.Value(), placed));
    made_.Bind(key, made);
  }
  TopoDS_Shape node = item;
  node.TShape(made.TShape());
  return node;
}

TopoDS_Shape FreshItems(const TopoDS_Shape& shape) { return FreshCopy(shape).Shape(); }

}  // namespace kern::detail
