#pragma once
// Reads a shape in one of the modelling library's own forms from a stream.
#include <TopoDS_Shape.hxx>

#include <istream>

namespace kern::detail {

// False, with the shape null, when the data ends early or is damaged.
bool ReadShapeText(std::istream& in, TopoDS_Shape& shape);
// Data that BinaryShapeFits accepted has only known orientations: the walk
// that checks them after reading can then be left out.
bool ReadShapeBinary(std::istream& in, TopoDS_Shape& shape, bool orientationsChecked = false);

}  // namespace kern::detail
