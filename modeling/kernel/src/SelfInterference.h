#pragma once
// Whether the faces of a shape cross or overlap one another.
#include <TopoDS_Shape.hxx>

namespace kern::detail {

// True when two of the shape's faces (of one solid or of two) meet other
// than along the edges and vertices they share, or touch, or a face's
// boundary crosses itself (a boundary that only touches itself, a corner
// on another of its edges, is not counted). Dear: as dear as a boolean,
// less where neighbouring faces meet only along their edges or at their
// corners (see ApartNeighbours). The last few shapes found clean are
// remembered by their content, so that the same shape asked again costs
// only its writing out (see CleanShapes).
bool SelfInterferes(const TopoDS_Shape& shape);

// True when two of the shape's faces cross farther than `margin` from the
// edges of both, or an edge or a corner runs through a face that far inside
// it: faces sewn within a gap along an edge they share may stray across
// each other beside it, which SelfInterferes counts too. As dear as a
// boolean.
bool FacesCrossInside(const TopoDS_Shape& shape, double margin);

}  // namespace kern::detail
