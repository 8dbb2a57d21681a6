#pragma once
// Reads a shape in one of the modelling library's own forms from a stream.
#include <TopoDS_Shape.hxx>

#include <istream>

namespace kern::detail {

// False, with the shape null, when the data ends early or is damaged.
bool ReadShapeText(std::istream& in, TopoDS_Shape& shape);
bool ReadShapeBinary(std::istream& in, TopoDS_Shape& shape);

}  // namespace kern::detail
