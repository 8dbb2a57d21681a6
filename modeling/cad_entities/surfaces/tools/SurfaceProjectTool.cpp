/*
 * Carries picked curves onto a solid or kernel surface along the direction between two points,
 * either as new curves or as an imprint in a body that takes the target's place. A pass of
 * SurfaceProjectTool reads the status line, picks the curves, picks the target and reads the
 * points, then hands them on in a ProjectionInput. Both roads link the inputs to a result entity,
 * and both may change the list of curves they are given. The way and the imprint switch are
 * globals, read again at the start of each pass.
 */
#include "cad_entities/surfaces/tools/SurfaceProjectTool.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/zolList.h"
#include "cad_entities/core/ASurfTypes.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/SketchLinks.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/CurveJoins.h"
#include "cad_entities/curves/ProjectedCurves.h"
#include "cad_entities/curves/SketchGeometry.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidImprint.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceCutTool.h"
#include "cad_entities/surfaces/tools/SurfaceFeatureFrame.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "undo/UndoAction.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kSurfaceProjectToolUndoText = 1449, kSurfaceProjectToolCurvePrompt = 1481, kSurfaceProjectToolTargetPrompt = 1482, kSurfaceProjectToolPointsPrompt = 1483,
                        kSurfaceProjectToolWayLabel = 1044, kImprintLabel = 5893;
constexpr std::uint8_t kSurfaceProjectToolWayList = 64;
constexpr std::uint8_t kSurfaceProjectToolInputLink = 1;
// Sets the target apart from the curves when a solid is imprinted; a surface target uses the same
// input number as the curves.
constexpr std::uint8_t kImprintTargetLink = 4;
// The pick kind whose first hit is used as a face id.
constexpr int kFaceItem = 6;
constexpr int kLeastWay = 1, kMostWay = 3;

bool IsProfileRecord(const EntData* e) {
  return e && e->Header.IsType(EntKind::kKernelSurface) && e->Header.SubType == ASURF_PROFILE;
}

// Unlinked and out of the list, then deleted.
void DestroyListed(EntData* entity) {
  // Null is accepted, so a caller can pass a profile that was never made. Links and list entry go
  // before the delete, or they would point at freed memory.
  if (!entity) return;
  LINK_RemoveLinks(entity, false, false);
  if (gEntList) gEntList->RemoveEnt(entity);
  delete entity;
}

// The entries the picks stand for: a group's curves, a sketch curve's
// sketch (once), any other curve itself.
std::vector<EntData*> ProjectionEntries(const std::vector<PickRecord>& picked) {
  std::vector<EntData*> entries;
  // A curve driven by a sketch is swapped for the sketch before the duplicate test, so three
  // picked curves of one sketch give a single entry.
  const auto add = [&](EntData* e) {
    if (!e || e->Header.Deleted) return;
    if (EntData* sketch = FindDrivenSolid(e)) e = sketch;
    AddUnique(entries, e);
  };
  for (const PickRecord& r : picked) {
    if (!r.Entity) continue;
    if (r.Entity->Header.IsType(EntKind::kGroup)) {
      // Members that are no curves are passed over. A pick outside a group is not tested here, so
      // that relies on the pick request.
      for (EntData* member : GroupClass::GetChainedMembers(r.Entity))
        if (CurveClass::IsCurve(member)) add(member);
    } else {
      add(r.Entity);
    }
  }
  return entries;
}

int ClampedWay(int way) { return std::clamp(way, kLeastWay, kMostWay); }

void ShowFields() {
  if (!gStatusLine) return;
  StatusLine& line = *gStatusLine;
  line.Init();
  line.SetField(kStatusChoiceBox, 0, 1, LastProjectImprintSelect, kSurfaceProjectToolWayList, LanguageText(kSurfaceProjectToolWayLabel).c_str(), "");
  const std::string imprint = LanguageText(kImprintLabel);
  line.SetField(kStatusCheckBox, 1, 1, gImprintOpt, 0, imprint.c_str(), imprint.c_str());
  line.ClearSelection();
  line.Draw();
}

void ReadFields() {
  if (!gStatusLine) return;
  // Both start from the present settings, so a field that gives no value leaves its setting as it
  // was.
  double way = LastProjectImprintSelect, imprint = gImprintOpt;
  gStatusLine->GetField(0, &way, nullptr);
  gStatusLine->GetField(1, &imprint, nullptr);
  // A value that is not finite must not reach the cast to int, whose result would be undefined.
  // After it the way is held to 1 to 3: 0 becomes 1 and 7 becomes 3.
  if (std::isfinite(way)) LastProjectImprintSelect = static_cast<std::uint8_t>(ClampedWay(static_cast<int>(way)));
  gImprintOpt = imprint != 0 ? 1 : 0;
}

}  // namespace

ASurfClass* NewProjectRecord() {
  if (!gEntList) return nullptr;
  auto* record = new ASurfClass;
  // The subtype and Member are set before RecordCreated, so the record is never registered without
  // them.
  record->Header.SetSubType(ASURF_PROJECTION);
  record->Header.Member = 1;
  RecordCreated(record);
  return record;
}

short ProjectCurvesOntoTarget(const ProjectionInput& input, std::vector<EntData*>& curves) {
  // This is the only early return, and it comes before the undo group is opened; every later path
  // reaches CloseGroup.
  if (!input.target || !gEntList) return 0;
  if (gUndo) gUndo->BeginGroup(LanguageText(kSurfaceProjectToolUndoText).c_str(), 1);
  const Pt3D points[2] = {input.from, input.to};
  // The plain difference, not scaled to length 1: from (1, 0, 0) to (1, 0, -4) gives (0, 0, -4).
  const double direction[3] = {input.to.x - input.from.x, input.to.y - input.from.y, input.to.z - input.from.z};
  // The size is read on each turn because a sketch entry adds its curves to the list being walked;
  // iterators would not survive that growth. A sketch of two curves followed by a line grows the
  // list from two entries to four, and the last three get records.
  for (std::size_t i = 0; i < curves.size(); ++i) {
    EntData* entry = curves[i];
    if (IsSketchSolid(entry)) {
      EntityList profile;
      GetLinkedProfileCurves(entry, profile);
      for (EntData* curve : profile) AddUnique(curves, curve);
      continue;
    }
    ASurfClass* record = NewProjectRecord();
    if (!record) break;
    record->AssignPoints(points, 2);
    record->IntParams[1] = input.faceId;
    record->RealParams[0] = input.way;
    // Both inputs are linked before the projection is tried, so the record stays tied to them even
    // when no curve comes out.
    LINK_AddLink(entry, record, LINK_ISECT_CRVSURFPROJ, 0, kSurfaceProjectToolInputLink);
    LINK_AddLink(input.target, record, LINK_ISECT_CRVSURFPROJ, 0, kSurfaceProjectToolInputLink);
    if (!CurveClass::IsCurve(entry)) continue;
    zolList made;
    const bool projected = ProjectCurveToSurfaceEntity(record, entry, input.target, direction, &made) != 0;
    for (int k = 0; k < made.Count(); ++k) {
      auto* curve = static_cast<EntData*>(made.Get(k));
      // A failed projection can still leave curves in the list. They belong to nothing yet, so
      // they are deleted here or they would leak.
      if (!projected) {
        delete curve;
        continue;
      }
      MatchCurveDirection(entry, curve, 0);
      AddRecordResults(record, {curve}, LINK_ISECT_CRVSURFPROJ);
    }
  }
  // Without an undo manager the answer is 0 even when curves were made, so 0 does not mean that
  // nothing happened.
  return gUndo && gUndo->CloseGroup() ? 1 : 0;
}

void WrapCurvesAsProfile(std::vector<EntData*>& curves) {
  const auto sketch = std::find_if(curves.begin(), curves.end(), [](EntData* e) { return IsSketchSolid(e); });
  if (sketch != curves.end()) {
    // The sketch pointer is copied into the new list before the vector is overwritten, so the
    // iterator is still valid when it is read.
    curves = {*sketch};
    return;
  }
  if (!gEntList) return;
  auto* profile = new ASurfClass;
  profile->Header.SetSubType(ASURF_PROFILE);
  profile->Header.Member = 1;
  profile->Options[0] = SurfConstruction::kNotRebuilt;
  // The links come after this, so a profile the list refuses has none and a plain delete is
  // enough. The curves then stay in the list as they were.
  if (!gEntList->Append(profile)) {
    delete profile;
    return;
  }
  for (EntData* curve : curves) LINK_AddLink(curve, profile, LINK_PROFILE, 0, kSurfaceProjectToolInputLink);
  curves = {profile};
}

short ImprintCurvesOnTarget(const ProjectionInput& input, std::vector<EntData*>& curves) {
  EntData* target = input.target;
  if (!target || !gEntList) return 0;
  std::unique_ptr<EntData> made;
  if (target->Header.IsType(EntKind::kSolid)) {
    auto solid = std::make_unique<SolidClass>();
    // The subtype, face id and way have to be set before Regenerate runs, as it is given no
    // arguments.
    solid->Header.SetSubType(kImprintSubtype);
    solid->data.L1 = input.faceId;
    solid->data.params[0] = input.way;
    made = std::move(solid);
  } else if (target->Header.IsType(EntKind::kKernelSurface)) {
    auto surface = std::make_unique<ASurfClass>();
    surface->Header.SetSubType(ASURF_IMPRINT);
    surface->IntParams[1] = input.faceId;
    surface->RealParams[0] = input.way;
    made = std::move(surface);
  } else {
    return 1;
  }
  // The target's kind has been checked by now, so an unsuitable target leaves the list and the
  // document unchanged.
  WrapCurvesAsProfile(curves);
  EntData* result = made.get();
  const bool solid = target->Header.IsType(EntKind::kSolid);
  LINK_AddLink(target, result, LINK_BODY_IMPRINT, 0, solid ? kImprintTargetLink : kSurfaceProjectToolInputLink);
  for (EntData* entry : curves) LINK_AddLink(entry, result, LINK_BODY_IMPRINT, 0, kSurfaceProjectToolInputLink);
  if (solid)
    CopyEntityAttributes(target, result);
  else
    CopyEntityData(target, result);
  const Pt3D points[2] = {input.from, input.to};
  result->AssignPoints(points, 2);
  // Stays null when a sketch stands for the curves: the sketch was in the document before and must
  // survive a failed imprint.
  EntData* profile = !curves.empty() && IsProfileRecord(curves.front()) ? curves.front() : nullptr;
  // On this failure made still owns the result and deletes it on return, so only its links and the
  // profile need clearing up.
  if (!gEntList->Append(result)) {
    result->Relink(false, false);
    DestroyListed(profile);
    return 0;
  }
  // The list holds the result from here on; if made kept it too, it would be deleted twice. Later
  // failures therefore go through DestroyListed.
  made.release();
  if (!result->Regenerate()) {
    DestroyListed(result);
    DestroyListed(profile);
    target->Draw(1);
    return 0;
  }
  // The group is opened only once the imprint has worked, so a failed one adds no group to the
  // undo history.
  if (gUndo) gUndo->BeginGroup(LanguageText(kSurfaceProjectToolUndoText).c_str(), 1);
  target->Draw(4);
  // Hiding through the undo manager lets one undo bring the target back; without a manager the
  // flag is simply cleared.
  if (gUndo)
    gUndo->RecordFlag(target, UndoFlag::kHide);
  else
    target->Header.Shown = 0;
  // Recorded in the same group as the hiding, so undoing removes the result and shows the target
  // again in one step.
  result->UndoAction(UNDO_REMOVE, 0);
  result->Draw(1);
  if (profile) profile->UndoAction(UNDO_REMOVE, 0);
  if (gUndo) gUndo->CloseGroup();
  return 1;
}

void SurfaceProjectTool() {
  ShowFields();
  SelectRequest curveRequest = FeatureRequest({1, EntKind::kGroup}, {}, kPickWholeBodies, 1);
  curveRequest.CountPrompt = 1;
  const auto pass = [&] {
    ReadFields();
    // Fixed for the whole pass, because it decides both how the target is picked and what is done
    // with it.
    const int way = ClampedWay(LastProjectImprintSelect);
    if (!PickSurfaceInputs(curveRequest, kSurfaceProjectToolCurvePrompt)) {
      DeselectAllEntities();
      return;
    }
    if (globals) globals->SetControlKeyHook(nullptr);
    // The curves are taken out of the selection now, since the target is picked into the same
    // selection next.
    std::vector<EntData*> curves = ProjectionEntries(SelectedRecords());
    // Way 3 works on one face, so it asks for a face and allows one pick; the other ways take
    // whole bodies.
    SelectRequest targetRequest = FeatureRequest({EntKind::kSolid, EntKind::kKernelSurface}, {},
                                                 way == 3 ? kPickFaceFlags : kPickWholeBodies, 1);
    if (way == 3) targetRequest.MaxCount = 1;
    // The curves may still be selected, so the target gets the mark 2, which the loop below looks
    // for.
    targetRequest.SelectValue = 2;
    EntData* target = nullptr;
    int faceId = 0;
    if (PickSurfaceInputs(targetRequest, kSurfaceProjectToolTargetPrompt)) {
      for (const PickRecord& r : SelectedRecords())
        if (r.Entity && r.Entity->Header.Selected == 2 && !target) {
          target = r.Entity;
          // The id stays 0 when the pick was not a face.
          faceId = r.Kind == kFaceItem ? r.FirstHit() : 0;
        }
    }
    Pt3D points[2];
    // The tests run from left to right, so the points are asked for only when there is a target
    // and at least one curve.
    if (target && !curves.empty() && ReadSurfacePoints(kSurfaceProjectToolPointsPrompt, points)) {
      ShowStatusText(1, 0);
      const ProjectionInput input{target, way, faceId, points[0], points[1]};
      if (gImprintOpt)
        ImprintCurvesOnTarget(input, curves);
      else
        ProjectCurvesOntoTarget(input, curves);
    }
    DeselectAllEntities();
  };
  for (;;) {
    RunSurfacePasses(pass);
    // A changed way or switch ends only the input it interrupted.
    if (AbortRequested() != kStatusFieldChanged) break;
  }
  if (gStatusLine) gStatusLine->Clear();
}
