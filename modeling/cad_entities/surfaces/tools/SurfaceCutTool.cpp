/*
 * Cuts marked entities with marked planes: one pick puts mark 1 on the planes, a second puts mark
 * 2 on the targets, and CutPass then finds both by walking the entity list. Each plane goes
 * through CutSelectedWithPlane, which chooses a cutter by the target's kind. Bodies and meshes get
 * a record from NewHiddenRecord that AddRecordResults hangs the section curves on, while curves
 * get an owner point linked to their crossings. The Ctrl hook shares its option with the pass
 * through gCutToSectionLayers, so it must be installed before the picks and taken out after the
 * run.
 */
#include "cad_entities/surfaces/tools/SurfaceCutTool.h"

#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/NumberText.h"
#include "base/UnitLabels.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CurveConversions.h"
#include "cad_entities/curves/IntersectionRecords.h"
#include "cad_entities/curves/PlanarDisks.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/curves/SurfaceSections.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoAction.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

int gCutToSectionLayers = 0;

namespace {

constexpr std::uint32_t kSurfaceCutToolUndoText = 1452;
constexpr std::uint32_t kPlanesPrompt = 1491, kTargetsPrompt = 1492;
constexpr std::uint32_t kAlongXName = 1526, kAlongYName = 1527, kAlongZName = 1528, kTiltedName = 1529;
constexpr std::uint32_t kLayersOnHint = 1530, kLayersOnTargetsHint = 1531;
constexpr std::uint32_t kSectionsLayerName = 4804;
constexpr std::uint8_t kPlaneMark = 1, kTargetMark = 2;
constexpr std::uint8_t kInputLink = 1;
constexpr int kLayerFlag = 11;

// Tells the Ctrl hook which hint to show: 0 while planes are picked, 1 once the target pick has
// begun.
short gSecondPick = 0;
// The Ctrl-key state word that last switched the option on.
int gLastOnWord = 0;

bool IsPlane(const EntData* e) {
  return e && e->Header.IsType(EntKind::kSurface) && e->Header.SubType == SurfClass::kClipPlaneSubType;
}

void CutBodyWithPlane(EntData* plane, EntData* entity) {
  Pt3D origin, normal;
  if (!PlaneSurfaceFrame(plane, &origin, &normal)) return;
  zolList made;
  if (!SectionEntityByPlane(entity, origin, normal, &made)) {
    // A failed section may still have left curves in the list. They belong to no entity list yet,
    // so they are freed here.
    for (int i = 0; i < made.Count(); ++i) delete static_cast<EntData*>(made.Get(i));
    return;
  }
  std::vector<EntData*> results;
  for (int i = 0; i < made.Count(); ++i) results.push_back(static_cast<EntData*>(made.Get(i)));
  AddRecordResults(NewHiddenRecord(ASURF_PLANE_CUT, 2, LINK_ISECT_PLNSURF, {plane, entity}), results, LINK_ISECT_PLNSURF);
}

void CutMeshWithPlane(EntData* plane, EntData* mesh) {
  Pt3D origin, normal;
  if (!PlaneSurfaceFrame(plane, &origin, &normal)) return;
  std::vector<EntData*> results;
  // A plane that misses the mesh leaves no record behind.
  if (!SectionMeshByPlane(origin, normal, mesh, results) || results.empty()) return;
  AddRecordResults(NewHiddenRecord(ASURF_PLANE_CUT, 2, LINK_ISECT_PLNSURF, {plane, mesh}), results, LINK_ISECT_PLNSURF);
}

void CutCurveWithPlane(EntData* plane, EntData* curve) {
  Pt3D origin, normal;
  if (!PlaneSurfaceFrame(plane, &origin, &normal)) return;
  Pt3D crossings[kCurveSectionRoom];
  // Carries the room of the array into the query and the number of crossings found out of it.
  short count = kCurveSectionRoom;
  if (!CurvePointQuery(curve, &origin, &normal, crossings, &count) || count <= 0) return;
  auto* owner = new PointClass;
  owner->Header.SetSubType(PointSubType::kCurvePlaneOwner);
  owner->Header.Member = 1;
  // The owner sits at the first crossing and stands for the whole cut: three crossings give one
  // owner and three points linked from it.
  owner->AssignPoints(&crossings[0], 1);
  RecordCreated(owner);
  LINK_AddLink(curve, owner, LINK_PLNCURVE_ISECT, 0, kInputLink);
  LINK_AddLink(plane, owner, LINK_PLNCURVE_ISECT, 0, kInputLink);
  for (short i = 0; i < count; ++i) {
    PointClass* point = PointClass::ConstructAt(crossings[i]);
    if (!point) break;
    point->Draw(1);
    RecordCreated(point);
    LINK_AddLink(owner, point, LINK_PLNCURVE_ISECT, 0, kInputLink);
  }
}

// Takes inches and gives the value in the document unit followed by its abbreviation, so layer
// names read in the units the user works in.
std::string Coordinate(double inches) {
  char number[256] = {};
  char unit[33] = {};
  FormatNumber(InchesToUnit(inches, kDocumentUnit), number, sizeof number, false, 0);
  FormatUnitValue(kDocumentUnit, kUnitAbbreviation, unit, sizeof unit, true);
  return std::string(number) + " " + unit;
}

std::string SectionLayerName(EntData* plane) {
  Pt3D origin, normal;
  PlaneSurfaceFrame(plane, &origin, &normal);
  // The axis test below reads the normal stored in the plane, not the one the frame call gave;
  // only the origin is kept from that call.
  normal = static_cast<SurfClass*>(plane)->Normal;
  std::string name;
  // Only a component of exactly 1.0 takes an axis name. A normal of (0, 0, 1) is named after Z and
  // origin.z, while (0, 0, -1) or a slanted one gets the tilted text and the plane's own name.
  if (normal.x == 1.0)
    name = LanguageText(kAlongXName) + " " + Coordinate(origin.x);
  else if (normal.y == 1.0)
    name = LanguageText(kAlongYName) + " " + Coordinate(origin.y);
  else if (normal.z == 1.0)
    name = LanguageText(kAlongZName) + " " + Coordinate(origin.z);
  else {
    char own[256] = {};
    const char* text = plane->GetName(own, sizeof own);
    name = LanguageText(kTiltedName) + " " + (text ? text : "");
  }
  return name.substr(0, 255);
}

// Works on a copy of the standing pick mask, so the filter's changes do not reach gSelect. The
// mark passed here is the value the list walks later compare with Header.Selected.
bool SurfaceCutToolPicked(std::uint8_t mark, std::uint32_t prompt, void (*filter)(SelectRequest&)) {
  SelectRequest request = gSelect ? gSelect->Mask : SelectRequest{};
  request.SelectValue = mark;
  filter(request);
  return PickSurfaceInputs(request, prompt);
}

void PlanesOnly(SelectRequest& r) {
  SetPickFilter(r.KindFilter, EntKind::kSurface, kFilterOnly);
  r.SubtypeFilter = SurfClass::kClipPlaneSubType;
}

void CutTargets(SelectRequest& r) {
  // The first call narrows the filter to solids and the following ones widen it again, so it has
  // to stay first.
  SetPickFilter(r.KindFilter, EntKind::kSolid, kFilterOnly);
  SetPickFilter(r.KindFilter, kFilterCurves, kFilterAllow);
  SetPickFilter(r.KindFilter, EntKind::kKernelSurface, kFilterAllow);
  SetPickFilter(r.KindFilter, EntKind::kMesh, kFilterAllow);
  // Clears a subtype that the copied mask may carry, which would otherwise narrow the targets.
  r.SubtypeFilter = 0;
}

void CutPass() {
  gSecondPick = 0;
  if (!SurfaceCutToolPicked(kPlaneMark, kPlanesPrompt, PlanesOnly)) return;
  gSecondPick = 1;
  if (!SurfaceCutToolPicked(kTargetMark, kTargetsPrompt, CutTargets)) return;
  // Opened only after both picks have succeeded, so an abandoned pick leaves no undo group open.
  if (gUndo) gUndo->BeginGroup(LanguageText(kSurfaceCutToolUndoText).c_str(), 1);
  // Remembered because each section layer becomes current as it is created; it is also the parent
  // of the common sections layer.
  const LayerId noted = gLayers ? gLayers->CurrentLayerId() : kNoLayer;
  // Read once, after the second pick: a Ctrl release the hook saw before then has switched the
  // option off, and a later key change cannot split the pass between two modes.
  const bool toLayers = gCutToSectionLayers != 0 && gLayers;
  if (toLayers && gUndo) gUndo->RecordLayerVisibility();
  LayerId parent = kNoLayer;
  // Collected before any cutting, because the cuts append to the list being walked.
  std::vector<EntData*> planes;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (EntData* d = e->GetEnt(); IsPlane(d) && !d->Header.Deleted && d->Header.Selected == kPlaneMark)
      planes.push_back(d);
  for (EntData* plane : planes) {
    if (toLayers) {
      // Made at the first plane and reused by the rest: three planes give one sections layer with
      // three layers under it.
      if (parent == kNoLayer) {
        const std::string base = LanguageText(kSectionsLayerName);
        const char* unique = gLayers->UniqueLayerNameFor(base.c_str(), false, noted);
        parent = gLayers->CreateLayer(unique ? unique : base.c_str(), noted, true);
        if (gUndo && parent != kNoLayer) gUndo->RecordLayerCreate(static_cast<std::int16_t>(parent));
      }
      // Has to come before the cut, since the new layer must be current when the results are
      // created.
      CreatePlaneSectionLayer(plane, parent, true);
    }
    CutSelectedWithPlane(plane);
  }
  if (toLayers) {
    gLayers->SetCurrentLayer(noted);
    GetLayerHost().DesignExplorerNotify(0);
    NotifyLayerChange(1, true);
  }
  if (gUndo) gUndo->CloseGroup();
}

}  // namespace

// Opens no undo group of its own; the callers here hold one open so that a whole cut is undone in
// one step.
void RecordCreated(EntData* entity) {
  gEntList->Append(entity);
  entity->UndoAction(UNDO_REMOVE, 0);
}

// The record is in the list and recorded before its links are made. Links follow the order of
// inputs, so the plane of a cut comes before the entity it cuts.
ASurfClass* NewHiddenRecord(std::uint8_t type, std::uint8_t mode, std::uint8_t kind,
                            std::initializer_list<EntData*> inputs) {
  auto* record = new ASurfClass;
  record->Header.SetSubType(type);
  record->Header.Member = 1;
  record->Options[0] = mode;
  RecordCreated(record);
  for (EntData* input : inputs) LINK_AddLink(input, record, kind, 0, kInputLink);
  return record;
}

void AddRecordResults(ASurfClass* record, const std::vector<EntData*>& results, std::uint8_t kind) {
  for (EntData* result : results) {
    RecordCreated(result);
    LINK_AddLink(record, result, kind, 0, kInputLink);
    result->Draw(1);
  }
}

void CutSelectedWithPlane(EntData* plane) {
  if (!IsPlane(plane) || !gEntList) return;
  // A snapshot is needed because the cutters append their results to this same list.
  std::vector<EntData*> targets;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (EntData* d = e->GetEnt(); d && !d->Header.Deleted && d->Header.Selected == kTargetMark) targets.push_back(d);
  for (EntData* target : targets) {
    const int kind = target->Header.Kind;
    // Kinds without a cutter are passed over silently. Points are ruled out before IsCurve is
    // asked, so a marked point is not cut.
    if (kind == EntKind::kSolid || kind == EntKind::kKernelSurface)
      CutBodyWithPlane(plane, target);
    else if (kind == EntKind::kMesh)
      CutMeshWithPlane(plane, target);
    else if (kind != EntKind::kPoint && CurveClass::IsCurve(target))
      CutCurveWithPlane(plane, target);
  }
}

std::int16_t CreatePlaneSectionLayer(EntData* plane, LayerId parent, bool move) {
  if (!IsPlane(plane) || !gLayers || !gLayers->LayerExists(parent)) return -1;
  const std::string name = SectionLayerName(plane);
  const LayerId id = gLayers->CreateLayer(name.c_str(), parent, true);
  if (id == kNoLayer) return -1;
  const auto shortId = static_cast<std::int16_t>(id);
  if (move) {
    // Recorded before SetLayer, so that undo has the plane's former layer.
    plane->UndoAction(UNDO_FLAG, kLayerFlag);
    plane->SetLayer(shortId, plane);
  }
  // Stays current on return; a caller that needs the former layer must note it beforehand, as
  // CutPass does.
  gLayers->SetCurrentLayer(id);
  if (gUndo) gUndo->RecordLayerCreate(shortId);
  return shortId;
}

// Without globals the word counts as 0, which switches the option off. A word differing from the
// last one is a new press: 5000 switches the option on and shows the hint, 5000 again does
// nothing, and -1 with state 0 switches it off.
short SurfaceCutTool_CtrlHook(short state) {
  const int word = globals ? globals->CtrlDownTime : 0;
  if ((state == 0 && word == -1) || word == 0) {
    ShowStatusText(5, 0);
    gCutToSectionLayers = 0;
  } else if (word != gLastOnWord) {
    gLastOnWord = word;
    gCutToSectionLayers = 1;
    ShowStatusText(4, static_cast<int>(gSecondPick ? kLayersOnTargetsHint : kLayersOnHint));
  }
  return 0;
}

void SurfaceCutTool() {
  if (!globals) return;
  const std::uint8_t snap = globals->SnapOnCtrlShift;
  const AppContext::KeyHook savedCtrl = globals->GetControlKeyHook();
  // Snapping on Ctrl+Shift is suspended while Ctrl serves as the layer switch; the old setting and
  // the old hook come back after the passes end.
  globals->SnapOnCtrlShift = 0;
  globals->SetControlKeyHook(SurfaceCutTool_CtrlHook);
  gCutToSectionLayers = 0;
  RunSurfacePasses([] {
    CutPass();
    // Runs after abandoned passes too, so that marks 1 and 2 do not carry over into the next pass.
    if (gSelect) gSelect->DeselectAll(1);
  });
  ShowStatusText(5, 0);
  globals->SetControlKeyHook(savedCtrl);
  globals->SnapOnCtrlShift = snap;
}
