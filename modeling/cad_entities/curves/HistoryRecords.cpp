/*
 * Rebuilds the results of projection and trim records from the inputs they are linked to. Both
 * functions read the parents by link number, compute the new geometry first and touch the existing
 * children only once that has succeeded. Projection results are replaced as a set, while trim
 * pieces are matched to faces by a stored index and keep their identity.
 */
#include "cad_entities/curves/HistoryRecords.h"

#include <memory>
#include <utility>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/zolList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkEdit.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/curves/CurveImprints.h"
#include "cad_entities/curves/CurveJoins.h"
#include "cad_entities/curves/ProjectedCurves.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfacesFromBodies.h"

namespace {

std::vector<EntData*> Parents(ASurfClass* record, std::uint8_t kind) {
  std::vector<EntData*> parents;
  EntData* parent = nullptr;
  // Link numbers start at 1, and the first number without a parent ends the list.
  for (int n = 1; LINK_GetPLink(record->Links, kind, n, &parent); ++n) parents.push_back(parent);
  return parents;
}

// The pieces in link order, those marked deleted among them: a piece whose
// face came back takes it again.
std::vector<EntData*> TrimPieces(ASurfClass* record) {
  std::vector<EntData*> pieces;
  for (const LinkRecord* r = record->Links; r; r = r->next)
    if (r->other && r->kind == LINK_TRIM_SURF && r->direction == LinkDirection::kToChild) pieces.push_back(r->other);
  return pieces;
}

// Faces of the split that no piece names get pieces of their own, listed
// beside the record.
void AddPiecesForNewFaces(ASurfClass* record, EntData* trimmed, std::vector<kern::BodyPtr>& sheets,
                          const std::vector<bool>& taken) {
  std::vector<kern::BodyPtr> fresh;
  std::vector<int> faces;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    // A sheet already handed to a piece has been released and is null here; the original index of
    // each remaining one is kept for IntParams[1].
    if (taken[i] || !sheets[i]) continue;
    fresh.push_back(std::move(sheets[i]));
    faces.push_back(static_cast<int>(i));
  }
  if (fresh.empty()) return;
  std::vector<std::unique_ptr<ASurfClass>> made;
  MakeSurfacesFromAcisEntities(trimmed, fresh, made);
  EntListClass* list = gEntList;
  for (std::size_t i = 0; i < made.size() && list; ++i) {
    ASurfClass* piece = made[i].get();
    // Relies on made following the order of fresh, one surface per sheet, so that faces[i] belongs
    // to made[i].
    piece->IntParams[1] = faces[i];
    if (!list->Append(piece)) continue;
    // The list holds the piece from here on; one that could not be appended is still owned by made
    // and is freed with it.
    made[i].release();
    LINK_AddLink(record, piece, LINK_TRIM_SURF, 0, LinkFlag::kDependency);
  }
}

}  // namespace

bool RebuildProjectionRecord(ASurfClass* record) {
  const std::vector<EntData*> parents = Parents(record, LINK_ISECT_CRVSURFPROJ);
  // The qualified call runs the base class version directly, without virtual dispatch.
  if (parents.empty()) return record->EntData::Regenerate();
  if (parents.size() < 2 || parents[0]->Header.Deleted || parents[1]->Header.Deleted) return false;
  EntData* curve = parents[0];
  EntData* target = parents[1];
  // With fewer than two defining points the direction stays zero; points (0, 0, 5) and (0, 0, 2)
  // give (0, 0, -3).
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
    // Results of a failed projection are not yet linked to the record, so they are deleted here
    // and the old children stay.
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
  std::vector<bool> taken(sheets.size(), false);
  for (EntData* piece : TrimPieces(record)) {
    auto* surface = dynamic_cast<ASurfClass*>(piece);
    const int face = surface ? surface->IntParams[1] : -1;
    // Each sheet goes to one piece only; a second piece naming the same face falls through and is
    // marked deleted. With three faces and pieces naming 0 and 3, the first takes sheet 0, the
    // second is marked deleted, and faces 1 and 2 get new pieces.
    if (face >= 0 && face < static_cast<int>(sheets.size()) && sheets[face] && !taken[face]) {
      ReplaceAcisEntity(piece, sheets[face].release(), 0);
      taken[face] = true;
      if (piece->Header.IsDeleted(255)) piece->Header.SetDeleted(0);
      continue;
    }
    // The piece stays linked: a later split with its face again revives it.
    if (piece->IsVisible()) piece->Draw(0);
    piece->Header.SetDeleted(1);
  }
  AddPiecesForNewFaces(record, parents[0], sheets, taken);
  return true;
}
