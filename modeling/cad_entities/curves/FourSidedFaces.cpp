#include "cad_entities/curves/FourSidedFaces.h"

#include <memory>
#include <utility>

#include "acis/AcisBinding.h"
#include "base/zolList.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/curves/NetSurfaces.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/FourSidedCover.h"
#include "kernel/Pieces.h"
#include "kernel/Topology.h"

namespace {

constexpr std::uint8_t kDisplayLevel = 2;

}  // namespace

short NetFourEdgeFace(const kern::Ref& face, kern::BodyPtr& out) {
  std::vector<kern::BodyPtr> edges;
  if (!kern::FourSidedEdges(face, edges).ok() || edges.size() != 4) return 0;
  std::vector<std::unique_ptr<EntData>> curves;
  for (kern::BodyPtr& edge : edges) {
    std::unique_ptr<EntData> curve(EdgeToCurveEntity(std::move(edge), kDisplayLevel));
    if (!curve) return 0;
    curves.push_back(std::move(curve));
  }
  zolList u, v;
  u.Add(curves[0].get());
  u.Add(curves[2].get());
  v.Add(curves[1].get());
  v.Add(curves[3].get());
  ASurfClass net;
  if (NetSurfaceFromCurves(&u, &v, &net, false) != 1 || !net.Body) return 0;
  out.reset(ReleaseAcisEntity(&net));
  return out ? 1 : 0;
}

short CoverFourEdgeFace(const kern::Ref& face, kern::BodyPtr& out) {
  bool fourSided = false;
  kern::BodyPtr cover;
  const kern::Outcome covered = kern::CoverFourSidedFace(face, fourSided, cover);
  if (covered.ok() && !fourSided) return FourSidedResult::kPassed;
  if (covered.ok() && cover) {
    out = std::move(cover);
    return FourSidedResult::kRebuilt;
  }
  return NetFourEdgeFace(face, out) == 1 ? FourSidedResult::kRebuilt : FourSidedResult::kFailed;
}

short RebuildFourSidedFaces(EntData* entity, std::vector<kern::BodyPtr>& out) {
  out.clear();
  kern::BodyPtr copy;
  if (!entity || !CopyAcisBody(entity, copy) || !copy) return 0;
  std::vector<kern::BodyPtr> sheets;
  for (const kern::Ref& face : kern::Faces(*copy)) {
    kern::BodyPtr sheet;
    const short result = CoverFourEdgeFace(face, sheet);
    if (result == FourSidedResult::kPassed && !kern::PieceBody(face, sheet).ok()) return 0;
    if (result == FourSidedResult::kFailed || !sheet) return 0;
    sheets.push_back(std::move(sheet));
  }
  out = std::move(sheets);
  return 1;
}
