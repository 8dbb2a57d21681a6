#pragma once
// The pinned plate made by the modelling library alone: the same pins and
// plate as PinnedPlate, united in the same order, for the benchmarks that
// set the kernel layer beside the library.
#include <BRepAlgoAPI_Fuse.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Shape.hxx>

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

}  // namespace bench
