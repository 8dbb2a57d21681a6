#include "acis/CurveEdges.h"

#include "acis/AcisBinding.h"
#include "base/Log.h"
#include "kernel/Topology.h"

kern::Ref GetCurveEdge(EntData* curve) {
  kern::Body* body = GetAcisEntity(curve);
  if (!body) {
    // Making a body for a curve entity that has none needs the curve-to-edge
    // conversion, which is not built yet.
    if (curve) Log::Trace("GetCurveEdge: kernel edges of unbound curve entities are not available yet");
    return {};
  }
  const std::vector<kern::Ref> edges = kern::Edges(*body);
  return edges.empty() ? kern::Ref{} : edges.front();
}
