/*
 * Intersects each kernel edge of a curve with a body's faces, filling the caller's array up to its
 * room.
 */
#include "cad_entities/curves/CurveBodyIntersect.h"

#include <vector>

#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/curves/CurveEdgeForms.h"
#include "kernel/CurveRelations.h"

int IntersectCurveWithBody(const EntData* curve, EntData* body, Pt3D* out, int room) {
  if (!curve || !body || !out || room <= 0) return 0;
  const kern::Body* target = GetAcisEntity(body);
  if (!target) return 0;
  const CurveEdgeForms forms(curve);
  int count = 0;
  std::vector<kern::Pt> points;
  for (const kern::Ref& edge : forms.Edges()) {
    if (count >= room) break;
    // An edge that fails is skipped and the others still count. With room 10 and 7 points found,
    // at most 3 more are asked for.
    if (!kern::EdgeFaceIntersect(edge, *target, room - count, points).ok()) continue;
    for (const kern::Pt& p : points)
      if (count < room) out[count++] = Pt3D{p.x, p.y, p.z};
  }
  return count;
}
