/*
 * Moves the attributes held per face, edge and vertex from input bodies onto a result body when
 * its shape changes. CarryAttributes does the transfer, matching items by identity first and then
 * through the modelling history. SetShapeCarried wraps it for a body whose own shape is swapped,
 * and ReplaceFaceCarried builds the new shape and its history before calling SetShapeCarried.
 */
#include "kernel/src/Carry.h"

#include <BRepLib.hxx>
#include <BRepTools_ReShape.hxx>
#include <TopTools_ListOfShape.hxx>

namespace kern::detail {

namespace {

constexpr TopAbs_ShapeEnum kCarriedTypes[] = {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX};

}  // namespace

void CarryAttributes(const std::vector<const BodyData*>& inputs,
                     const BRepTools_History* history, BodyData& result) {
  result.items.Clear();
  for (TopAbs_ShapeEnum type : kCarriedTypes) {
    const TopTools_IndexedMapOfShape& present = result.Map(type);
    TopTools_IndexedMapOfShape originals;  // input items that carry something
    std::vector<ItemAttributes> values;
    for (const BodyData* input : inputs) {
      if (input->shape.IsNull()) continue;
      const TopTools_IndexedMapOfShape& map = input->Map(type);
      for (int i = 1; i <= map.Extent(); ++i) {
        const ItemAttributes* value = input->items.Find(map(i));
        // The first input that gives a shared item a value wins. A duplicate must be skipped,
        // since it would push a value without a new map index and break the pairing of
        // originals(i) with values[i - 1].
        if (value == nullptr || value->IsEmpty() || originals.Contains(map(i))) continue;
        originals.Add(map(i));
        values.push_back(*value);
      }
    }
    // Unchanged items first, so that a survivor keeps its own value even
    // where another item was merged into it.
    for (int i = 1; i <= originals.Extent(); ++i) {
      const TopoDS_Shape& item = originals(i);
      if (present.Contains(item) && !result.items.Find(item)) result.items.Set(item, values[i - 1]);
    }
    if (history == nullptr) continue;
    for (int i = 1; i <= originals.Extent(); ++i) {
      const TopoDS_Shape& item = originals(i);
      if (history->IsRemoved(item)) continue;
      for (const TopoDS_Shape& image : history->Modified(item)) {
        // When several items were merged into one image, the first one collected gives its value
        // and the later ones find it set.
        if (present.Contains(image) && !result.items.Find(image))
          result.items.Set(image, values[i - 1]);
      }
    }
  }
}

void SetShapeCarried(BodyData& body, const TopoDS_Shape& shape, const BRepTools_History* history) {
  // The old shape and items are set aside first, because SetShape replaces the one and
  // CarryAttributes clears the other before it reads its inputs.
  BodyData input;
  input.SetShape(body.shape);
  input.items = body.items;
  body.SetShape(shape);
  CarryAttributes({&input}, history, body);
}

void ReplaceFaceCarried(BodyData& body, const TopoDS_Shape& from, const TopoDS_Shape& to, double tolerance) {
  BRepTools_ReShape reshape;
  reshape.Replace(from, to);
  const TopoDS_Shape reshaped = reshape.Apply(body.shape);
  SetShapeCarried(body, reshaped, reshape.History().get());
  BRepLib::SameParameter(body.shape, tolerance, Standard_True);
  BRepLib::UpdateTolerances(body.shape);
}

}  // namespace kern::detail
