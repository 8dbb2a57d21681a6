#pragma once
// Boxes that hold a face or an edge piece by piece, from the control points
// of its surface or curve; included only by the kernel layer.
#include <Bnd_Box.hxx>
#include <TopoDS_Shape.hxx>

#include <vector>

namespace kern::detail {

// Boxes that together hold every point of the face or edge and every point
// within its tolerance: its B-spline surface or curve over the face's
// parameters (or the edge's range) cut in pieces, each piece's box that of
// its control points, which hold the piece; a line's the box of its ends; an
// extrusion's its curve's pieces swept; a plane face's its edges' (the face
// lies within their hull). Each grown by the largest tolerance of the shape,
// its edges and its corners. None where the geometry is of another kind, or
// its range is shorter than 1e-8 (too short for the library to cut).
std::vector<Bnd_Box> PieceBoxes(const TopoDS_Shape& shape);

// Whether no box of one meets a box of the other: nothing of one lies within
// the tolerances of the other. False where either has none.
bool PiecesApart(const std::vector<Bnd_Box>& a, const std::vector<Bnd_Box>& b);

}  // namespace kern::detail
