// The tangent circle tool: circles of the tool radius touching two curves
// the user clicks on, offered one at a time (each release of Ctrl shows the
// next); the one shown when the next pair is picked, or the tool is left, is
// committed.
#include <cmath>
#include <cstdio>

#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/CircleTangents.h"
#include "cad_entities/curves/tools/CircleTools.h"
#include "misc/DataEntryNumber.h"
#include "display/view/View.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolCursor.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Offers the circles of the current radius that touch two picked curves, and commits the one on
// show. A pair of picks fills gTangent, the Ctrl hook swaps the shown circle in the entity list
// for the next, and FinishTangentSolutions commits the shown one and deletes the others. gTangent
// owns the solutions until then, and at most one of them is in the list. A typed diameter builds a
// replacement from the stored curve ids.
constexpr int kSolutionRoom = 8;
constexpr short kPickAperture = 8;

struct TangentState {
  CircleClass* solutions[kSolutionRoom] = {};
  int count = 0;
  // 1-based; 0 when none is shown.
  int shown = 0;
  // The two curves of the last pair, by id: either may be deleted later.
  std::int32_t curveIds[2] = {0, 0};
};
TangentState gTangent;

short PickTangentCurve(CurveClass** out, Pt3D* at) {
  while (ToolChanged == 0) {
    InputEvent event;
    event.Init(1, 1);
    event.GetInputEvent(kInputUntilMinimum);
    const bool got = ToolChanged == 0 && event.count >= 1;
    const Pt3D p = got ? event.GetPt(0) : Pt3D{};
    event.Destroy();
    if (!got) continue;
    // A click that hits no curve is ignored and the wait goes on; only a tool change ends it with
    // 0.
    if (CurveClass* curve = CurveUnderPoint(p)) {
      *out = curve;
      *at = p;
      return 1;
    }
  }
  return 0;
}

bool ReadNumber(const char* text, double* value) { return ReadDataEntryNumber(text, value); }

void ShowSolution(int index) {
  CircleClass* circle = gTangent.solutions[index];
  if (!circle || !circle->HasPoints() || !gEntList || !gEntList->Append(circle)) return;
  circle->Regenerate();
  circle->Draw(1);
  ShowCircleBarForEntity(circle);
}

}  // namespace

bool IsTangentSolution(const EntData* entity) {
  for (int i = 0; i < gTangent.count; ++i)
    if (gTangent.solutions[i] == entity) return true;
  return false;
}

void FinishTangentSolutions() {
  for (int i = 0; i < gTangent.count; ++i) {
    CircleClass* circle = gTangent.solutions[i];
    // The slot is cleared first, so IsTangentSolution no longer counts the circle while
    // FinishCircle works on it.
    gTangent.solutions[i] = nullptr;
    if (!circle) continue;
    if (i == gTangent.shown - 1) {
      // The shown circle is in the list only as an offer, so it is taken out before FinishCircle
      // gets it.
      if (gEntList) gEntList->RemoveEnt(circle);
      FinishCircle(circle);
    } else {
      delete circle;
    }
  }
  gTangent.count = 0;
  gTangent.shown = 0;
}

short OnCircleTangentCtrlKey(short state) {
  if (!globals || !globals->CtrlTapped(state) || gTangent.count == 0) return 1;
  if (gTangent.shown > 0) {
    CircleClass* current = gTangent.solutions[gTangent.shown - 1];
    if (current && gEntList) {
      current->Draw(0);
      gEntList->RemoveEnt(current);
    }
  }
  // The old value of shown, which is 1-based, is the 0-based index of the next solution. With 3
  // solutions and shown at 2, index 2 is shown and shown becomes 3; the next tap wraps to index 0
  // and shown becomes 1.
  if (gTangent.shown >= gTangent.count) gTangent.shown = 0;
  ShowSolution(gTangent.shown);
  gTangent.shown += 1;
  return 1;
}

int TangentSolutionCount() { return gTangent.count; }

short CircleTangentToolPair() {
  CurveClass* a = nullptr;
  CurveClass* b = nullptr;
  Pt3D pa, pb;
  SetCursorIndex(22);
  if (!PickTangentCurve(&a, &pa)) return 0;
  // Until the first curve is picked, Ctrl still steps through the previous pair's circles; during
  // the second pick it must not.
  if (globals) globals->SetControlKeyHook(nullptr);
  SetCursorIndex(23);
  ShowStatusText(1, 187);
  if (!PickTangentCurve(&b, &pb)) return 0;
  // The previous circle is committed only once both new curves are picked, and before its array is
  // filled again.
  FinishTangentSolutions();
  CurveClass* curves[2] = {a, b};
  gTangent.count = CirclesTangentToTwoCurvesRadius(std::fabs(gCircleRadius), curves, 0.5 * (pa + pb),
                                                   gTangent.solutions, kSolutionRoom);
  for (int i = 0; i < gTangent.count; ++i)
    if (globals) gTangent.solutions[i]->SetColor(globals->GetPenColor());
  if (gTangent.count > 0) {
    gTangent.shown = 1;
    ShowSolution(0);
  } else {
    const LocalString text(188), title(189);
    ShowMessageBox(kMessageBoxInformation, text.c_str() ? text.c_str() : "", title.c_str() ? title.c_str() : "");
  }
  if (globals) globals->SetControlKeyHook(OnCircleTangentCtrlKey);
  ShowStatusText(1, 5300);
  gTangent.curveIds[0] = a->Header.EntityId;
  gTangent.curveIds[1] = b->Header.EntityId;
  return gTangent.count > 0 ? 1 : 0;
}

void CircleTangentTool() {
  ShowStatusText(1, 186);
  while (ToolChanged == 0) CircleTangentToolPair();
  if (globals) globals->SetControlKeyHook(nullptr);
  FinishTangentSolutions();
  SetCursorIndex(38);
}

short OnCircleTangentBarValue(char texts[][255], const short*, short count, short flag) {
  double d = 0;
  // A diameter that is no number, or too small to make a circle, is refused.
  if (!texts || count < 1 || !ReadNumber(texts[0], &d) || std::fabs(d) < 1e-6) return 0;
  // The bar holds a diameter: 5 gives a radius of 2.5. A minus sign is kept here and dropped by
  // fabs where circles are made.
  gCircleRadius = d / 2;
  // With flag set, only the radius for later circles changes.
  if (flag) return 1;
  CircleClass* bound = CircleBarEntity();
  CurveClass* curves[2] = {FindCurveById(gTangent.curveIds[0]), FindCurveById(gTangent.curveIds[1])};
  if (!bound || !curves[0] || !curves[1]) return 0;
  Pt3D centre;
  bound->GetCenter(&centre);
  // Erased before the attempt, and drawn again below if no replacement can be made or added.
  bound->Draw(0);
  CircleClass* made = CircleTangentToTwoCurvesRadius(std::fabs(gCircleRadius), curves, centre, 0);
  if (!made || !gEntList || !gEntList->Append(made)) {
    delete made;
    bound->Draw(1);
    const LocalString text(148), title(149);
    ShowMessageBox(kMessageBoxInformation, text.c_str() ? text.c_str() : "", title.c_str() ? title.c_str() : "");
    return 0;
  }
  made->Draw(1);
  // The new circle is committed here, the old one deleted, as one step; a
  // solution on offer that was replaced is no longer the tool's to commit.
  for (int i = 0; i < gTangent.count; ++i)
    if (gTangent.solutions[i] == bound) {
      // The empty slot keeps FinishTangentSolutions from deleting the circle a second time, and
      // shown at 0 keeps it from committing one. With bound null, the undo part below skips it: an
      // offered circle was never recorded there.
      gTangent.solutions[i] = nullptr;
      if (gTangent.shown == i + 1) gTangent.shown = 0;
      if (gEntList) gEntList->RemoveEnt(bound);
      delete bound;
      bound = nullptr;
    }
  if (UndoManager* undo = gUndo) {
    const LocalString title(147);
    undo->BeginGroup(title.c_str() ? title.c_str() : "", 1);
    made->UndoAction(3, 0);
    if (bound) bound->UndoAction(5, UndoFlag::kDelete);
    undo->CloseGroup();
  } else if (bound) {
    bound->Header.Deleted = 2;
  }
  ShowCircleBarForEntity(made);
  return 1;
}
