#pragma once
// A region made of solids that cross one another, fused into one solid.
#include <TopoDS_Shape.hxx>

namespace kern::detail {

// The solids of pieces fused in one operation (no solid fused before the
// others), when that gives one solid the checker passes (whether its faces
// cross is left to the check of the body it is cut from); false otherwise,
// fused left as it was.
bool FusedPieces(const TopoDS_Shape& pieces, TopoDS_Shape& fused);

}  // namespace kern::detail
