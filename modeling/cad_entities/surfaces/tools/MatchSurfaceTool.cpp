/*
 * Matches an edge of one surface to another surface and puts a new, linked surface in place of the
 * first. MatchSurfaceTool reads the way from the status line and runs MatchSurfaceEdge with the
 * matching mode; that picks the edge and the target, and MatchSurfaceToTarget builds, lists and
 * records the result. The old surface is hidden, not deleted, because the new one depends on it.
 */
#include "cad_entities/surfaces/tools/MatchSurfaceTool.h"

#include <cmath>
#include <memory>

#include "acis/SurfaceOps.h"
#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/nurbs/MatchSurfaces.h"
#include "cad_entities/surfaces/nurbs/NurbMatchEntity.h"
#include "cad_entities/surfaces/tools/SurfaceFeatureFrame.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoAction.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kEdgePrompt = 1500, kTargetPrompt = 2093, kMatchSurfaceToolUndoText = 2515, kTrimmedText = 3385,
                        kTrimmedTitle = 3386, kWayText = 364, kWayLabel = 3390;
constexpr std::uint8_t kWayList = 39;

}  // namespace

// Returns null when an input is missing, when both are the same entity, or when the match or the
// append fails. The original is hidden only after the append has succeeded.
ASurfClass* MatchSurfaceToTarget(EntData* target, EntData* surface, int edgeId, short mode) {
  if (!target || !surface || target == surface || !gEntList) return nullptr;
  EntData* made = nullptr;
  if (NURB_MatchSurfaceEntities(target, surface, edgeId, mode, &made) != 1 || !made) return nullptr;
  // Holds the new entity through the early returns, so that a failed cast or append deletes it. It
  // is released once the list has taken the entity.
  std::unique_ptr<EntData> owned(made);
  auto* matched = dynamic_cast<ASurfClass*>(made);
  if (!matched) return nullptr;
  matched->Header.SetSubType(ASURF_MATCH);
  // Target first, then the surface being replaced: both links carry the same type, so only their
  // order tells them apart.
  LINK_AddLink(target, matched, LINK_SURFACE_MATCH, 0, LinkFlag::kDependency);
  LINK_AddLink(surface, matched, LINK_SURFACE_MATCH, 0, LinkFlag::kDependency);
  matched->RealParams[0] = edgeId;
  matched->Options[0] = mode;
  if (!gEntList->Append(matched)) {
    // The links were made before the append, so they are dealt with here before the entity is
    // deleted.
    matched->Relink(false, false);
    return nullptr;
  }
  owned.release();
  surface->Draw(4);
  // The group joins hiding the old surface and adding the new one, so that a single undo reverts
  // both.
  if (gUndo) gUndo->BeginGroup(LanguageText(kMatchSurfaceToolUndoText).c_str(), 0);
  CopyEntityData(surface, matched);
  if (gUndo)
    gUndo->RecordFlag(surface, UndoFlag::kHide);
  else
    surface->Header.Shown = 0;
  // Recorded as a removal, because undoing the creation means taking the new surface out.
  matched->UndoAction(UNDO_REMOVE, 0);
  CopyRenderProps(surface, matched, 0);
  if (gUndo) gUndo->CloseGroup();
  matched->Draw(1);
  return matched;
}

void MatchSurfaceEdge(short mode) {
  SelectRequest edgeRequest = FeatureRequest({EntKind::kKernelSurface}, {}, kPickEdgeFlags, 1);
  edgeRequest.MaxCount = 1;
  SelectRequest targetRequest = edgeRequest;
  targetRequest.SelectValue = 2;
  RunSurfacePasses([&] {
    if (PickSurfaceInputs(edgeRequest, kEdgePrompt)) {
      const std::vector<PickRecord> picked = SelectedRecords();
      EntData* surface = picked.empty() ? nullptr : picked.front().Entity;
      // Trimmed surfaces are turned away with a message before the target is asked for.
      if (surface && IsSurfaceTrimmed(surface, nullptr)) {
        ShowMessageBox(kMessageBoxInformation, LanguageText(kTrimmedText).c_str(), LanguageText(kTrimmedTitle).c_str());
      } else if (surface) {
        const int edgeId = picked.front().FirstHit();
        if (PickSurfaceInputs(targetRequest, kTargetPrompt)) {
          EntData* target = nullptr;
          // The edge pick has not been deselected, so the selection may still hold the first
          // surface. It is skipped, and the last other entity becomes the target.
          for (const PickRecord& r : SelectedRecords())
            if (r.Entity && r.Entity != surface) target = r.Entity;
          if (target) MatchSurfaceToTarget(target, surface, edgeId, mode);
        }
      }
    }
    DeselectAllEntities();
  });
}

void MatchSurfaceTool() {
  StatusLine* line = gStatusLine;
  for (;;) {
    if (line) {
      line->Init();
      line->SetField(kStatusChoiceBox, 0, 1, SurfaceMethod, kWayList, LanguageText(kWayLabel).c_str(),
                     LanguageText(kWayText).c_str());
      line->ClearSelection();
      line->Draw();
    }
    // The way that stood before the pass: a new choice counts from the next.
    const double way = std::isfinite(SurfaceMethod) ? std::trunc(SurfaceMethod) : 0;
    // Way 1 runs mode 0 and way 2 runs mode 1. Fractions are cut off, so 1.7 counts as 1, and a
    // value that is not finite becomes 0 and just waits.
    if (way == 1)
      MatchSurfaceEdge(0);
    else if (way == 2)
      MatchSurfaceEdge(1);
    else
      WaitForToolChange();
    // The choice is read back before the loop goes round, since the next round fills the box from
    // SurfaceMethod. Only a changed field repeats the loop; any other reason to stop ends the
    // tool.
    if (line) line->GetField(0, &SurfaceMethod, nullptr);
    if (AbortRequested() != kStatusFieldChanged) break;
  }
  if (line) line->Clear();
}
