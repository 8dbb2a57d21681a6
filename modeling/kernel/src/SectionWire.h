#pragma once
// The wire a skin section body stands for.
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>

#include <vector>

#include "kernel/Body.h"

namespace kern::detail {

// The outer wire of the shape's first face, else its first wire, else its
// edges joined end to end; false when it has none.
bool SectionWire(const TopoDS_Shape& shape, TopoDS_Wire& wire);
// The wires of the section bodies in order; false at a null section or one
// without a wire.
bool SectionWires(const std::vector<const Body*>& sections, std::vector<TopoDS_Wire>& wires);

}  // namespace kern::detail
