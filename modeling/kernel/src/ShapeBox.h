#pragma once
// The model-space box of a shape; included only by the kernel layer.
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <TopoDS_Shape.hxx>

#include "kernel/Types.h"

namespace kern::detail {

// With tight, fitted to the geometry rather than to control points. An empty
// shape gives the empty box.
inline Box ShapeBox(const TopoDS_Shape& shape, bool tight) {
  Bnd_Box box;
  if (tight)
    BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
  else
    BRepBndLib::Add(shape, box, Standard_False);
  if (box.IsVoid()) return Box{};
  box.SetGap(0.0);
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  return Box{{x0, y0, z0}, {x1, y1, z1}, false};
}

}  // namespace kern::detail
