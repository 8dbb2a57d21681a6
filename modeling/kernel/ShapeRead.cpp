#include "kernel/src/ShapeRead.h"

#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BinTools.hxx>

#include <TopoDS_Iterator.hxx>
#include <TopoDS_TShape.hxx>

#include <ios>
#include <unordered_set>
#include <vector>

namespace kern::detail {

namespace {

// The binary reader takes orientations as stored, and the library indexes
// its tables with them; one out of range crashes the first walk through the
// shape. This walk composes nothing, so it is safe on such a shape.
bool OrientationsKnown(const TopoDS_Shape& root) {
  if (root.Orientation() < TopAbs_FORWARD || root.Orientation() > TopAbs_EXTERNAL) return false;
  // Every use of an item is checked; the items below it are walked once.
  std::unordered_set<const TopoDS_TShape*> seen;
  std::vector<TopoDS_Shape> open{root};
  seen.insert(root.TShape().get());
  while (!open.empty()) {
    const TopoDS_Shape shape = std::move(open.back());
    open.pop_back();
    for (TopoDS_Iterator it(shape, false, false); it.More(); it.Next()) {
      const TopoDS_Shape& child = it.Value();
      if (child.Orientation() < TopAbs_FORWARD || child.Orientation() > TopAbs_EXTERNAL) return false;
      if (seen.insert(child.TShape().get()).second) open.push_back(child);
    }
  }
  return true;
}

// The library's readers never look at the stream state: once a read fails
// they go on with stale values, and on cut-short data they can add the same
// sub-shape for ever. With failures thrown they stop at the first failed read.
template <class Read>
bool ReadStopping(std::istream& in, TopoDS_Shape& shape, Read read, bool checkOrientations = true) {
  const std::ios::iostate mask = in.exceptions();
  in.exceptions(mask | std::ios::failbit | std::ios::badbit);
  bool failed = false;
  try {
    read();
  } catch (const std::ios::failure&) {
    failed = true;
  } catch (...) {
    in.exceptions(mask);
    throw;
  }
  in.exceptions(mask);
  if (failed || !in || (checkOrientations && !shape.IsNull() && !OrientationsKnown(shape))) shape.Nullify();
  return !shape.IsNull();
}

}  // namespace

// The text reader turns only the four signs it knows into orientations and
// leaves any other as the item has it: no walk is needed after it.
bool ReadShapeText(std::istream& in, TopoDS_Shape& shape) {
  return ReadStopping(
      in, shape,
      [&] {
        BRep_Builder builder;
        BRepTools::Read(shape, in, builder);
      },
      false);
}

bool ReadShapeBinary(std::istream& in, TopoDS_Shape& shape, bool orientationsChecked) {
  return ReadStopping(in, shape, [&] { BinTools::Read(shape, in); }, !orientationsChecked);
}

}  // namespace kern::detail
