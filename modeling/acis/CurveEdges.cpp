#include "acis/CurveEdges.h"

#include "acis/AcisBinding.h"
#include "base/Log.h"
#include "cad_entities/core/CurveClass.h"
#include "kernel/Topology.h"

kern::Ref GetCurveEdge(EntData* curve) {
  kern::Body* body = GetAcisEntity(curve);
  // Curves of the other kinds keep the edge made for them as a cache.
  if (auto* cached = dynamic_cast<CurveClass*>(curve); cached && !body) {
    // Kinds that know their own shape make the edge when first asked.
    if (!cached->kernelEntity) cached->MakeKernelEdge();
    body = cached->kernelEntity;
  }
  if (!body) {
    // Making an edge for a curve entity that has none needs the edge
    // builders of its kind, which are not built yet.
    if (curve) Log::Trace("GetCurveEdge: kernel edges of unbound curve entities are not available yet");
    return {};
  }
  const std::vector<kern::Ref> edges = kern::Edges(*body);
  return edges.empty() ? kern::Ref{} : edges.front();
}
