/*
 * Picked kernel surfaces, solid faces and clip planes are turned into results at the current
 * offset distance, and a distance typed afterwards moves those results. BuildOffsets makes them
 * through ResultsOf and notes each in gLastOffsetResults; OffsetDistanceHandler, called by the
 * data entry bar, walks that list and moves the entries through MoveResult. The distance itself
 * lives in gSurfaceOffsetDistance, which both paths share. The handler is installed before the
 * passes start and removed after they end.
 */
#include <cmath>

#include "base/LanguageText.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/SurfaceFeatureBuilders.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceFeatureFrame.h"
#include "cad_entities/surfaces/tools/SurfaceFeatureTools.h"
#include "cad_entities/surfaces/tools/SurfaceFieldValues.h"
#include "cad_entities/surfaces/tools/SurfaceToolDefaults.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "undo/UndoAction.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

// Results still open to a typed distance, each with the distance it was made at. The pointers are
// not owned. Passes add to the list; it is emptied when the tool starts or ends and after a typed
// edit.
std::vector<OffsetResult> gLastOffsetResults;

namespace {

constexpr std::uint32_t kOffsetSurfaceToolLabel = 222, kOffsetSurfaceToolPrompt = 1473, kOffsetSurfaceToolUndoText = 1445, kOffsetSurfaceToolEditUndoText = 1433;
constexpr std::int16_t kMostPicks = 2000;
constexpr double kShortestNormal = 1e-14;

void ShowDistance(double distance) { ShowFeatureFields({{kOffsetSurfaceToolLabel, distance, kLengthField}}); }

// The plane's normal scaled to the length; a normal of next to no length
// is taken as it is.
Pt3D AlongNormal(const SurfClass& plane, double length) {
  // A length of 5 on a normal of (0, 0, 2) gives 5 / 2 * (0, 0, 2) = (0, 0, 5); a negative length
  // points the other way.
  const double n = plane.Normal.Length();
  return (n < kShortestNormal ? length : length / n) * plane.Normal;
}

Xform3D Moving(const Pt3D& by) {
  Xform3D move;
  move.SetIdentity();
  return move.Translate(by.x, by.y, by.z);
}

// One offset surface of the face (0: every face of a kernel surface).
EntData* OffsetOf(EntData* source, int faceId, double distance) {
  const std::vector<EntData*> inputs{source};
  return BuildCurveSurface(ASURF_OFFSET, {{inputs, LINK_SURFACE_OFFSET}}, [&](ASurfClass& s) {
    s.RealParams[0] = distance;
    if (source->Header.Kind == EntKind::kSolid) s.RealParams[1] = faceId;
  });
}

// The copy is not yet in the entity list, so it is deleted here when it does not rebuild.
EntData* PlaneCopyOf(const SurfClass& plane, double distance) {
  EntData* copy = plane.Copy(Moving(AlongNormal(plane, distance)));
  if (copy && copy->Regenerate()) return copy;
  delete copy;
  return nullptr;
}

// The results a pick record gives: one per picked face of a solid, one for
// a kernel surface (its faces offset together), one copy of a plane.
std::vector<EntData*> ResultsOf(const PickRecord& record, double distance) {
  EntData* e = record.Entity;
  if (!e) return {};
  // Planes are tested first, by what they are and not by kind. A surface entity that is neither a
  // clip plane nor a kernel surface falls through and gives an empty list.
  if (const SurfClass* plane = AsClipPlaneSurface(e)) {
    EntData* copy = PlaneCopyOf(*plane, distance);
    return copy ? std::vector<EntData*>{copy} : std::vector<EntData*>{};
  }
  std::vector<EntData*> made;
  if (e->Header.Kind == EntKind::kKernelSurface) {
    if (EntData* s = OffsetOf(e, 0, distance)) made.push_back(s);
  } else if (e->Header.Kind == EntKind::kSolid) {
    for (int i = 0; i < record.HitCount; ++i) {
      const int face = record.Hits[static_cast<std::size_t>(i)];
      // Face ids start at 1 here. Zero is what OffsetOf takes for a whole kernel surface, so a hit
      // of 0 or less on a solid is skipped.
      if (EntData* s = face > 0 ? OffsetOf(e, face, distance) : nullptr) made.push_back(s);
    }
  }
  return made;
}

// Moves a result to the distance from its source: an offset rebuilt at it,
// a plane copy shifted along its normal by the difference. False when the
// result does not rebuild.
bool MoveResult(OffsetResult& result, double distance) {
  EntData* e = result.entity;
  e->Draw(4);
  bool built = true;
  if (auto* surface = dynamic_cast<ASurfClass*>(e)) {
    // The undo record has to be taken before the parameter changes, or it would hold the new
    // distance.
    surface->UndoAction(UNDO_MISC_DATA, 0);
    surface->RealParams[0] = distance;
    built = surface->Regenerate();
  } else if (SurfClass* plane = AsClipPlaneSurface(e)) {
    plane->UndoAction(UNDO_PTS, 0);
    // A plane copy stores no offset, so it moves by the difference: made at 10 and typed 15, it
    // shifts 5 along its normal; typed 4, it shifts by -6.
    plane->Transform({kXformAllPoints, Moving(AlongNormal(*plane, distance - result.distance))});
    built = plane->Regenerate();
  }
  e->Draw(1);
  return built;
}

}  // namespace

void BuildOffsets() {
  // The records are copied out before the selection is cleared, since the loop below still needs
  // them.
  const std::vector<PickRecord> records = SelectedRecords();
  DeselectAllEntities();
  const double distance = gSurfaceOffsetDistance;
  bool opened = false;
  for (const PickRecord& record : records)
    for (EntData* result : ResultsOf(record, distance)) {
      // With no list to hold it, the result is dropped here. Its links to the source go first, so
      // that the source is not left linked to a deleted entity.
      if (!gEntList) {
        LINK_RemoveLinks(result, false, false);
        delete result;
        continue;
      }
      // The group opens at the first result that is kept, so a pass that yields nothing leaves no
      // empty undo step.
      if (!opened && gUndo) gUndo->BeginGroup(LanguageText(kOffsetSurfaceToolUndoText).c_str(), 1);
      opened = true;
      gEntList->Append(result);
      result->UndoAction(UNDO_REMOVE, 0);
      result->Draw(1);
      gLastOffsetResults.push_back({result, distance});
    }
  if (!opened) return;
  if (gUndo) gUndo->CloseGroup();
  if (DataEntryBarExists()) DataEntryBar_Update(gLastOffsetResults.front().entity);
  // The list may still hold results of earlier passes, and these are selected again along with the
  // new ones.
  if (gSelect)
    for (const OffsetResult& r : gLastOffsetResults) gSelect->Select(r.entity, 0, 1, 0);
}

void OffsetDistanceHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t code) {
  double distance = 0;
  if (!ReadSurfaceFields(texts, 1, &distance)) return;
  // The typed distance becomes the default for later offsets even when the tests below find
  // nothing to move.
  gSurfaceOffsetDistance = distance;
  if (code != 0 || !DataEntryBarExists() || !DataEntryBar_GetEntity(1) || gLastOffsetResults.empty() || !gUndo) return;
  gUndo->BeginGroup(LanguageText(kOffsetSurfaceToolEditUndoText).c_str(), 1);
  const UndoCommand* step = gUndo->TopUndoCmd();
  bool built = true;
  // MoveResult stands before built in the test, so a failed result does not keep the following
  // ones from being moved.
  for (OffsetResult& result : gLastOffsetResults) built = MoveResult(result, distance) && built;
  gUndo->CloseGroup();
  // One result that fails to rebuild takes back the whole edit. The comparison makes sure that the
  // command on top is still the group opened here, not an older step.
  if (!built && step && gUndo->TopUndoCmd() == step) DoUndoCommand(1);
  // After an edit the results are released: a further typed distance just sets the default until
  // new offsets are built.
  gLastOffsetResults.clear();
  ShowDistance(distance);
}

void OffsetSurfaceTool() {
  ShowDistance(gSurfaceOffsetDistance);
  DataEntryBar_SetHandler(OffsetDistanceHandler, 1);
  SelectRequest request =
      FeatureRequest({EntKind::kKernelSurface, EntKind::kSurface, EntKind::kSolid}, {}, kPickFaceFlags, 1);
  request.MaxCount = kMostPicks;
  gLastOffsetResults.clear();
  RunSurfacePasses([&] {
    if (!PickSurfaceInputs(request, kOffsetSurfaceToolPrompt)) return;
    ShowDistance(gSurfaceOffsetDistance);
    BuildOffsets();
  });
  DeselectAllEntities();
  gLastOffsetResults.clear();
  DataEntryBar_SetHandler(nullptr, 1);
}
