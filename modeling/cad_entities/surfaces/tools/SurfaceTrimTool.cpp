/*
 * Splits a surface along its cutters and ties the result together by links: the surface and the
 * cutters feed a trim record that is not drawn, and the record feeds each new piece. The split is
 * computed in full before the source surface is hidden, so a failed one leaves it in view. The
 * tool collects the surface and then the cutters in two picks per pass and hands both to the
 * splitting function.
 */
#include "cad_entities/surfaces/tools/SurfaceTrimTool.h"

#include <algorithm>
#include <memory>

#include "base/LanguageText.h"
#include "base/zolList.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/ConstructionSurfaces.h"
#include "cad_entities/curves/CurveImprints.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfacesFromBodies.h"
#include "cad_entities/surfaces/tools/SurfaceFeatureFrame.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "undo/UndoAction.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kSurfaceTrimToolUndoText = 1447, kSurfacePrompt = 1475, kCutterPrompt = 1476;
constexpr std::uint8_t kCutterMark = 2;

// The record is handed to the entity list here; if the list refuses it, it is deleted and null
// comes back.
ASurfClass* NewTrimRecord() {
  auto* record = new ASurfClass;
  record->Header.SetSubType(ASURF_TRIM);
  record->Header.Member = 1;
  record->Header.Drawn = 0;
  if (gEntList && gEntList->Append(record)) return record;
  delete record;
  return nullptr;
}

}  // namespace

ASurfClass* TrimSurfaceByCutters(EntData* surface, const std::vector<EntData*>& cutters) {
  if (!surface || !gEntList) return nullptr;
  std::vector<EntData*> used;
  zolList entries;
  for (EntData* cutter : cutters) {
    // Skips nulls, the surface itself and repeats, so each cutter is imprinted and linked once.
    // Cutters A, A, surface, B leave A, B.
    if (!cutter || cutter == surface || std::find(used.begin(), used.end(), cutter) != used.end()) continue;
    used.push_back(cutter);
    entries.Add(cutter);
  }
  if (used.empty()) return nullptr;
  std::vector<kern::BodyPtr> sheets;
  if (!ImprintCurvesToFaceSheets(surface, &entries, sheets) || sheets.empty()) return nullptr;
  std::vector<std::unique_ptr<ASurfClass>> pieces;
  if (!MakeSurfacesFromAcisEntities(surface, sheets, pieces) || pieces.empty()) return nullptr;
  // The record is made after the steps that can yield no pieces, so none is left in the list when
  // they fail. Until appended, the pieces belong to their unique_ptrs and vanish on an early
  // return.
  ASurfClass* record = NewTrimRecord();
  if (!record) return nullptr;
  LINK_AddLink(surface, record, LINK_TRIM_SURF, 0, LinkFlag::kDependency);
  for (EntData* cutter : used) LINK_AddLink(cutter, record, LINK_TRIM_SURF, 0, LinkFlag::kDependency);
  if (gUndo) gUndo->BeginGroup(LanguageText(kSurfaceTrimToolUndoText).c_str(), 1);
  // Comes before the hide flag is set, while the surface still counts as shown.
  surface->Draw(4);
  if (gUndo) {
    gUndo->RecordFlag(surface, UndoFlag::kHide);
    record->UndoAction(UNDO_REMOVE, 0);
  } else {
    // Without an undo manager there is nothing to record, so the flag is cleared directly.
    surface->Header.Shown = 0;
  }
  for (std::unique_ptr<ASurfClass>& made : pieces) {
    ASurfClass* piece = made.get();
    if (!gEntList->Append(piece)) continue;
    // The entity list owns the piece from here on. A piece it refused stays with its unique_ptr
    // and is destroyed when the function ends.
    made.release();
    LINK_AddLink(record, piece, LINK_TRIM_SURF, 0, LinkFlag::kDependency);
    piece->Draw(1);
    piece->UndoAction(UNDO_REMOVE, 0);
  }
  if (gUndo) gUndo->CloseGroup();
  return record;
}

void SurfaceTrimTool() {
  const SelectRequest surfaceRequest = FeatureRequest({EntKind::kKernelSurface}, {}, kPickWholeBodies, 1);
  // The cutters join the picked surface in the selection, and at least one
  // must be picked: a request that needed none would end at once with the
  // surface alone selected.
  SelectRequest cutterRequest =
      FeatureRequest({EntKind::kSolid, EntKind::kKernelSurface, EntKind::kSurface, 1}, {}, kPickWholeBodies, 1);
  cutterRequest.SelectValue = kCutterMark;
  cutterRequest.CountPrompt = 1;
  RunSurfacePasses([&] {
    if (PickSurfaceInputs(surfaceRequest, kSurfacePrompt)) {
      const std::vector<PickRecord> picked = SelectedRecords();
      // The surface is remembered before the second pick, because the selection afterwards mixes
      // it with the cutters.
      EntData* surface = picked.empty() ? nullptr : picked.front().Entity;
      if (surface && PickSurfaceInputs(cutterRequest, kCutterPrompt)) {
        std::vector<EntData*> cutters;
        // This list contains the surface too; TrimSurfaceByCutters drops it.
        for (const PickRecord& r : SelectedRecords()) cutters.push_back(r.Entity);
        TrimSurfaceByCutters(surface, cutters);
      }
    }
    // Runs after failed picks as well, so the next pass starts with an empty selection.
    DeselectAllEntities();
  });
}
