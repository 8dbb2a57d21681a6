/*
 * Finds vertices of a body by persistent id or by distance, and passes the closedness and volume
 * questions on to the measuring functions. Nothing here changes the body's shape, and failures are
 * told by the result alone.
 */
#include "acis/AcisVertexQueries.h"

#include <limits>

#include "acis/AcisMeasures.h"
#include "acis/TopologyIds.h"
#include "kernel/Topology.h"

kern::Ref FindVertexById(kern::Body* body, int id) {
  // An id of -1 finds nothing, even if a vertex should answer -1.
  if (!body || id == -1) return {};
  for (const kern::Ref& vertex : kern::Vertices(*body))
    if (GetTopologyId(vertex) == id) return vertex;
  return {};
}

short GetEdgesAtNearestVertex(kern::Body* body, const Pt3D& point, std::vector<int>& edgeIds) {
  edgeIds.clear();
  if (!body) return 0;
  kern::Ref nearest;
  double best = std::numeric_limits<double>::infinity();
  for (const kern::Ref& vertex : kern::Vertices(*body)) {
    kern::Pt at;
    if (!kern::VertexPosition(vertex, at).ok()) continue;
    const double dx = at.x - point.x, dy = at.y - point.y, dz = at.z - point.z;
    const double d = dx * dx + dy * dy + dz * dz;
    // Squared distances order the same way as distances. The strict comparison keeps the first of
    // equally near vertices.
    if (d < best) {
      best = d;
      nearest = vertex;
    }
  }
  if (nearest.IsNull()) return 0;
  for (const kern::Ref& edge : kern::VertexEdges(nearest)) edgeIds.push_back(GetTopologyId(edge));
  return 1;
}

short CheckAcisBodyClosed(kern::Body* body, short highlight) { return IsClosedAcisBody(body, highlight); }

short AcisBodyVolume(kern::Body* body, double* volume) {
  if (!body || !volume) return 0;
  // Measured into a local so that a failure leaves the caller's value alone.
  double v = 0;
  if (!GetAcisBodyVolume(body, &v)) return 0;
  *volume = v;
  return 1;
}
