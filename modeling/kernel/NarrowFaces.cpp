/*
 * Tells whether an operation left a sliver face that was not there before. Faces shared with the
 * earlier shape are passed over by identity, and narrow ones that remain are compared by type,
 * area and box with the earlier faces, so that a mere copy does not count as new.
 */
#include "kernel/src/NarrowFaces.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace kern::detail {

namespace {

// Copies of one face agree to far better than these.
constexpr double kSameArea = 1e-9, kSameBox = 1e-7;

struct FaceSize {
  GeomAbs_SurfaceType type = GeomAbs_OtherSurface;
  double area = 0;
  Bnd_Box box;
};

FaceSize SizeOf(const TopoDS_Face& face) {
  FaceSize size;
  size.type = BRepAdaptor_Surface(face, Standard_False).GetType();
  GProp_GProps props;
  BRepGProp::SurfaceProperties(face, props);
  size.area = props.Mass();
  // Not from a triangulation, which a copy lacks.
  BRepBndLib::Add(face, size.box, Standard_False);
  return size;
}

// The area tolerance is relative and the box tolerance absolute. Boxes are compared in place, so
// an equal face elsewhere does not match. Void boxes match only each other, and are settled before
// Get, which throws on them.
bool SameSize(const FaceSize& a, const FaceSize& b) {
  if (a.type != b.type || std::fabs(a.area - b.area) > kSameArea * std::max(a.area, b.area)) return false;
  if (a.box.IsVoid() || b.box.IsVoid()) return a.box.IsVoid() && b.box.IsVoid();
  double a0[6], b0[6];
  a.box.Get(a0[0], a0[1], a0[2], a0[3], a0[4], a0[5]);
  b.box.Get(b0[0], b0[1], b0[2], b0[3], b0[4], b0[5]);
  for (int i = 0; i < 6; ++i)
    if (std::fabs(a0[i] - b0[i]) > kSameBox) return false;
  return true;
}

}  // namespace

bool HasNewNarrowFace(const TopoDS_Shape& before, const TopoDS_Shape& after, double width) {
  TopTools_IndexedMapOfShape held;
  TopExp::MapShapes(before, TopAbs_FACE, held);
  // Measured only once a narrow face is found: most cuts have none.
  std::optional<std::vector<FaceSize>> heldSizes;
  for (TopExp_Explorer it(after, TopAbs_FACE); it.More(); it.Next()) {
    if (held.Contains(it.Current())) continue;
    const TopoDS_Face& face = TopoDS::Face(it.Current());
    const FaceSize size = SizeOf(face);
    GProp_GProps length;
    BRepGProp::LinearProperties(face, length);
    // Twice the area over the boundary length approximates the width of a long strip. A 10 by 0.01
    // strip against width 0.02 gives 0.2 < 0.02 * 20.02 = 0.4004, so it is narrow.
    if (!(2 * size.area < width * length.Mass())) continue;
    if (!heldSizes) {
      heldSizes.emplace();
      for (int i = 1; i <= held.Extent(); ++i) heldSizes->push_back(SizeOf(TopoDS::Face(held(i))));
    }
    bool copied = false;
    for (const FaceSize& other : *heldSizes) copied = copied || SameSize(size, other);
    if (!copied) return true;
  }
  return false;
}

}  // namespace kern::detail
