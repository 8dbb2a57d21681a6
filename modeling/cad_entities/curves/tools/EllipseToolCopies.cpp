// Copies of the entity the ellipse and conic tools committed last, placed
// with clicks while Ctrl alone is held.
#include "base/IString.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/curves/tools/CtrlCopyMode.h"
#include "cad_entities/curves/tools/EllipseTools.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kCopyTitle = 260;
constexpr int kEllipseCopyHint = 5259;
constexpr int kConicCopyHint = 261;

// The press that was served last. The start value differs from -1, which stands for Ctrl not being
// down.
int gEllipseToolCopiesLastToolCtrlStamp = -2;

}  // namespace

EntData* PlaceToolCopyAt(const Pt3D& point) {
  EntData* source = LastToolEntity();
  if (!source || !source->HasPoints() || source->NumDefPts < 1 || !gEntList) return nullptr;
  Xform3D shift;
  // The copy's first defining point lands on the given point: with Pts[0] at (1, 2, 0) and the
  // point at (4, 2, 0), everything moves by (3, 0, 0).
  const Pt3D d = point - source->Pts[0];
  shift.Translate(d.x, d.y, d.z);
  EntData* copy = source->Copy(shift);
  if (!copy) return nullptr;
  // The copy goes to the current layer, whichever layer the source is on.
  copy->Header.LayerId = EntCurrentLayerId();
  if (!gEntList->Append(copy)) {
    // A refused copy is still owned here and has to be deleted.
    delete copy;
    return nullptr;
  }
  copy->Draw(1);
  DataEntryBar_ShowEntity(0);
  DataEntryBar_Update(copy);
  if (UndoManager* undo = gUndo) {
    const LocalString title(kCopyTitle);
    undo->BeginGroup(title.c_str() ? title.c_str() : "", 1);
    copy->UndoAction(3, 0);
    undo->CloseGroup();
  }
  return copy;
}

void PlaceToolCopiesWhileCtrl() {
  PlaceCopiesWhileCtrl([](const Pt3D& point) { PlaceToolCopyAt(point); });
}

short OnEllipseToolCtrlKey(short) {
  if (!globals) return 1;
  const int stamp = globals->CtrlDownTime;
  if (stamp == -1) {
    ShowStatusMessage(5, 0, "");
  } else if (stamp != gEllipseToolCopiesLastToolCtrlStamp && !DataEntryBar_HasKeyboard()) {
    // Storing the stamp first makes one press start the copying once, however often the hook is
    // called for it. The hook is off while the copies are placed, so this function is not entered
    // again from within, and is put back afterwards.
    gEllipseToolCopiesLastToolCtrlStamp = stamp;
    globals->SetControlKeyHook(nullptr);
    if (LastToolEntity()) {
      ShowStatusText(4, gLastEllipseTool > 3 ? kConicCopyHint : kEllipseCopyHint);
      PlaceToolCopiesWhileCtrl();
    }
    globals->SetControlKeyHook(OnEllipseToolCtrlKey);
  }
  return 1;
}
