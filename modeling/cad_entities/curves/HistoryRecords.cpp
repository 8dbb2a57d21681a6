#include "cad_entities/curves/HistoryRecords.h"

#include <vector>

#include "acis/AcisBinding.h"
#include "base/zolList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkEdit.h"
#include "cad_entities/curves/CurveImprints.h"
#include "cad_entities/curves/CurveJoins.h"
#include "cad_entities/curves/ProjectedCurves.h"
#include "cad_entities/surfaces/ASurfClass.h"

namespace {

std::vector<EntData*> Parents(ASurfClass* record, std::uint8_t kind) {
  std::vector<EntData*> parents;
  EntData* parent = nullptr;
  for (int n = 1; LINK_GetPLink(record->Links, kind, n, &parent); ++n) parents.push_back(parent);
  return parents;
}

std::vector<EntData*> Children(ASurfClass* record, std::uint8_t kind) {
  std::vector<EntData*> children;
  EntData* child = nullptr;
  for (int n = 1; LINK_GetCLink(record->Links, kind, n, &child); ++n) children.push_back(child);
  return children;
}

}  // namespace

bool RebuildProjectionRecord(ASurfClass* record) {
  const std::vector<EntData*> parents = Parents(record, LINK_ISECT_CRVSURFPROJ);
  if (parents.empty()) return record->EntData::Regenerate();
  if (parents.size() < 2 || parents[0]->Header.Deleted || parents[1]->Header.Deleted) return false;
  EntData* curve = parents[0];
  EntData* target = parents[1];
  double direction[3] = {0, 0, 0};
  if (record->GetNumDefPoints() >= 2) {
    Pt3D from, to;
    record->GetPts(&from, 0);
    record->GetPts(&to, 1);
    direction[0] = to.x - from.x;
    direction[1] = to.y - from.y;
    direction[2] = to.z - from.z;
  }
  zolList made;
  if (!ProjectCurveToSurfaceEntity(record, curve, target, direction, &made)) {
    for (int i = 0; i < made.Count(); ++i) delete static_cast<EntData*>(made.Get(i));
    return false;
  }
  std::vector<EntData*> results;
  for (int i = 0; i < made.Count(); ++i) {
    auto* result = static_cast<EntData*>(made.Get(i));
    MatchCurveDirection(curve, result, 0);
    results.push_back(result);
  }
  ReplaceChildren(record, results, LINK_ISECT_CRVSURFPROJ);
  if (results.empty() && dynamic_cast<ASurfClass*>(target)) target->Header.Member = 0;
  return true;
}

bool RebuildTrimRecord(ASurfClass* record) {
  const std::vector<EntData*> parents = Parents(record, LINK_TRIM_SURF);
  if (parents.empty()) return record->EntData::Regenerate();
  if (parents.size() < 2) return false;
  zolList cutters;
  for (std::size_t i = 1; i < parents.size(); ++i) cutters.Add(parents[i]);
  std::vector<kern::BodyPtr> sheets;
  if (!ImprintCurvesToFaceSheets(parents[0], &cutters, sheets)) return false;
  for (EntData* piece : Children(record, LINK_TRIM_SURF)) {
    auto* surface = dynamic_cast<ASurfClass*>(piece);
    const int face = surface ? surface->IntParams[1] : -1;
    if (face >= 0 && face < static_cast<int>(sheets.size()) && sheets[face]) {
      ReplaceAcisEntity(piece, sheets[face].release(), 0);
      continue;
    }
    if (piece->IsVisible()) piece->Draw(0);
    piece->Header.Deleted = 1;
    LINK_RemoveLinks(piece, false, false);
  }
  return true;
}
