// The loops of the corner tools and their Ctrl hooks: Ctrl held keeps the
// curves as they are, with its own prompts.
#include <cstdint>
#include <string>

#include "base/IString.h"
#include "cad_entities/core/ActiveContext.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleTangents.h"
#include "cad_entities/curves/ConstraintRemoval.h"
#include "cad_entities/curves/tools/CornerTools.h"
#include "drafting/CornerConstruction.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolCursor.h"
#include "windows/system/ShellGlobals.h"
#include "undo/UndoManager.h"

// Runs the interactive corner tools, each a loop that picks curves, builds the corner and starts
// over until ToolChanged is set. The three two-curve tools share TwoCurveTool and differ by a
// ToolRow, while the three-curve fillet and the corner trim have loops of their own. The Ctrl
// hooks show a prompt and leave a mode in gCornerTrimMode or gFillet3Keep, which is read when the
// corner is built. Mode and stamp are therefore reset before the first pick.
std::uint8_t gFillet3Keep = 0;

namespace {

constexpr int kFillet2 = 1, kChamfer = 2, kChamferAngle = 3;
// Neither 0 nor -1, which the two-curve hook reads as Ctrl up, so after a reset the first press
// differs from the stamp.
constexpr int kCornerToolLoopsNoPress = -2;
constexpr short kPromptKept = 1, kPromptTemporary = 4, kPromptClear = 5;
constexpr short kEndCursor = 38;

// What differs between the two-curve tools.
struct ToolRow {
  short pickKind;
  short cursor;
  int firstTrim, firstKeep;
  int promptA, promptB;
};
// With Fillet 2, 615 asks for the first curve and 613 does so while Ctrl is held; once
// gCornerCurve1 is set the hook shows 614, or 2081 with Ctrl.
constexpr ToolRow kFillet2Row{0, 92, 615, 613, 614, 2081};
constexpr ToolRow kChamferRow{1, 95, 620, 2083, 619, 2082};
constexpr ToolRow kChamferAngleRow{1, 95, 625, 2085, 624, 2084};

int gCtrlStamp = kCornerToolLoopsNoPress;
int gFillet3Stamp = kCornerToolLoopsNoPress;

// Turns the state of Ctrl into trim mode and prompt. A press is acted on once: with CtrlDownTime
// 5000 the first call stores the stamp and switches to kKeep, later calls with 5000 do nothing,
// and 0 or -1 switches back to kTrim.
short TwoCurveCtrlHook(const ToolRow& row) {
  if (!globals) return 0;
  const int now = globals->CtrlDownTime;
  if (now == 0 || now == -1) {
    gCornerTrimMode = CornerTrimMode::kTrim;
    ShowStatusText(kPromptKept, gCornerCurve1 ? row.promptA : row.firstTrim);
  } else if (now != gCtrlStamp) {
    gCtrlStamp = now;
    gCornerTrimMode = CornerTrimMode::kKeep;
    ShowStatusText(kPromptTemporary, gCornerCurve1 ? row.promptB : row.firstKeep);
  }
  return 0;
}

void SetCtrlHook(AppContext::KeyHook hook) {
  if (globals) globals->SetControlKeyHook(hook);
}

// The loop of Fillet 2, Chamfer and Chamfer Ang.
void TwoCurveTool(int tool, const ToolRow& row, AppContext::KeyHook ctrlHook, DataEntryBarHandler handler) {
  ShowCornerFields(tool);
  DataEntryBar_SetHandler(handler, 1);
  SetCtrlHook(ctrlHook);
  gCornerTrimMode = CornerTrimMode::kTrim;
  gCornerCurve1 = gCornerCurve2 = nullptr;
  gCtrlStamp = kCornerToolLoopsNoPress;
  EntData* made = nullptr;
  while (ToolChanged == 0) {
    // The Ctrl hook chooses its prompt by gCornerCurve1, so a curve left from the pass before
    // would bring up the second-curve prompt too early.
    gCornerCurve1 = gCornerCurve2 = nullptr;
    SetCursorIndex(row.cursor);
    if (tool == kFillet2) gCtrlStamp = kCornerToolLoopsNoPress;
    // The mode outlives a pass, so with Ctrl still held the next corner begins in keep mode and
    // needs the matching prompt.
    ShowStatusText(kPromptKept, gCornerTrimMode == CornerTrimMode::kTrim ? row.firstTrim : row.firstKeep);
    if (made) DataEntryBar_Update(made);
    made = nullptr;
    CurveClass* curves[2] = {nullptr, nullptr};
    Pt3D reference, picks[2];
    // A failed or interrupted pick goes back to the ToolChanged test, which alone ends the loop.
    if (!PickCornerCurves(row.pickKind, curves, &reference, picks, row.promptA, row.promptB, gCornerPalette)) continue;
    made = MakeCorner(tool, curves[0], curves[1], reference, picks, true, false);
  }
  SetCtrlHook(nullptr);
  DataEntryBar_SetHandler(nullptr, 1);
  SetCursorIndex(kEndCursor);
}

std::string CornerToolLoopsText(int id) {
  const LocalString text(static_cast<std::uint32_t>(id));
  return text.c_str() ? text.c_str() : "";
}

}  // namespace

short Fillet2CtrlHook(short) { return TwoCurveCtrlHook(kFillet2Row); }
short ChamferCtrlHook(short) { return TwoCurveCtrlHook(kChamferRow); }
short ChamferAngleCtrlHook(short) { return TwoCurveCtrlHook(kChamferAngleRow); }

short Fillet3CtrlHook(short state) {
  if (!globals) return 0;
  const int now = globals->CtrlDownTime;
  // Keep mode ends only on state 0 together with -1; a CtrlDownTime of 0 changes nothing here,
  // unlike in the two-curve hook.
  if (state == 0 && now == -1) {
    ShowStatusMessage(kPromptClear, 0, "");
    gFillet3Keep = 0;
  } else if (now != 0 && now != -1 && now != gFillet3Stamp) {
    gFillet3Stamp = now;
    ShowStatusText(kPromptTemporary, 627);
    gFillet3Keep = 1;
  }
  return 0;
}

void Fillet2Tool() { TwoCurveTool(kFillet2, kFillet2Row, Fillet2CtrlHook, Fillet2RadiusChanged); }
void CornerChamferTool() { TwoCurveTool(kChamfer, kChamferRow, ChamferCtrlHook, ChamferDistanceChanged); }
void ChamferAngleTool() {
  if (globals) globals->SetShiftKeyHook(nullptr);
  TwoCurveTool(kChamferAngle, kChamferAngleRow, ChamferAngleCtrlHook, ChamferAngleValuesChanged);
}

void Fillet3Tool() {
  gFillet3Keep = 0;
  ShowStatusText(kPromptKept, 628);
  gFillet3Stamp = kCornerToolLoopsNoPress;
  SetCtrlHook(Fillet3CtrlHook);
  while (ToolChanged == 0) {
    SetCursorIndex(100);
    CurveClass* curves[3] = {nullptr, nullptr, nullptr};
    Pt3D picks[3];
    bool made = false;
    if (PickThreeCornerCurves(3, curves, picks)) {
      if (gSelect) gSelect->DeselectAll(1);
      CircleClass* arc = CircleTangentToThreeCurves(curves, picks, 1);
      if (arc && !arc->Regenerate()) {
        delete arc;
        arc = nullptr;
      }
      if (arc && gEntList) {
        UndoManager* undo = gUndo;
        if (undo) undo->BeginGroup(CornerToolLoopsText(629).c_str(), 1);
        Pt3D tangents[3];
        for (int i = 0; i < 3; ++i) arc->GetPts(&tangents[i], i);
        // The flag is read only now, after the third pick, so its value at this moment decides for
        // all three curves. The trim needs the tangent points just taken from the arc.
        if (!gFillet3Keep) TrimToThreeCurveFillet(tangents, curves);
        for (CurveClass* curve : curves) RemoveCurveConstraints(curve, 1);
        // The list takes over the arc only if Append succeeds; otherwise it is still owned here
        // and deleted.
        if (gEntList->Append(arc)) {
          AttachToActiveView(arc);
          arc->Draw(1);
          arc->UndoAction(3, 0);
          made = true;
        } else {
          delete arc;
        }
        if (undo) undo->CloseGroup();
      } else {
        delete arc;
      }
    }
    // Only the fillet made is selected: an Esc that ended the picks finds
    // nothing selected and ends the tool.
    if (made && gSelect) gSelect->SelectLast();
  }
  SetCtrlHook(nullptr);
  SetCursorIndex(kEndCursor);
}

void CornerTrimTool(PopUpClass* trimPalette) {
  while (ToolChanged == 0) {
    SetCursorIndex(98);
    ShowStatusText(kPromptKept, 631);
    CurveClass* curves[2] = {nullptr, nullptr};
    Pt3D reference, picks[2];
    if (!PickCornerCurves(2, curves, &reference, picks, 630, 630, trimPalette)) continue;
    UndoManager* undo = gUndo;
    if (undo) undo->BeginGroup(CornerToolLoopsText(632).c_str(), 1);
    // Both curves are recorded before BuildFillet2 can change them, so that undo has their old
    // shape.
    curves[0]->UndoAction(1, 0);
    curves[1]->UndoAction(1, 0);
    BuildFillet2(curves[0], curves[1], 0, reference, picks, CornerTrimMode::kSharp);
    if (undo) undo->CloseGroup();
  }
  SetCursorIndex(kEndCursor);
}
