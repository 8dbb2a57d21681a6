#include "acis/EdgeEvaluation.h"

#include <utility>

#include "acis/TopologyIds.h"
#include "cad_entities/core/EntKernelBody.h"
#include "kernel/Picks.h"

namespace {

kern::Ref EdgeOf(EntData* entity, int edgeId) {
  kern::Body* body = entity ? GetAcisEntity(entity) : nullptr;
  return body ? FindEdgeById(body, edgeId, false) : kern::Ref{};
}

}  // namespace

bool EdgePointAtParam(EntData* entity, int edgeId, double t, Pt3D* out) {
  const kern::Ref edge = EdgeOf(entity, edgeId);
  if (edge.IsNull()) return false;
  kern::Pt p;
  if (!kern::EdgePointAtParam(edge, t, p).ok()) return false;
  if (out) *out = {p.x, p.y, p.z};
  return true;
}

bool EdgeSamplePoints(EntData* entity, int edgeId, int count, std::vector<Pt3D>* out) {
  if (out) out->clear();
  const kern::Ref edge = EdgeOf(entity, edgeId);
  double first = 0, last = 0;
  if (edge.IsNull() || count < 2 || !kern::EdgeParamRange(edge, first, last).ok()) return false;
  std::vector<Pt3D> points;
  for (int i = 0; i < count; ++i) {
    kern::Pt p;
    const double t = first + (last - first) * i / (count - 1);
    if (!kern::EdgePointAtParam(edge, t, p).ok()) return false;
    points.push_back({p.x, p.y, p.z});
  }
  if (out) *out = std::move(points);
  return true;
}
