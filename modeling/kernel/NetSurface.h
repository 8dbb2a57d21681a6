#pragma once
// Surfaces through a net of two crossing curve families, built as a Gordon
// surface: the skin of each family plus that of the other, less the
// tensor-product surface through their crossing points.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// One curve of a net: the edges of a wire or edge body joined end to end,
// or one edge of a body (when edge is set).
struct NetCurve {
  const Body* body = nullptr;
  Ref edge;
};

// The one-face sheet through both families. Every curve of one family must
// cross every curve of the other once, within the tolerance, in the same
// order along each; curves may run either way and come in any order. The
// sheet spans the net from its outer curves to its outer curves (curve ends
// beyond the outermost crossings are left out) and follows every curve
// within the tolerance. A net that does not meet so is refused with
// err::BadArgument; open curves only.
Outcome NetSurface(const std::vector<NetCurve>& u, const std::vector<NetCurve>& v, double tolerance, BodyPtr& out);

}  // namespace kern
