#pragma once
// A spline patch blended between the edges of a loop of three or four sides.
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>

namespace kern::detail {

// The patch spanning the wire's edges, taken with the wire as explored on
// `face` (a null face explores the wire by its vertices); collapsed edges are
// left out. Null when the loop has other than three or four sides.
TopoDS_Face CoonsPatch(const TopoDS_Wire& wire, const TopoDS_Face& face);

}  // namespace kern::detail
