#pragma once
// Ids of the edges a rounding or chamfer rebuilt without telling its history.
#include "kernel/src/BodyData.h"

namespace kern::detail {

// Each edge of the result without an id takes the id of the input edge
// between the same two faces whose curve runs through its middle.
void RecoverEdgeIds(const BodyData& input, BodyData& result);

}  // namespace kern::detail
