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
// only its writing out (see CleanShapes). A check that fails or is stopped
// counts as crossing; so does one given up where two faces run together
// so closely that their sections grow too long to go on with (in a few
// seconds, not the minutes finishing would take), which `unchecked`, where
// given, tells apart.
bool SelfInterferes(const TopoDS_Shape& shape, bool* unchecked = nullptr);

// True when two of the shape's faces cross farther than `margin` from the
// edges of both, or an edge or a corner runs through a face that far inside
// it: faces sewn within a gap along an edge they share may stray across
// each other beside it, which SelfInterferes counts too. As dear as a
// boolean; given up as SelfInterferes is, and then true.
bool FacesCrossInside(const TopoDS_Shape& shape, double margin);

}  // namespace kern::detail
