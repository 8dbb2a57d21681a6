/*
 * Walks the edges of an entity's bound body to find where they lie: the box of an edge, the middle
 * of an edge on a face, or sample points along every edge. Edges and faces are matched by
 * comparing persistent ids during the walk.
 */
#include "acis/ItemExtents.h"

#include <algorithm>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisColor.h"
#include "acis/TopologyIds.h"
#include "kernel/FaceQueries.h"
#include "kernel/Topology.h"

short WidenByEdgeBox(EntData* entity, int edgeId, Pt3D* min, Pt3D* max) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body || !min || !max) return 0;
  short found = 0;
  for (const kern::Ref& edge : kern::Edges(*body)) {
    kern::Box box;
    // The loop does not stop at the first match, since several edges may share an id and the box
    // must cover them all.
    if (GetTopologyId(edge) != edgeId || !kern::ItemBox(edge, true, box).ok() || box.empty) continue;
    // Only widens, so the caller has to start with a real box or one turned inside out; starting
    // from zeros would keep the origin in the result.
    min->x = std::min(min->x, box.low.x);
    min->y = std::min(min->y, box.low.y);
    min->z = std::min(min->z, box.low.z);
    max->x = std::max(max->x, box.high.x);
    max->y = std::max(max->y, box.high.y);
    max->z = std::max(max->z, box.high.z);
    found = 1;
  }
  return found;
}

short GetFaceEdgeMiddle(EntData* entity, int faceId, Pt3D* point) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body || !point) return 0;
  for (const kern::Ref& edge : kern::Edges(*body)) {
    const std::vector<kern::Ref> faces = kern::EdgeFaces(edge);
    const bool bounds = (faces.size() > 0 && GetTopologyId(faces[0]) == faceId) ||
                        (faces.size() > 1 && GetTopologyId(faces[1]) == faceId);
    kern::Pt middle;
    if (!bounds || !kern::EdgePointAt(edge, 0.5, middle).ok()) continue;
    Pt3DFromPosition(*point, middle);
    return 1;
  }
  return 0;
}

std::vector<EdgeSamples> SampleBodyEdges(EntData* entity, int inner) {
  std::vector<EdgeSamples> out;
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return out;
  // Counts intervals, not points: inner = 3 gives 4 steps at 0, 0.25, 0.5, 0.75 and 1. A negative
  // value leaves just the two ends, and 100 is cut to 64, giving 66 points.
  const int steps = std::clamp(inner, 0, 64) + 1;
  for (const kern::Ref& edge : kern::Edges(*body)) {
    EdgeSamples samples;
    samples.edgeId = GetTopologyId(edge);
    const std::vector<kern::Ref> faces = kern::EdgeFaces(edge);
    for (std::size_t i = 0; i < faces.size() && i < 2; ++i) samples.faceIds[i] = GetTopologyId(faces[i]);
    for (int i = 0; i <= steps; ++i) {
      kern::Pt at;
      // A point the kernel cannot give is left out, so an edge may have fewer samples, or none,
      // and still be listed.
      if (!kern::EdgePointAt(edge, static_cast<double>(i) / steps, at).ok()) continue;
      Pt3D p;
      Pt3DFromPosition(p, at);
      samples.points.push_back(p);
    }
    out.push_back(std::move(samples));
  }
  return out;
}
