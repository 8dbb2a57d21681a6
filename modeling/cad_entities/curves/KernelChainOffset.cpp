#include "cad_entities/curves/KernelChainOffset.h"

#include <memory>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/curves/CurveEdgeForms.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/OffsetLineChain.h"
#include "kernel/Sweeps.h"
#include "kernel/WireOffsets.h"

namespace {

constexpr int kPlaneSamples = 8;

Pt3D ToPt3D(const kern::Pt& p) { return Pt3D{p.x, p.y, p.z}; }

// Points along every curve of the chain, for the plane they span.
bool SamplePoints(const std::vector<EntData*>& chain, std::vector<Pt3D>* points) {
  for (EntData* curve : chain)
    for (int i = 0; i <= kPlaneSamples; ++i) {
      Pt3D p, tangent;
      if (!CurveClass::Evaluate(curve, i / static_cast<double>(kPlaneSamples), 2, &p, &tangent)) return false;
      points->push_back(p);
    }
  return true;
}

EntData* EntityOf(kern::WireOffsetPiece& piece, const Pt3D& normal, std::uint8_t level) {
  const Pt3D start = ToPt3D(piece.start), middle = ToPt3D(piece.middle), end = ToPt3D(piece.end);
  switch (piece.shape) {
    case kern::PieceShape::Line: {
      LineClass* line = LineClass::ConstructFromTwoPoints(start, end);
      if (line && !line->Regenerate()) {
        delete line;
        return nullptr;
      }
      return line;
    }
    case kern::PieceShape::Arc: {
      const Pt3D points[3] = {start, middle, end};
      if (EntData* arc = CreateCircleThroughPoints(points, CircleThroughMode::kArc, nullptr, &normal)) return arc;
      break;
    }
    case kern::PieceShape::Curve: break;
  }
  EntData* curve = EdgeToCurveEntity(std::move(piece.edge), level);
  if (curve && !curve->Regenerate()) {
    delete curve;
    return nullptr;
  }
  return curve;
}

}  // namespace

bool OffsetCurveChainInKernel(const std::vector<EntData*>& chain, const Pt3D& normalHint, double distance,
                              std::int16_t gapMode, std::vector<EntData*>* out) {
  if (!out || chain.empty()) return false;
  std::vector<Pt3D> points;
  Pt3D normal;
  if (!SamplePoints(chain, &points) || !ChainPlaneNormal(points, normalHint, &normal)) return false;
  // The forms live until the wire is made; the wire holds copies of them.
  std::vector<std::unique_ptr<CurveEdgeForms>> forms;
  std::vector<const kern::Body*> bodies;
  for (EntData* curve : chain) {
    forms.push_back(std::make_unique<CurveEdgeForms>(curve));
    if (forms.back()->Empty()) return false;
    for (const kern::Body* body : forms.back()->Bodies()) bodies.push_back(body);
  }
  kern::BodyPtr wire;
  if (!kern::JoinWires(bodies, wire).ok() || !wire) return false;
  std::vector<kern::WireOffsetPiece> pieces;
  const kern::WireGap gap = gapMode == kChainGapRound ? kern::WireGap::Round : kern::WireGap::Extend;
  if (!kern::OffsetPlanarWire(*wire, kern::Pt{normal.x, normal.y, normal.z}, distance, gap, pieces).ok())
    return false;
  std::vector<std::unique_ptr<EntData>> made;
  for (kern::WireOffsetPiece& piece : pieces) {
    EntData* entity = EntityOf(piece, normal, chain.front()->Header.DisplayLevel);
    if (!entity) return false;
    made.emplace_back(entity);
  }
  out->clear();
  for (std::unique_ptr<EntData>& entity : made) out->push_back(entity.release());
  return true;
}

EntData* OffsetCurveEntity(EntData* curve, const Pt3D& normal, double distance) {
  if (!curve) return nullptr;
  const CurveEdgeForms forms(curve);
  if (forms.Edges().size() != 1) return nullptr;
  kern::WireOffsetPiece piece;
  if (!kern::OffsetEdgeInPlane(forms.Edges().front(), kern::Pt{normal.x, normal.y, normal.z}, -distance, piece).ok())
    return nullptr;
  return EntityOf(piece, normal.Normalized(), curve->Header.DisplayLevel);
}
