#include "acis/CurveExtension.h"

#include <cmath>
#include <optional>
#include <vector>

#include "acis/ProfileBodies.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "kernel/CurveRelations.h"
#include "kernel/Topology.h"

namespace {

constexpr int kMostHits = 1000;
constexpr double kOnBody = 1e-6;

}  // namespace

kern::BodyPtr ExtendCurveToBody(EntData* curve, const kern::Body& body) {
  if (!curve || !curve->Header.IsType(EntKind::kLine) || curve->GetNumDefPoints() < 2) return nullptr;
  Pt3D a, b;
  curve->GetPts(&a, 0);
  curve->GetPts(&b, 1);
  const double length = Pt3DDistance(a, b);
  if (!(length > 0) || !std::isfinite(length)) return nullptr;
  const Pt3D d{(b.x - a.x) / length, (b.y - a.y) / length, (b.z - a.z) / length};
  kern::Box box;
  if (!kern::BodyBox(body, false, box).ok()) return nullptr;
  const Pt3D low{box.low.x, box.low.y, box.low.z}, high{box.high.x, box.high.y, box.high.z};
  // Long enough to cross the whole body from either end.
  const double reach = Pt3DDistance(low, high) + Pt3DDistance(a, low) + Pt3DDistance(a, high) + length;
  const Pt3D from{a.x - d.x * reach, a.y - d.y * reach, a.z - d.z * reach};
  const Pt3D to{b.x + d.x * reach, b.y + d.y * reach, b.z + d.z * reach};
  kern::BodyPtr probe = MakePolylineWire({from, to}, false);
  if (!probe) return nullptr;
  const std::vector<kern::Ref> edges = kern::Edges(*probe);
  std::vector<kern::Pt> hits;
  if (edges.empty() || !kern::EdgeFaceIntersect(edges.front(), body, kMostHits, hits).ok()) return nullptr;
  const double tolerance = kOnBody * std::max(1.0, length);
  std::optional<double> before, beyond;
  for (const kern::Pt& hit : hits) {
    const double s = (hit.x - a.x) * d.x + (hit.y - a.y) * d.y + (hit.z - a.z) * d.z;
    if (s <= tolerance && (!before || s > *before)) before = s;
    if (s >= length - tolerance && (!beyond || s < *beyond)) beyond = s;
  }
  if (!before && !beyond) return nullptr;
  const double s0 = before ? *before : 0;
  const double s1 = beyond ? *beyond : length;
  const Pt3D start{a.x + d.x * s0, a.y + d.y * s0, a.z + d.z * s0};
  const Pt3D end{a.x + d.x * s1, a.y + d.y * s1, a.z + d.z * s1};
  return MakePolylineWire({start, end}, false);
}
