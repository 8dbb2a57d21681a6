#pragma once
// The pinned plate made by the modelling library alone: the same pins and
// plate as PinnedPlate, united in the same order, for the benchmarks that
// set the kernel layer beside the library; and made as a plain program
// makes it, its shapes of its own.
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>

#include <vector>

#include "kernel/src/BodyData.h"
#include "pinned_plate.h"

namespace bench {

// Null when the fuse fails.
inline TopoDS_Shape LibraryFuse(const TopoDS_Shape& blank, const TopoDS_Shape& tool) {
  BRepAlgoAPI_Fuse op;
  TopTools_ListOfShape arguments, tools;
  arguments.Append(blank);
  tools.Append(tool);
  op.SetArguments(arguments);
  op.SetTools(tools);
  op.SetRunParallel(Standard_False);
  op.Build();
  return op.HasErrors() || !op.IsDone() ? TopoDS_Shape() : op.Shape();
}

// Null when any fuse fails.
inline TopoDS_Shape LibraryPlate(int count) {
  std::vector<TopoDS_Shape> pins;
  for (const kern::BodyPtr& pin : Pins(count)) pins.push_back(kern::detail::Data(*pin).shape);
  if (pins.empty()) return {};
  while (pins.size() > 1) {
    std::vector<TopoDS_Shape> next;
    for (size_t i = 0; i + 1 < pins.size(); i += 2) {
      next.push_back(LibraryFuse(pins[i], pins[i + 1]));
      if (next.back().IsNull()) return {};
    }
    if (pins.size() % 2) next.push_back(pins.back());
    pins = std::move(next);
  }
  const kern::BodyPtr plate = PlateBlock(count);
  return plate ? LibraryFuse(kern::detail::Data(*plate).shape, pins.front()) : TopoDS_Shape();
}

// The pinned plate as a plain program calling the library makes it: the
// pins and the block made in place by the library's primitives, fused in
// the same order as PinnedPlate by BRepAlgoAPI_Fuse's own constructor. Null
// when any fuse fails.
inline TopoDS_Shape PlainProgramPlate(int count) {
  std::vector<TopoDS_Shape> pins;
  for (int i = 0; i < count; ++i) {
    const double x = 1.25 + kPitch * (i % kColumns), y = 1.25 + kPitch * (i / kColumns);
    pins.push_back(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y, -1), gp::DZ()), 0.5, 3).Shape());
  }
  if (pins.empty()) return {};
  while (pins.size() > 1) {
    std::vector<TopoDS_Shape> next;
    for (size_t i = 0; i + 1 < pins.size(); i += 2) {
      BRepAlgoAPI_Fuse fuse(pins[i], pins[i + 1]);
      if (!fuse.IsDone()) return {};
      next.push_back(fuse.Shape());
    }
    if (pins.size() % 2) next.push_back(pins.back());
    pins = std::move(next);
  }
  const int rows = (count + kColumns - 1) / kColumns;
  BRepAlgoAPI_Fuse plate(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), kPitch * kColumns, kPitch * rows, 1).Shape(), pins.front());
  return plate.IsDone() ? plate.Shape() : TopoDS_Shape();
}

}  // namespace bench
