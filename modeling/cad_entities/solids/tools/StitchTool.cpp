/*
 * Sews the selected entities into one solid after each pick, and keeps the result only when it is
 * closed. StitchTool resets the options, installs the Ctrl hook and repeats StitchPass, which
 * picks and calls StitchSelection. That builds a hidden feature linked to its inputs, rebuilds it,
 * and passes it to KeepClosed or ShowOpenStitchEdges, or drops it on failure. The bool handed back
 * through these calls decides whether the selection is emptied before the next pass.
 */
#include "cad_entities/solids/tools/StitchTool.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/FreeEdgeCurves.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/tools/SolidToolUnitDefaults.h"
#include "dialogs/zolStitchOptsDlgC.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

std::int16_t gStitchMode = 0;
std::int16_t gStitchOptionB = 1;
std::int16_t gStitchOptionC = 1;

namespace {

constexpr double kDefaultLength = 0.1;
constexpr std::uint8_t kSolidLink = 4;
constexpr std::uint8_t kOtherLink = 1;
constexpr std::uint8_t kStitchToolDroppedByTool = 2;
constexpr std::uint8_t kStitchToolHiddenFeature = 1;
constexpr short kDrawn = 1, kUnhighlighted = 4;
constexpr RGBColor kFreeEdgeColour{255, 0, 0};

bool gStitchDialogOpen = false;

bool IsStitchInput(const EntData* e) {
  return e && (e->Header.IsType(EntKind::kMesh) || e->Header.IsType(EntKind::kKernelSurface) ||
               e->Header.IsType(EntKind::kSolid) || e->Header.IsType(EntKind::kGroup));
}

// Keeps pick order and drops repeats, so picks A, B, A give A, B and each input is linked once.
// Order matters because the first input lends its properties to the result.
std::vector<EntData*> SelectedInputs() {
  std::vector<EntData*> out;
  if (!gSelect) return out;
  for (const PickRecord& r : gSelect->SelList())
    if (IsStitchInput(r.Entity) && std::find(out.begin(), out.end(), r.Entity) == out.end()) out.push_back(r.Entity);
  return out;
}

// Takes the links off before marking the result deleted, so that no input stays tied to it. The
// object itself is not freed here.
void StitchToolDrop(SolidClass* result) {
  LINK_RemoveLinks(result, false, false);
  result->Header.SetDeleted(kStitchToolDroppedByTool);
}

// False without an undo manager or when no group opened; callers close a group only on true.
bool StitchToolBeginGroup(std::uint32_t name) { return gUndo && gUndo->BeginGroup(LanguageText(name).c_str(), 1); }

bool Ask(int kind, std::uint32_t text) {
  return ShowMessageBox(kind, LanguageText(text).c_str(), LanguageText(kStitchTitle).c_str());
}

// Copies the current options into the feature, where its rebuild can find them.
void FillStitchFields(SolidClass* result) {
  SolidData& d = result->data;
  d.S1 = gStitchMode;
  d.S2 = 1;
  d.S3 = 0;
  d.S4 = gStitchOptionB;
  d.params[0] = gStitchTolerance;
  d.params[1] = 1.0;
  d.params[2] = gStitchGap;
  // Stored inverted: option 0 gives 1.0, any other value 0.0.
  d.params[3] = gStitchOptionC == 0 ? 1.0 : 0.0;
}

// Makes the hidden result an ordinary visible entity and records its creation and the hiding of
// the inputs in one group, so a single undo reverses both.
void KeepClosed(SolidClass* result, const std::vector<EntData*>& inputs) {
  result->Header.Member = 0;
  const bool grouped = StitchToolBeginGroup(kStitchUndoText);
  result->UndoAction(3, 0);
  for (EntData* input : inputs) input->UndoAction(5, UndoFlag::kMakeMember);
  if (grouped) gUndo->CloseGroup();
  // The result takes the highest display level in the selection, but at least 1: levels 0, 3 and 2
  // give 3.
  int level = 1;
  for (const PickRecord& r : gSelect->SelList()) {
    if (!r.Entity) continue;
    r.Entity->Draw(kUnhighlighted);
    level = std::max(level, static_cast<int>(r.Entity->Header.DisplayLevel));
  }
  result->SetDisplayLevel(static_cast<short>(level));
  result->Draw(kDrawn);
}

}  // namespace

void ResetStitchOptions() {
  gStitchTolerance = kDefaultLength;
  gStitchGap = kDefaultLength;
  gStitchMode = 0;
  gStitchOptionB = 1;
  gStitchOptionC = 1;
}

bool ShowOpenStitchEdges(SolidClass* result) {
  if (!result) return true;
  const bool wanted = Ask(kMessageBoxQuestion, kStitchOpenQuestion);
  if (wanted) {
    Ask(kMessageBoxInformation, kStitchOpenEdgesText);
    // Done before the curves exist, so that the old picks are cleared and the new curves keep
    // their selected mark.
    if (gSelect) gSelect->DeselectAll(1);
    zolList curves;
    FreeEdgesToCurves(result, &curves);
    if (curves.Count() > 0) {
      const bool grouped = StitchToolBeginGroup(kOpenEdgesUndoText);
      for (int i = 0; i < curves.Count(); ++i) {
        auto* curve = static_cast<EntData*>(curves.Get(i));
        if (!curve) continue;
        curve->UndoAction(3, 0);
        if (gEntList) gEntList->Append(curve);
        curve->SetColor(kFreeEdgeColour);
        curve->Header.SetSelected(1);
        curve->Draw(kDrawn);
      }
      if (grouped) gUndo->CloseGroup();
    }
  }
  // Answered either way the open result goes: kept hidden it would stay
  // linked to its inputs with nothing to take it back.
  StitchToolDrop(result);
  // False after the edges were shown, because the selection was already emptied above and the
  // caller should leave it alone.
  return !wanted;
}

bool StitchSelection() {
  const std::vector<EntData*> inputs = SelectedInputs();
  if (inputs.empty()) return true;
  auto* result = new (std::nothrow) SolidClass;
  if (!result) return true;
  result->Header.SubType = kStitchSubtype;
  FillStitchFields(result);
  CopyEntityData(inputs.front(), result);
  // The links are what tells the feature its inputs, so they have to be in place before Rebuild.
  for (EntData* input : inputs)
    LINK_AddLink(input, result, LINK_SOLID_SURFACE, 0,
                 input->Header.IsType(EntKind::kSolid) ? kSolidLink : kOtherLink);
  if (gEntList) gEntList->Append(result);
  result->data.S2 = 1;
  // Cleared before Rebuild, because a nonzero value afterwards is read as a closed result.
  result->data.S3 = 0;
  // Hidden while its fate is open; KeepClosed clears this again.
  result->Header.Member = kStitchToolHiddenFeature;
  if (result->Rebuild() > 0 && result->data.body) {
    if (result->data.S3 != 0) {
      KeepClosed(result, inputs);
      return false;
    }
    return ShowOpenStitchEdges(result);
  }
  Ask(kMessageBoxInformation, kStitchFailedText);
  StitchToolDrop(result);
  // After a failure the picks stay selected, so the next pass can add to them.
  return false;
}

// Needs gSelect, which StitchTool has checked. When a pick brings nothing, *deselect keeps its
// value from the pass before, and that value decides here.
void StitchPass(bool* deselect) {
  SelectRequest request = gSelect->Mask;
  SetPickFilter(request.KindFilter, EntKind::kKernelSurface, kFilterOnly);
  for (const int kind : {EntKind::kSolid, EntKind::kGroup, EntKind::kMesh})
    SetPickFilter(request.KindFilter, static_cast<std::int16_t>(kind), kFilterAllow);
  request.RequiredCount = 1;
  ShowStatusText(1, static_cast<int>(kStitchPrompt));
  gSelect->SelectEntities(request, 0, 0);
  if (ToolChanged == 0 && gSelect->Count() > 0) *deselect = StitchSelection();
  if (*deselect) gSelect->DeselectAll(1);
}

short StitchOptionsHook(short state) {
  // The flag stops a second Ctrl tap from opening another dialog while the first is still running.
  if (gStitchDialogOpen || !globals || !globals->CtrlTapped(state)) return 1;
  gStitchDialogOpen = true;
  StitchOptions options;
  options.SetTolerance(gStitchTolerance);
  options.SetSecondValue(gStitchGap);
  // The names cross over: gStitchMode travels as flag A and gStitchOptionC as the mode. Reading
  // back below must use the same pairs.
  options.SetFlagA(gStitchMode);
  options.SetFlagB(gStitchOptionB);
  options.SetMode(gStitchOptionC);
  // The options change only when the dialog is accepted; otherwise the edited copy is thrown away.
  if (RunStitchOptionsDialog(options)) {
    gStitchTolerance = options.GetTolerance();
    gStitchGap = options.GetSecondValue();
    gStitchMode = options.GetFlagA();
    gStitchOptionB = options.GetFlagB();
    gStitchOptionC = options.GetMode();
  }
  gStitchDialogOpen = false;
  return 1;
}

void StitchTool() {
  if (ToolChanged != 0) return;
  if (!gSelect || !GetPickLoopHooks().nextEvent || !GetPickLoopHooks().dragRect) {
    WaitForToolChange();
    return;
  }
  ResetStitchOptions();
  // Gestures are off while the tool runs, and the earlier setting is put back at the end together
  // with the removal of the hook.
  const std::uint8_t gestures = GestureSwitch;
  GestureSwitch = 0;
  if (globals) globals->SetControlKeyHook(StitchOptionsHook);
  // Starts true, so a first pass without a stitch empties the selection.
  bool deselect = true;
  while (ToolChanged == 0 && QuitRequested == 0) StitchPass(&deselect);
  if (globals) globals->SetControlKeyHook(nullptr);
  GestureSwitch = gestures;
}
