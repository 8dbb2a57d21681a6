#include "files/filters/ExportPieces.h"

#include "cad_entities/core/EntData.h"
#include "kernel/EdgeMakers.h"
#include "kernel/Pieces.h"

namespace {

constexpr std::uint8_t kPlainPointSubType = 0;

}  // namespace

std::vector<kern::BodyPtr> PolygonSegmentEdges(EntData* polygon) {
  std::vector<kern::BodyPtr> edges;
  for (std::int32_t i = 1; i < polygon->NumDispPts && polygon->DispPts; ++i) {
    const DPt3D& a = polygon->DispPts[i - 1];
    const DPt3D& b = polygon->DispPts[i];
    kern::BodyPtr edge;
    if (kern::LineEdge({a.x, a.y, a.z}, {b.x, b.y, b.z}, edge).ok()) edges.push_back(std::move(edge));
  }
  return edges;
}

kern::BodyPtr PlainPointBody(EntData* point) {
  if (point->Header.SubType != kPlainPointSubType || point->NumDefPts < 1) return nullptr;
  const Pt3D* at = point->AccessPts(0);
  kern::BodyPtr made;
  if (!at || !kern::PointBody({at->x, at->y, at->z}, made).ok()) return nullptr;
  return made;
}
