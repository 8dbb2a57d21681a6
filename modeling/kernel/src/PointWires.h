#pragma once
// Inner wires of faces that bound only a point.
#include "kernel/src/BodyData.h"

namespace kern::detail {

// Takes out of the body's faces every inner wire made only of degenerated
// edges (a boolean may leave one where a face closes to a point inside
// another, which the checker takes for a wire that does not close),
// carrying the attributes. False where there was none.
bool DropPointWires(BodyData& body);

}  // namespace kern::detail
