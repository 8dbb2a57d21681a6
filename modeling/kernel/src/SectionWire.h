#pragma once
// The wire a skin section body stands for.
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>

namespace kern::detail {

// The outer wire of the shape's first face, else its first wire, else its
// edges joined end to end; false when it has none.
bool SectionWire(const TopoDS_Shape& shape, TopoDS_Wire& wire);

}  // namespace kern::detail
