#pragma once
// Edge attributes for algorithms that rebuild edges without telling their
// history (drafts, offsets).
#include "kernel/src/BodyData.h"

namespace kern::detail {

// Each edge of the result without an id takes the attributes of the input
// edge between the same two faces (by face id; a seam bounds its face twice)
// whose curve runs through its middle; failing that, of the one input edge
// between those faces when the result too has only one there.
void RecoverEdgeAttributes(const BodyData& input, BodyData& result);

}  // namespace kern::detail
