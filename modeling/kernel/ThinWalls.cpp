/*
 * Sweeps the edges of a wire body along a vector into an open sheet and offsets that sheet into a
 * solid. The arguments are checked before any modelling starts; the sweep, offset and join then
 * run inside Guard. The output body is assigned only once the result is known to hold a solid, so
 * a refused wall leaves the caller's pointer as it was.
 */
#include "kernel/ThinWalls.h"

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepGProp.hxx>
#include <BRepOffset_MakeOffset.hxx>
#include <GProp_GProps.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Vec.hxx>

#include <cmath>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

double SignedVolume(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  // The default density is 1, so the mass is the volume; it comes out negative when the faces
  // point inwards.
  return props.Mass();
}

// The sheet thickened by the signed offset, its faces joined where they
// meet, turned right way out; a null shape when it fails.
TopoDS_Shape Thickened(const TopoDS_Shape& sheet, double offset) {
  BRepOffset_MakeOffset thick;
  // The last flag closes the gap between the sheet and its offset with side faces, which makes a
  // solid of an open sheet. The intersection join extends neighbouring faces until they meet
  // instead of rounding the corner.
  thick.Initialize(sheet, offset, 1e-7, BRepOffset_Skin, Standard_False, Standard_False, GeomAbs_Intersection,
                   Standard_True);
  thick.MakeOffsetShape();
  if (!thick.IsDone()) return TopoDS_Shape();
  TopoDS_Shape shape = thick.Shape();
  if (SignedVolume(shape) < 0) shape.Reverse();
  return shape;
}

bool HasSolid(const TopoDS_Shape& shape) {
  return !shape.IsNull() && TopExp_Explorer(shape, TopAbs_SOLID).More();
}

}  // namespace

Outcome ThinWall(const Body& wire, const Pt& vector, double thickness, WallSide side, BodyPtr& out) {
  const TopoDS_Shape& curves = Data(wire).shape;
  if (curves.IsNull() || !TopExp_Explorer(curves, TopAbs_EDGE).More())
    return Fail(err::BadArgument, "The wall has no curves.");
  if (!std::isfinite(vector.x) || !std::isfinite(vector.y) || !std::isfinite(vector.z) || !std::isfinite(thickness))
    return Fail(err::BadArgument);
  const gp_Vec v(vector.x, vector.y, vector.z);
  // A vector no longer than ResAbs() counts as zero.
  if (!(v.Magnitude() > ResAbs())) return Fail(err::BadArgument, "The wall has no height.");
  if (!(thickness > 0)) return Fail(err::BadArgument, "The wall has no thickness.");
  return Guard([&]() -> Outcome {
    BRepPrimAPI_MakePrism prism(curves, v, Standard_True);
    prism.Build();
    if (!prism.IsDone()) return Fail(err::NotDone, "The curves could not be swept.");
    const TopoDS_Shape sheet = prism.Shape();
    TopoDS_Shape wall;
    if (side == WallSide::Both) {
      // A thickness of 4 gives offsets of 2 and -2: two solids that meet at the sheet, fused into
      // one wall.
      const TopoDS_Shape a = Thickened(sheet, thickness / 2), b = Thickened(sheet, -thickness / 2);
      if (!HasSolid(a) || !HasSolid(b)) return Fail(err::NotDone, "The wall could not be thickened.");
      BRepAlgoAPI_Fuse fuse(a, b);
      if (!fuse.IsDone() || fuse.HasErrors()) return Fail(err::AlgorithmError, "The wall's halves could not be joined.");
      wall = fuse.Shape();
    } else {
      wall = Thickened(sheet, side == WallSide::One ? thickness : -thickness);
    }
    if (!HasSolid(wall)) return Fail(err::NotDone, "The wall could not be thickened.");
    out = MakeBody(wall);
    return {};
  });
}

}  // namespace kern
