#pragma once
// Edges that run on into one another without a corner.
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>

namespace kern::detail {

// True where another edge of the shape leaves the edge's end (its last
// vertex along its own direction, else its first) tangent to it: the edge
// runs on into it without a corner.
bool RunsOnTangent(const TopoDS_Shape& shape, const TopoDS_Edge& edge, bool atEnd);

}  // namespace kern::detail
