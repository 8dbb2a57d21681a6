/*
 * Makes sweeps along two rails: a round picks a section and two rails, then builds, lists and
 * records one solid. For a picked edge of a kernel surface a new curve is created and noted in the
 * list named made; that list owns these curves until TwoRailSweepTool_Make appends them to the
 * model or Forget deletes them. The Ctrl hook sets gTwoRailMode while the picks go on; the prompts
 * show it and the solid takes it when it is built.
 */
#include "cad_entities/solids/tools/TwoRailSweepTool.h"

#include <algorithm>
#include <new>
#include <string>

#include "base/LanguageText.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CurveClosure.h"
#include "cad_entities/curves/EdgeCurveFromEntity.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidTwoRailSweep.h"
#include "cad_entities/solids/tools/ProfilePick.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

std::int16_t gTwoRailMode = 0;
std::int16_t gTwoRailStage = 0;

namespace {

// The row is the rail mode and the column the input stage: mode 1 at stage 2 shows 4693.
constexpr std::uint32_t kPrompts[2][3] = {{4683, 4684, 4685}, {4691, 4692, 4693}};
constexpr std::uint32_t kTwoRailSweepToolCreateUndo = 1444;
// Solid and surface picks report the picked edge.
constexpr std::uint32_t kTwoRailPickEdges = 0x2;

int gLastCtrlStamp = -1;

bool TwoRailSweepToolStopped() { return ToolChanged != 0 || QuitRequested != 0; }

void ShowPrompt() {
  const int stage = gTwoRailStage == 1 || gTwoRailStage == 2 ? gTwoRailStage : 0;
  const std::string text = LanguageText(kPrompts[gTwoRailMode == 1 ? 1 : 0][stage]);
  ShowStatusMessage(1, 0, text.c_str());
}

// The curve a pick stands for: the curve of the picked edge for a kernel
// surface (null when none can be made), else the entity itself.
EntData* PickedCurve(const PickRecord& record, std::vector<EntData*>& made) {
  EntData* entity = record.Entity;
  if (!entity || !entity->Header.IsType(EntKind::kKernelSurface)) return entity;
  const std::int32_t edgeId = record.HitCount > 0 ? record.Hits.front() : 0;
  EntData* curve = EdgeCurveFromEntity(entity, edgeId);
  // Only curves created here are noted; an entity picked directly belongs to the model and must
  // not reach Forget, which deletes what it is given.
  if (curve) made.push_back(curve);
  return curve;
}

// Links go before the delete so that nothing stays tied to a freed curve, and clearing the list
// keeps a second call from deleting twice.
void Forget(std::vector<EntData*>& made) {
  for (EntData* curve : made) {
    LINK_RemoveLinks(curve, false, false);
    delete curve;
  }
  made.clear();
}

// The first pick of the selection as a rail; null when nothing was picked.
EntData* PickRail(SelectRequest& request, std::vector<EntData*>& made) {
  ShowPrompt();
  if (!gSelect->SelectEntities(request, 1, 0) || gSelect->Count() == 0 || TwoRailSweepToolStopped()) return nullptr;
  return PickedCurve(gSelect->SelList().front(), made);
}

}  // namespace

short CheckSectionChain(zolList* section) {
  // A non-zero result from Connect means the chain closes; a null or empty section skips the call
  // and is reported like an open one.
  if (section && section->Count() > 0 && CurveChain::Connect(section, nullptr) != 0) return 1;
  ReportOpenProfile(section);
  return 0;
}

short PickTwoRailInputs(SelectRequest* request, zolList* section, EntData** rail1, EntData** rail2,
                        std::vector<EntData*>* made) {
  if (!request || !section || !rail1 || !rail2 || !made || !gSelect) return 0;
  std::vector<EntData*>& curves = *made;
  *request = gSelect->Mask;
  SetPickFilter(request->KindFilter, kFilterCurves, kFilterOnly);
  SetPickFilter(request->KindFilter, EntKind::kGroup, kFilterAllow);
  SetPickFilter(request->KindFilter, EntKind::kPoint, kFilterRefuse);
  SetPickFilter(request->KindFilter, EntKind::kKernelSurface, kFilterAllow);
  request->PickFlags = kTwoRailPickEdges;
  // A selection that already holds profile entities can serve as the section. The rails are asked
  // for with this turned off, after a deselect, so the section's curves are not taken again as a
  // rail.
  request->UseSelection = SelectionHoldsProfileKind() == 1 ? 1 : 0;
  gTwoRailStage = 0;
  ShowPrompt();
  if (!gSelect->SelectEntities(*request, 1, 0) || gSelect->Count() == 0 || TwoRailSweepToolStopped()) return 0;
  // Groups are broken into their curves before the list is read, as the section is to hold curves;
  // for the rails, groups are refused.
  gSelect->ExpandToCurves(EntKind::kGroup);
  for (const PickRecord& record : gSelect->SelList())
    if (EntData* curve = PickedCurve(record, curves)) section->Add(curve);
  if (!CheckSectionChain(section)) {
    Forget(curves);
    return 0;
  }
  gSelect->DeselectAll(1);
  request->UseSelection = 0;
  SetPickFilter(request->KindFilter, EntKind::kGroup, kFilterRefuse);
  gTwoRailStage = 1;
  EntData* first = PickRail(*request, curves);
  gSelect->DeselectAll(1);
  EntData* second = nullptr;
  if (first) {
    gTwoRailStage = 2;
    second = PickRail(*request, curves);
    gSelect->DeselectAll(1);
  }
  gTwoRailStage = 0;
  // One entity cannot serve as both rails. The caller's rail pointers are written only after this
  // test, so they keep their old values on failure.
  if (!first || !second || first == second) {
    Forget(curves);
    return 0;
  }
  *rail1 = first;
  *rail2 = second;
  return 1;
}

short TwoRailSweepTool_Make(zolList* section, EntData* rail1, EntData* rail2, std::vector<EntData*>& made) {
  auto* solid = section && rail1 && rail2 ? new (std::nothrow) SolidClass() : nullptr;
  if (!solid) {
    Forget(made);
    return 0;
  }
  solid->Header.SetSubType(kTwoRailSweepSubtype);
  solid->data.S2 = gTwoRailMode == 1 ? 1 : 0;
  // The rails and section curves get links of the same kind and arguments, so only the order tells
  // them apart: first rail, second rail, then the section in list order.
  LINK_AddLink(rail1, solid, LINK_SOLID_2RAIL_SWEEP, 0, 1);
  LINK_AddLink(rail2, solid, LINK_SOLID_2RAIL_SWEEP, 0, 1);
  for (int i = 0; i < section->Count(); ++i)
    LINK_AddLink(static_cast<EntData*>(section->Get(i)), solid, LINK_SOLID_2RAIL_SWEEP, 0, 1);
  // Built before it is listed: a sweep that cannot be made never enters
  // the model, nor do the edge curves made for it.
  if (!solid->Regenerate() || !gEntList || !gEntList->Append(solid)) {
    LINK_RemoveLinks(solid, false, false);
    delete solid;
    Forget(made);
    return 0;
  }
  if (gSelect) gSelect->Select(solid, 0, 1, 0);
  if (gUndo) gUndo->BeginGroup(LanguageText(kTwoRailSweepToolCreateUndo).c_str(), 1);
  solid->UndoAction(3, 0);
  for (EntData* curve : made) {
    if (!gEntList->Append(curve)) {
      LINK_RemoveLinks(curve, false, false);
      delete curve;
      continue;
    }
    curve->UndoAction(3, 0);
  }
  // Cleared without deleting: the curves still in it now belong to the entity list.
  made.clear();
  if (gUndo) gUndo->CloseGroup();
  solid->Draw(1);
  return 1;
}

short TwoRailSweepTool_OnCtrl(short state) {
  const int stamp = globals ? globals->CtrlDownTime : 0;
  // Ctrl let go, or no globals (stamp 0), gives mode 0. Otherwise a new stamp marks a fresh press:
  // after -1, stamp 500 sets mode 1 and redraws the prompt, and further calls with 500 change
  // nothing.
  if ((state == 0 && stamp == -1) || stamp == 0) {
    gTwoRailMode = 0;
    ShowPrompt();
  } else if (stamp != gLastCtrlStamp) {
    gLastCtrlStamp = stamp;
    gTwoRailMode = 1;
    ShowPrompt();
  }
  return 0;
}

void TwoRailSweepTool() {
  if (globals) globals->SetControlKeyHook(TwoRailSweepTool_OnCtrl);
  gTwoRailMode = 0;
  while (!TwoRailSweepToolStopped()) {
    // Declared inside the loop so that a round starts with an empty section and no curves from the
    // round before.
    zolList section;
    EntData* rail1 = nullptr;
    EntData* rail2 = nullptr;
    std::vector<EntData*> made;
    SelectRequest request;
    if (PickTwoRailInputs(&request, &section, &rail1, &rail2, &made)) {
      if (gSelect) gSelect->DeselectAll(1);
      TwoRailSweepTool_Make(&section, rail1, rail2, made);
    }
  }
  if (globals) globals->SetControlKeyHook(nullptr);
}
