#include "kernel/src/FreshItems.h"

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>

#include <vector>

namespace kern::detail {

FreshCopy::FreshCopy(const TopoDS_Shape& shape, Renew renew) : renew_(renew) {
  if (!shape.IsNull()) copy_ = Node(shape, TopLoc_Location());
}

const TopoDS_Shape* FreshCopy::Made(const TopoDS_Shape& item, const TopLoc_Location& placed) const {
  if (placed.IsIdentity()) {
    const auto found = unmoved_.find(item.TShape().get());
    return found == unmoved_.end() ? nullptr : &found->second;
  }
  return moved_.Seek(item.Located(placed));
}

TopoDS_Shape FreshCopy::Image(const TopoDS_Shape& placed) const {
  const TopoDS_Shape* made = placed.IsNull() ? nullptr : Made(placed, placed.Location());
  if (!made) return {};
  TopoDS_Shape image = placed;
  image.TShape(made->TShape());
  return image;
}

// A new item standing for the item at `placed`, holding the copies of its
// items.
TopoDS_Shape FreshCopy::Renewed(const TopoDS_Shape& item, const TopLoc_Location& placed) {
  BRep_Builder builder;
  TopoDS_Shape made = item.EmptyCopied().Located(TopLoc_Location()).Oriented(TopAbs_FORWARD);
  made.Closed(item.Closed());
  made.Orientable(item.Orientable());
  made.Infinite(item.Infinite());
  made.Convex(item.Convex());
  if (item.ShapeType() == TopAbs_FACE)
    builder.NaturalRestriction(TopoDS::Face(made), BRep_Tool::NaturalRestriction(TopoDS::Face(item)));
  for (TopoDS_Iterator it(item, Standard_False, Standard_False); it.More(); it.Next())
    builder.Add(made, Node(it.Value(), placed));
  return made;
}

// The item itself, holding the new items in place of those renewed below
// it, in their order.
TopoDS_Shape FreshCopy::Kept(const TopoDS_Shape& item, const TopLoc_Location& placed) {
  TopoDS_Shape holder = item.Located(TopLoc_Location()).Oriented(TopAbs_FORWARD);
  bool renewed = false;
  for (TopoDS_Iterator it(item, Standard_False, Standard_False); it.More(); it.Next())
    renewed = Node(it.Value(), placed).TShape() != it.Value().TShape() || renewed;
  if (!renewed) return holder;
  std::vector<TopoDS_Shape> parts;
  for (TopoDS_Iterator it(item, Standard_False, Standard_False); it.More(); it.Next()) parts.push_back(it.Value());
  const bool free = holder.Free();
  holder.Free(Standard_True);
  BRep_Builder builder;
  // Each part is the first left when it is removed.
  for (const TopoDS_Shape& part : parts) builder.Remove(holder, part);
  for (const TopoDS_Shape& part : parts) builder.Add(holder, Node(part, placed));
  holder.Free(free);
  return holder;
}

// The copy of the item as its parent holds it, placed at `outer` by the
// items above; one item per item and place.
TopoDS_Shape FreshCopy::Node(const TopoDS_Shape& item, const TopLoc_Location& outer) {
  const TopLoc_Location placed = item.Location().IsIdentity() ? outer : outer * item.Location();
  TopoDS_Shape made;
  if (const TopoDS_Shape* done = Made(item, placed)) {
    made = *done;
  } else if (placed.IsIdentity()) {
    made = renew_ == Renew::Moved ? Kept(item, placed) : Renewed(item, placed);
    unmoved_.emplace(item.TShape().get(), made);
  } else {
    made = Renewed(item, placed);
    moved_.Bind(item.Located(placed), made);
  }
  TopoDS_Shape node = item;
  node.TShape(made.TShape());
  return node;
}

TopoDS_Shape FreshItems(const TopoDS_Shape& shape) { return FreshCopy(shape).Shape(); }

}  // namespace kern::detail
