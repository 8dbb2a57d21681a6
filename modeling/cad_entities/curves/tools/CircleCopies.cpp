// Copies of the circle committed last, placed with clicks while Ctrl alone
// is held in the centre-point and opposite-point circle tools.
#include "base/IString.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/tools/CircleTools.h"
#include "cad_entities/curves/tools/CtrlCopyMode.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Copies the last circle to a given point, appends the copy to the entity list and records it as
// an undo group of its own. The Ctrl hook starts the placing loop at most once per key press and
// takes itself off while that loop runs.
constexpr std::uint32_t kCircleCopiesUndoTitle = 147;
constexpr int kCopyHint = 5719;

int gLastToolCtrlStamp = -2;

}  // namespace

CircleClass* PlaceCircleCopyAt(const Pt3D& point) {
  CircleClass* source = LastCircle();
  if (!source || !source->HasPoints() || !gEntList) return nullptr;
  Xform3D shift;
  // The shift starts at the first defining point, so that point lands on the click: from (2, 1, 0)
  // to (5, 5, 0) it is (3, 4, 0).
  const Pt3D d = point - source->Pts[0];
  shift.Translate(d.x, d.y, d.z);
  auto* copy = dynamic_cast<CircleClass*>(source->Copy(shift));
  if (!copy) return nullptr;
  // The copy keeps its colour but takes the current line weight and layer.
  if (globals) copy->Header.Pen.SetWeight(globals->DefaultPen.GetWeight());
  copy->Header.LayerId = EntCurrentLayerId();
  if (!gEntList->Append(copy)) {
    delete copy;
    return nullptr;
  }
  copy->Draw(1);
  ShowCircleBarForEntity(copy);
  if (UndoManager* undo = gUndo) {
    const LocalString title(kCircleCopiesUndoTitle);
    undo->BeginGroup(title.c_str() ? title.c_str() : "", 1);
    copy->UndoAction(3, 0);
    undo->CloseGroup();
  }
  return copy;
}

void PlaceCircleCopiesWhileCtrl() {
  PlaceCopiesWhileCtrl([](const Pt3D& point) { PlaceCircleCopyAt(point); });
}

short OnCircleToolCtrlKey(short) {
  if (!globals) return 1;
  const int stamp = globals->CtrlDownTime;
  if (stamp == -1) {
    // A stamp of -1 means Ctrl is up, so the hint is cleared. Another stamp marks one press, and a
    // repeat of it starts nothing.
    ShowStatusMessage(5, 0, "");
  } else if (stamp != gLastToolCtrlStamp && !DataEntryBar_HasKeyboard()) {
    gLastToolCtrlStamp = stamp;
    globals->SetControlKeyHook(nullptr);
    ShowStatusText(4, kCopyHint);
    PlaceCircleCopiesWhileCtrl();
    globals->SetControlKeyHook(OnCircleToolCtrlKey);
  }
  return 1;
}
