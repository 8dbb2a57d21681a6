#pragma once
// A region cut from a body where it meets the body's faces only along edges
// of its own that lie on them (a blend's arcs touching the faces along their
// contacts, its ends flush with a face).
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern::detail {

// The body less the region, without intersecting faces: the region is first
// split along the faces it crosses and its piece along the others kept, and
// the body's faces are split along the region's edges that lie on them. The
// booleans then never walk the curves where the region only touches the
// faces, where their intersection of two spline faces could run for minutes.
// Where the region crosses a face elsewhere the result is wrong, so the
// caller checks it. NotDone where none of the region's edges lies on the
// body. The inputs are unchanged.
Outcome CutAlongItsEdges(const Body& region, const Body& body, BodyPtr& out);

}  // namespace kern::detail
