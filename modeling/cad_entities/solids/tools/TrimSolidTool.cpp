/*
 * Cuts a picked solid with a picked cutter by making a new solid feature whose rebuild performs
 * the cut. TrimSolidTool installs the Ctrl hook and repeats TrimSolidPass, which settles the sweep
 * direction, picks the cutter, shows its arrows, picks the target and calls TrimSolidBy. While the
 * second pick waits, TrimFlipHook may change gTrimFlip, which the pass reads after the pick; once
 * a result sits in the bar, the same hook turns it over through FlipTrimResult. gTrimDirection
 * carries the pass's direction to the hook.
 */
#include "cad_entities/solids/tools/TrimSolidTool.h"

#include <new>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

Pt3D gTrimDirection{0, 0, 1};

namespace {

constexpr std::uint8_t kTrimSolidToolTargetLink = 4;
constexpr std::uint8_t kCutterLink = 1;
constexpr std::uint8_t kTrimSolidToolDroppedByTool = 2;
constexpr std::uint8_t kTrimSolidToolReplaceSelection = 1;
constexpr std::uint8_t kTrimSolidToolAddToSelection = 2;
constexpr std::uint8_t kDirectionShown = 0x04;
constexpr std::uint8_t kSweepField = 0;
constexpr int kTrimSolidToolSurfaceKind = 2;
constexpr short kErase = 0, kTrimSolidToolDrawn = 1, kTrimSolidToolUnhighlighted = 4;

bool TrimSolidToolIsGroup(const EntData* e) { return e && e->Header.IsType(EntKind::kGroup); }
bool IsKernelSurface(const EntData* e) { return e && e->Header.IsType(EntKind::kKernelSurface); }
// A plain solid is left out although the pass accepts one as cutter, which sends TrimFlipHook down
// its solid branch instead.
bool IsCutter(const EntData* e) {
  return e && (CurveClass::IsCurve(e) || TrimSolidToolIsGroup(e) || IsKernelSurface(e) || e->Header.IsType(kTrimSolidToolSurfaceKind));
}

// The curves that carry a group's or curve's arrows.
std::vector<CurveClass*> ArrowCurves(EntData* cutter) {
  std::vector<CurveClass*> out;
  const std::vector<EntData*> curves = TrimSolidToolIsGroup(cutter) ? GroupClass::GetChainedMembers(cutter)
                                                       : std::vector<EntData*>{cutter};
  for (EntData* e : curves)
    if (auto* curve = dynamic_cast<CurveClass*>(e)) out.push_back(curve);
  return out;
}

void TrimSolidToolRedrawView() {
  if (gCurView) gCurView->RedrawInMode(CurrentDisplayMode(), 1, 1, nullptr);
}

// False without an undo manager or when the group is refused; CloseGroup may follow only a true
// answer.
bool TrimSolidToolBeginGroup(std::uint32_t name) { return gUndo && gUndo->BeginGroup(LanguageText(name).c_str(), 1); }

// Takes back what TrimSolidBy set up before a failed rebuild. The entity has already been handed
// to the entity list, so it is marked deleted here and its memory is not freed.
void TrimSolidToolDrop(SolidClass* result) {
  LINK_RemoveLinks(result, false, false);
  result->Header.SetDeleted(kTrimSolidToolDroppedByTool);
}

// True means only that the tool is still running; callers check the selection count to learn
// whether something was picked.
bool TrimSolidToolPick(SelectRequest& request, std::uint32_t prompt, std::uint8_t immediate) {
  ShowStatusText(1, static_cast<int>(prompt));
  gSelect->SelectEntities(request, 0, immediate);
  return ToolChanged == 0;
}

// The sweep choice of the status line's field, kept for the next run.
void ReadSweepChoice() {
  gTrimSweepOption = TrimSweepChoice(gTrimSweepOption);
  if (!gStatusLine) return;
  gStatusLine->Draw();
  // Seeded with the remembered choice, so that choice stands if the field supplies no value.
  double value = gTrimSweepOption;
  gStatusLine->GetField(kSweepField, &value, nullptr);
  gTrimSweepOption = TrimSweepChoice(static_cast<std::int16_t>(value));
}

}  // namespace

std::int16_t TrimSweepChoice(std::int16_t remembered) {
  // Values 0 to 2 pass unchanged; 3 or -1 gives 1, the view direction.
  return remembered >= kTrimSweepAlongZ && remembered <= kTrimSweepTwoPoints ? remembered : kTrimSweepAlongView;
}

bool GetTrimSweepDirection(Pt3D* out, std::int16_t option) {
  if (!out) return false;
  // +Z also serves as the fallback for a view choice without a current view and for a point input
  // that ended with fewer than two points.
  Pt3D direction{0, 0, 1};
  if (option == kTrimSweepAlongView && gCurView) {
    direction = gCurView->target - gCurView->eye;
  } else if (option == kTrimSweepTwoPoints) {
    ShowStatusText(1, static_cast<int>(kTrimPointsPrompt));
    InputEvent event;
    event.Init(2, 2);
    event.GetPlanarInputEvent(kInputUntilMinimum);
    if (ToolChanged == 0 && event.count >= 2) direction = event.GetPt(1) - event.GetPt(0);
    event.Destroy();
  }
  // The negated comparison refuses a NaN length as well as zero.
  if (!(direction.Length() > 0)) return false;
  *out = direction;
  return true;
}

void ShowTrimArrows(EntData* cutter, const Pt3D& direction) {
  if (!cutter) return;
  const Pt3D unit = direction.Normalized();
  if (IsKernelSurface(cutter)) {
    cutter->Header.DisplayFlags |= kDirectionShown;
    gTrimArrowSurface = cutter;
  } else {
    for (CurveClass* curve : ArrowCurves(cutter)) curve->SetDirectionArrow(1, &unit);
  }
  cutter->Draw(kTrimSolidToolDrawn);
}

void RemoveTrimArrows(EntData* cutter, bool shownBefore) {
  if (!cutter) return;
  if (IsKernelSurface(cutter)) {
    if (shownBefore)
      cutter->Header.DisplayFlags |= kDirectionShown;
    else
      cutter->Header.DisplayFlags &= static_cast<std::uint8_t>(~kDirectionShown);
    if (gTrimArrowSurface == cutter) gTrimArrowSurface = nullptr;
  } else {
    for (CurveClass* curve : ArrowCurves(cutter)) curve->SetDirectionArrow(0, nullptr);
  }
  cutter->Draw(kTrimSolidToolDrawn);
}

SolidClass* TrimSolidBy(EntData* target, EntData* cutter, const Pt3D& direction, std::int16_t flip,
                        const Pt3D& pickPoint) {
  if (!target || !cutter || target == cutter) return nullptr;
  auto* result = new (std::nothrow) SolidClass;
  if (!result) return nullptr;
  SolidData& d = result->data;
  // These inputs, the subtype and both links below must be in place before Rebuild, which makes
  // the cut from them.
  d.xDir = direction;
  d.S1 = flip;
  d.params[2] = pickPoint.x;
  d.params[3] = pickPoint.y;
  d.params[4] = pickPoint.z;
  if (gEntList) gEntList->Append(result);
  result->Header.SubType = kTrimSubtype;
  LINK_AddLink(target, result, LINK_SOLID_SHAVE, 0, kTrimSolidToolTargetLink);
  LINK_AddLink(cutter, result, LINK_SOLID_SHAVE, 0, kCutterLink);
  CopyEntityData(target, result);
  // A positive result without a body counts as failure too. The undo group is opened only after
  // this test, so a failed trim records no step.
  if (result->Rebuild() <= 0 || !d.body) {
    TrimSolidToolDrop(result);
    return nullptr;
  }
  const bool grouped = TrimSolidToolBeginGroup(kTrimUndoText);
  CopyEntityAttributes(target, result);
  target->Draw(kErase);
  target->UndoAction(5, UndoFlag::kMakeMember);
  result->UndoAction(3, 0);
  result->Draw(kTrimSolidToolDrawn);
  DataEntryBar_Update(result);
  if (grouped) gUndo->CloseGroup();
  return result;
}

bool FlipTrimResult(SolidClass* result) {
  if (!result || !result->Header.IsSubType(kTrimSubtype)) return false;
  result->Draw(kTrimSolidToolUnhighlighted);
  const bool grouped = TrimSolidToolBeginGroup(kTrimFlipUndoText);
  // Recorded before S1 changes, so the step holds the side to go back to.
  result->UndoAction(6, 0);
  result->data.S1 = result->data.S1 ? 0 : 1;
  // Closed before the rebuild so that the flip is a complete step, which PerformUndo can take back
  // if the rebuild fails.
  if (grouped) gUndo->CloseGroup();
  if (result->Rebuild() > 0) {
    result->Draw(kTrimSolidToolDrawn);
    DataEntryBar_Update(result);
    return true;
  }
  if (grouped) gUndo->PerformUndo(0);
  return false;
}

short TrimFlipHook(short state) {
  if (!globals || !globals->CtrlTapped(state)) return 1;
  EntData* entity = DataEntryBar_GetEntity(1);
  // An entity merely left in the bar is ignored unless it is also selected.
  if (!entity || !entity->Header.Selected) return 1;
  if (IsCutter(entity)) {
    gTrimFlip = gTrimFlip ? 0 : 1;
    ShowTrimArrows(entity, gTrimDirection);
    TrimSolidToolRedrawView();
  } else if (auto* solid = dynamic_cast<SolidClass*>(entity)) {
    // A solid cutter the bar holds keeps the piece at the pick: it has no
    // side to turn over.
    FlipTrimResult(solid);
  }
  return 1;
}

bool TrimSolidPass() {
  ReadSweepChoice();
  // Read before this pass puts its own cutter in the bar; an entity already there selects the
  // other prompt.
  EntData* barEntity = DataEntryBar_GetEntity(1);
  gTrimFlip = 0;
  Pt3D direction{0, 0, 1};
  const bool directed = GetTrimSweepDirection(&direction, gTrimSweepOption);
  if (ToolChanged != 0) return false;
  if (!directed) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(kTrimNoDirectionText).c_str(),
                   LanguageText(kTrimTitle).c_str());
    return true;
  }
  gTrimDirection = direction;

  SelectRequest request = gSelect->Mask;
  // kFilterOnly narrows the filter to one kind and the loop then widens it, so this call has to
  // come first.
  SetPickFilter(request.KindFilter, kTrimSolidToolSurfaceKind, kFilterOnly);
  for (const int kind : {int{kFilterCurves}, EntKind::kSolid, EntKind::kKernelSurface, EntKind::kGroup})
    SetPickFilter(request.KindFilter, static_cast<std::int16_t>(kind), kFilterAllow);
  request.RequiredCount = 1;
  request.MaxCount = 1;
  request.SelectValue = kTrimSolidToolReplaceSelection;
  request.CountPrompt = 0;
  if (!TrimSolidToolPick(request, barEntity ? kTrimCutterAgainPrompt : kTrimCutterPrompt, 0) || gSelect->Count() == 0) return true;
  EntData* cutter = gSelect->SelList()[0].Entity;
  if (!cutter) return true;
  DataEntryBar_Update(cutter);
  // Taken before ShowTrimArrows sets the same flag; read later, it would leave the surface showing
  // its direction after the pass.
  const bool shownBefore = IsKernelSurface(cutter) && (cutter->Header.DisplayFlags & kDirectionShown) != 0;
  ShowTrimArrows(cutter, gTrimDirection);

  SelectRequest second = gSelect->Mask;
  SetPickFilter(second.KindFilter, EntKind::kSolid, kFilterOnly);
  second.RequiredCount = 1;
  second.MaxCount = 1;
  // Adding keeps the cutter as entry 0 of the selection, which puts the target at entry 1.
  second.SelectValue = kTrimSolidToolAddToSelection;
  second.CountPrompt = 0;
  if (TrimSolidToolPick(second, kTrimTargetPrompt, 1) && gSelect->Count() >= 2) {
    const PickRecord& picked = gSelect->SelList()[1];
    EntData* target = picked.Entity;
    const Pt3D at = picked.HitPoints[0];
    // gTrimFlip is read here, after the pick, so Ctrl taps made while it waited count.
    if (target && target != cutter) TrimSolidBy(target, cutter, gTrimDirection, gTrimFlip, at);
  }
  // Reached whether or not a target was picked, so the arrows come off in both cases.
  RemoveTrimArrows(cutter, shownBefore);
  return true;
}

void TrimSolidTool() {
  // TrimSolidPass uses gSelect unchecked, so this test has to stay ahead of the loop.
  if (!gSelect || !GetPickLoopHooks().nextEvent || !GetPickLoopHooks().dragRect) {
    WaitForToolChange();
    return;
  }
  DataEntryBar_SetFlag(0);
  if (globals) globals->SetControlKeyHook(TrimFlipHook);
  if (gStatusLine) {
    gStatusLine->Init();
    const std::string label = LanguageText(kTrimSweepLabel);
    gStatusLine->SetField(kStatusChoiceBox, kSweepField, 1, TrimSweepChoice(gTrimSweepOption), kTrimSweepList, "",
                          label.c_str());
    gStatusLine->ClearSelection();
    gStatusLine->Draw();
  }
  while (ToolChanged == 0 && QuitRequested == 0) {
    TrimSolidPass();
    AbortRequested();
  }
  DataEntryBar_Clear();
  // The hook goes with the tool; left set, a later Ctrl tap could still flip a selected trim
  // result.
  if (globals) globals->SetControlKeyHook(nullptr);
  if (gStatusLine) gStatusLine->Clear();
}
