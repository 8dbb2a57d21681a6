#pragma once
// Whether the faces of a shape cross or overlap one another.
#include <TopoDS_Shape.hxx>

namespace kern::detail {

// True when two of the shape's faces (of one solid or of two) meet other
// than along the edges and vertices they share. Dear: as dear as a boolean.
bool SelfInterferes(const TopoDS_Shape& shape);

}  // namespace kern::detail
