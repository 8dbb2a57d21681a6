/*
 * Runs the deform tool: a mode loop repeats its pass, each pass picks a face and whatever else its
 * mode needs, and all three passes end in MakeDeformFeature. That function creates the feature,
 * links its inputs, rebuilds it and records it only when the rebuild gave a body. The base has to
 * be linked before a handle or a guide, because the handle is later found by its place among the
 * links. gDeformHeight is shared by new features and by DeformHeightEntered, which also applies a
 * committed height to the deform feature bound to the bar.
 */
#include "cad_entities/solids/tools/DeformTool.h"

#include <new>
#include <string>

#include "acis/AcisBinding.h"
#include "acis/AcisDeform.h"
#include "acis/AcisPicks.h"
#include "acis/AcisReport.h"
#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/solids/DeformFeature.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/tools/DeformHandle.h"
#include "cad_entities/solids/tools/FaceOptsFrame.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Outcome.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/StatusLine.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint8_t kBaseLink = 4;
constexpr std::uint8_t kDeformToolInputLink = 1;
constexpr std::uint8_t kDeformToolDroppedByTool = 2;
constexpr std::int16_t kMostGuides = 100;
constexpr std::int16_t kDeformToolUndoWithoutRedo = 1;
constexpr double kMiddle = 0.5;
constexpr short kPushMode = 1, kCurvesMode = 2;

// The height field and its handler are set up before the passes run. The handler is taken off
// again afterwards, so the bar does not call it once the loop has ended.
void RunModeLoop(short (*pass)()) {
  SetFaceOptsField(kDeformHeightLabel, gDeformHeight, DataEntryKind::kNumber, DeformHeightEntered);
  RunFaceOptsPasses(pass);
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 1);
}

// A face of a solid or of a kernel surface: its entity and the face's id.
bool PickDeformFace(std::uint32_t prompt, EntData*& entity, std::int32_t& face) {
  SelectRequest request = LocalFaceRequest(kPickFaces, 1, 1);
  // The request for faces is widened here so that kernel surfaces can be picked as well as solids.
  SetPickFilter(request.KindFilter, EntKind::kKernelSurface, kFilterAllow);
  ShowFaceOptsPrompt(prompt);
  gSelect->DeselectAll(1);
  // A tool change during the pick counts as no pick, even if something was selected.
  if (!gSelect->SelectEntities(request, 0, 0) || gSelect->Count() == 0 || ToolChanged) return false;
  const PickRecord& record = gSelect->SelList()[0];
  entity = record.Entity;
  // -1 stands for a pick without a recorded hit.
  face = record.HitCount > 0 ? record.FirstHit() : -1;
  return entity != nullptr;
}

// The type is tested before the subtype, because solids and kernel surfaces each have their own
// constant for a deform.
bool IsDeformFeature(const EntData* e) {
  if (!e) return false;
  if (e->Header.IsType(EntKind::kSolid)) return e->Header.SubType == kDeformSubtype;
  return e->Header.IsType(EntKind::kKernelSurface) && e->Header.SubType == ASURF_DEFORM;
}

// Rebuilt with a body of its own: a regeneration that only kept the
// feature as it was has made nothing.
bool Rebuilt(EntData* feature) {
  if (auto* solid = dynamic_cast<SolidClass*>(feature)) return solid->Rebuild() != 0 && solid->data.body;
  // An entity of neither class ends here with a null pointer and counts as not rebuilt.
  auto* sheet = dynamic_cast<ASurfClass*>(feature);
  return sheet && sheet->Regenerate() && sheet->Body;
}

// The kernel bridge reports a surface it cannot deform; a solid's deform
// has no operation at all, which the tool says itself.
void ReportUnavailable(EntData* feature) {
  if (!feature->Header.IsType(EntKind::kSolid) || SolidOperationAvailable(kDeformSubtype)) return;
  AcisReportOutcome(kern::Fail(kern::err::Failed), feature, LanguageText(kDeformUnavailableText).c_str());
}

void DeformToolDrop(EntData* entity) {
  if (entity) entity->Header.SetDeleted(kDeformToolDroppedByTool);
}

bool ReeditDeformedSurface(ASurfClass& sheet) {
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kDeformHeightUndoText).c_str(), 1);
  // Saved before the height is overwritten, so that undoing the group brings the former height
  // back.
  sheet.UndoAction(2, 0);
  if (grouped) gUndo->CloseGroup();
  sheet.RealParams[0] = gDeformHeight;
  sheet.Draw(4);
  sheet.Header.OutOfDate = 1;
  if (sheet.Regenerate() && sheet.Body) return true;
  // The group was closed above, so this undo takes back exactly the change that could not be
  // rebuilt.
  if (grouped) DoUndoCommand(kDeformToolUndoWithoutRedo);
  return false;
}

}  // namespace

void SetupDeformStatusLine() {
  if (!gStatusLine) return;
  StatusLine& line = *gStatusLine;
  line.Init();
  line.PressedField = DeformSelectChoice();
  // The field index is the mode number itself: button 0 is the whole face, 1 the push and 2 the
  // curves. DeformTool relies on this when it stores PressedField as the mode.
  for (std::uint8_t i = 0; i < 3; ++i) {
    const std::string text = LanguageText(kDeformModeTexts[i]);
    line.SetField(kStatusIconButton, i, 1, kDeformModePictures[i], 0, "", text.c_str());
  }
  line.ClearSelection();
  line.Draw();
}

DeformModeLoop DeformModeLoopFor(std::uint8_t mode) {
  switch (mode) {
    case 0: return DeformFaceTool;
    case 2: return DeformAlongCurvesTool;
    default: return DeformPushPointTool;
  }
}

void DeformTool() {
  SetupDeformStatusLine();
  for (;;) {
    DeformModeLoopFor(DeformSelectChoice())();
    // Read back before ToolChanged is tested, so a mode chosen during the last loop is remembered
    // even when the tool is ending.
    if (gStatusLine) LastDeformSelect = gStatusLine->PressedField;
    AbortRequested();
    if (ToolChanged) break;
  }
  if (gStatusLine) gStatusLine->Clear();
}

void DeformFaceTool() { RunModeLoop(DeformFacePass); }
void DeformPushPointTool() { RunModeLoop(DeformPushPointPass); }
void DeformAlongCurvesTool() { RunModeLoop(DeformAlongCurvesPass); }

short DeformFacePass() {
  if (!gSelect) return -1;
  EntData* entity = nullptr;
  std::int32_t face = -1;
  if (!PickDeformFace(kDeformFacePrompt, entity, face)) return -1;
  return MakeDeformFeature(0, entity, {}, face, nullptr) ? 1 : 0;
}

short DeformPushPointPass() {
  if (!gSelect) return -1;
  EntData* entity = nullptr;
  std::int32_t face = -1;
  if (!PickDeformFace(kDeformPushFacePrompt, entity, face)) return -1;
  ShowFaceOptsPrompt(kDeformPushPointPrompt);
  InputEvent event;
  event.Init(2, 2);
  // The callback reads this face during GetInputEvent, so it is set before the input. It is
  // cleared right after, so that no pointer to the entity is kept beyond it.
  SetDeformPushFace(entity, face);
  event.callback = TrackDeformPush;
  event.GetInputEvent(kInputUntilMinimum);
  SetDeformPushFace(nullptr, -1);
  short made = -1;
  // With fewer than two points there is nothing to push towards, and the pass reports -1.
  if (ToolChanged == 0 && event.count >= 2) {
    // Copied out of the event; the first point is the one TrackDeformPush may have moved onto the
    // face.
    const Pt3D points[2] = {event.GetPt(0), event.GetPt(1)};
    EntData* feature = MakeDeformFeature(kPushMode, entity, {}, face, points);
    // The drag loop runs inside the pass, so the next face is asked for only after a press away
    // from the handle or a tool change.
    if (feature) DeformHandleDrag(feature);
    made = feature ? 1 : 0;
  }
  event.Destroy();
  return made;
}

short DeformAlongCurvesPass() {
  if (!gSelect) return -1;
  EntData* entity = nullptr;
  std::int32_t face = -1;
  if (!PickDeformFace(kDeformCurvesFacePrompt, entity, face)) return -1;
  SelectRequest request = gSelect->Mask;
  // Only curves can be picked as guides, at least one and at most 100.
  SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
  request.RequiredCount = 1;
  request.MaxCount = kMostGuides;
  ShowFaceOptsPrompt(kDeformCurvesPrompt);
  // The entities are copied out of the selection list before DeselectAll is called on it.
  std::vector<EntData*> curves;
  if (gSelect->SelectEntities(request, 0, 0))
    for (const PickRecord& record : gSelect->SelList())
      if (record.Entity) curves.push_back(record.Entity);
  gSelect->DeselectAll(1);
  if (curves.empty() || ToolChanged) return -1;
  return MakeDeformFeature(kCurvesMode, entity, curves, face, nullptr) ? 1 : 0;
}

// The caller has to append the result to the entity list. u and v are the push point's parameters
// on the face, or 0.5 each in the other modes.
SolidClass* MakeDeformedSolid(EntData* base, std::int32_t face, double u, double v, double height, short mode) {
  auto* feature = new (std::nothrow) SolidClass;
  if (!feature) return nullptr;
  feature->Header.SubType = kDeformSubtype;
  // The base becomes the first deform link. DeformHandleDrag depends on this order when it asks
  // for link 2.
  LINK_AddLink(base, feature, LINK_SOLID_DEFORM, 0, kBaseLink);
  SolidData& d = feature->data;
  DeformFaceId(d) = face;
  DeformMode(d) = mode;
  d.S2 = 0;
  DeformSteps(d) = kDeformStepCount;
  DeformHeight(d) = height;
  DeformFactor1(d) = kDeformFactor;
  DeformFactor2(d) = kDeformFactor;
  DeformU(d) = u;
  DeformV(d) = v;
  CopyEntityData(base, feature);
  return feature;
}

// The counterpart of MakeDeformedSolid, with the same values in the surface's general parameter
// arrays. The slots must stay as they are: ReeditDeformedSurface writes a new height to
// RealParams[0].
ASurfClass* MakeDeformedSurface(EntData* base, std::int32_t face, double u, double v, double height, short mode) {
  auto* feature = new (std::nothrow) ASurfClass;
  if (!feature) return nullptr;
  feature->Header.SubType = ASURF_DEFORM;
  LINK_AddLink(base, feature, LINK_SOLID_DEFORM, 0, kBaseLink);
  feature->IntParams[0] = face;
  feature->Options[0] = mode;
  feature->Options[1] = 0;
  feature->RealParams[0] = height;
  feature->RealParams[1] = kDeformFactor;
  feature->RealParams[2] = kDeformFactor;
  feature->RealParams[3] = u;
  feature->RealParams[4] = v;
  feature->RealParams[5] = kDeformStepCount;
  CopyEntityData(base, feature);
  return feature;
}

EntData* MakeDeformFeature(short mode, EntData* base, const std::vector<EntData*>& curves, std::int32_t face,
                           const Pt3D* points) {
  // Push mode reads both points, so it needs the array; the other modes pass null.
  if (!base || (mode == kPushMode && !points)) return nullptr;
  double u = kMiddle, v = kMiddle;
  if (mode == kPushMode) {
    Pt3D nearest;
    std::int32_t nearestFace = -1;
    if (ClosestPointOnEntityFaces(base, points[0], &nearest, &u, &v, &nearestFace)) {
      // The push point decides the face. If face 12 was picked but the point lies nearest to face
      // 15, face 15 is deformed, and u and v belong to it.
      face = nearestFace;
    } else {
      // A failed search may have written to u and v, so both go back to 0.5 and the picked face is
      // kept.
      u = v = kMiddle;
    }
  }
  EntData* feature = nullptr;
  if (base->Header.IsType(EntKind::kSolid))
    feature = MakeDeformedSolid(base, face, u, v, gDeformHeight, mode);
  else if (base->Header.IsType(EntKind::kKernelSurface))
    feature = MakeDeformedSurface(base, face, u, v, gDeformHeight, mode);
  if (!feature) return nullptr;
  // Listed before the rebuild, which is why a feature that fails stays in the list marked as
  // deleted.
  if (gEntList) gEntList->Append(feature);
  PointClass* handle = nullptr;
  if (mode == kPushMode) {
    // When no handle point can be made the feature is still built without that link, and
    // DeformHandleDrag then returns at once.
    handle = PointClass::ConstructAt(points[1]);
    if (handle) {
      if (gEntList) gEntList->Append(handle);
      base->Draw(0);
      LINK_AddLink(handle, feature, LINK_SOLID_DEFORM, 0, kDeformToolInputLink);
    }
  } else if (mode == kCurvesMode) {
    for (EntData* curve : curves) LINK_AddLink(curve, feature, LINK_SOLID_DEFORM, 0, kDeformToolInputLink);
  }
  if (!Rebuilt(feature)) {
    // The links go first, so neither the base nor any guide stays tied to a dead feature. The
    // entities are only marked, not freed, and ReportUnavailable can still read the feature's
    // type.
    LINK_RemoveLinks(feature, false, false);
    DeformToolDrop(feature);
    // The handle is null outside push mode, which DeformToolDrop accepts.
    DeformToolDrop(handle);
    base->Draw(1);
    ReportUnavailable(feature);
    return nullptr;
  }
  // Recorded only now that a body exists, so a failed attempt leaves no undo step.
  RecordLocalFeature(base, feature, kDeformUndoText, handle);
  if (DataEntryBarExists()) DataEntryBar_Update(feature);
  feature->Draw(1);
  return feature;
}

void DeformHeightEntered(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t interim) {
  // The value is taken while typing too, so the next feature uses it; only a commit goes on to
  // change an existing one.
  ReadFaceOptsValue(texts[0], gDeformHeight);
  if (interim || !DataEntryBarExists()) return;
  EntData* bound = DataEntryBar_GetEntity(1);
  if (!IsDeformFeature(bound)) return;
  bool rebuilt = false;
  // Surfaces keep the height in RealParams and have their own undo handling here, while solids go
  // through the routine shared by the local features.
  if (auto* sheet = dynamic_cast<ASurfClass*>(bound))
    rebuilt = ReeditDeformedSurface(*sheet);
  else
    rebuilt = ReeditLocalFeature(kDeformSubtype, kDeformHeightUndoText,
                                 [](SolidClass& feature) { DeformHeight(feature.data) = gDeformHeight; });
  if (!rebuilt) return;
  DataEntryBar_Update(bound);
  bound->Draw(1);
}
