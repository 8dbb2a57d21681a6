#pragma once
// Gaps between faces that sewing cannot close: a boundary edge whose middle
// lies farther than the sewing tolerance from every other boundary edge
// stays free whatever sewing does.
#include <TopoDS_Shape.hxx>

namespace kern::detail {

// Whether the faces of the shape leave such a gap along a boundary edge
// longer than `shortest` (shorter ones a geometry fix might drop). Seams
// and degenerate edges are no boundary.
bool LeavesUnsewableGap(const TopoDS_Shape& faces, double tolerance, double shortest);

}  // namespace kern::detail
