/*
 * Finds the selected solid with a defining point under a client position and moves that point with
 * the pointer until the button is released. The hit test yields both the solid and the point's
 * index, and the drag works on that pair. The drag loop takes its points from NextDragStep, opens
 * the undo group at the first real movement and rebuilds the solid on each one after that. A loop
 * that ends without a release is rolled back.
 */
#include "misc/SolidHandleDrag.h"

#include <cmath>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidHelpers.h"
#include "display/view/View.h"
#include "misc/DragStep.h"
#include "misc/SelectSet.h"
#include "preferences/DrawingPrefs.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/ToolInput.h"
#include "ui/zolEventPump.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kTextHandleGroup = 10171;

}  // namespace

EntData* SolidHandleAt(short x, short y, int* index) {
  if (!gEntList || !gCurView) return nullptr;
  SelectRequest request;
  request.Aperture = CurrentSelectPrefs().PickBoxSize;
  double rect[4];
  PickRectAt(gCurView, x, y, request.Aperture, rect);
  // Walked from the tail, so where handles of several solids overlap, the one latest in the list
  // wins.
  for (EntListElement* e = gEntList->Tail(); e; e = e->Prev()) {
    EntData* ent = e->GetEnt();
    if (!ent || ent->Header.Kind != EntKind::kSolid || !ent->Header.Selected || !ent->IsVisible() || !ent->Pts)
      continue;
    PickRecord record;
    if (!PickEntPoints(ent, &request, rect, &record) || record.FirstHit() < 0) continue;
    if (index) *index = record.FirstHit();
    return ent;
  }
  return nullptr;
}

bool TitleBlockHitTest(short x, short y) { return SolidHandleAt(x, y, nullptr) != nullptr; }

bool DragSolidHandle(short x, short y) {
  int index = -1;
  EntData* solid = SolidHandleAt(x, y, &index);
  if (!solid || index < 0 || index >= solid->NumDefPts) return false;
  // Copied by value, because the steps below overwrite this point and both the target and the
  // rollback need where it began.
  const Pt3D original = solid->Pts[index];
  const Pt3D start = SCData::CursorPoint(x, y, gSCData->IsFlagSet(SnapKind::kGrid));
  UndoManager* undo = gUndo;
  bool groupOpen = false, moved = false;
  Pt3D last = start;
  bool released = false;
  DragStep step;
  while (NextDragStep(&step)) {
    const Pt3D now = step.point;
    if (DragMoved(now, last)) {
      if (!moved) {
        if (undo && undo->BeginGroup(LanguageText(kTextHandleGroup).c_str(), 1)) groupOpen = true;
        if (groupOpen) {
          // A hole placed at the point moves instead of the point, with its
          // face and parameters: the whole record of what changes is kept.
          EntData* owner = DefiningPointOwner(solid, index);
          if (owner) owner->UndoAction(6, 0);
          // Also reached when no owner was found, so the solid's points are in the group either
          // way.
          if (owner != solid) undo->RecordPoints(solid);
        }
        moved = true;
      }
      // Measured from the press, not the previous step, so errors can't add up: original x 10,
      // start 12, now 15 gives 13.
      const Pt3D target = original + (now - start);
      SetSolidDefiningPoint(solid, 1, index, target);
      LINK_MarkOutOfDate(0, solid);
      last = now;
    }
    if (step.released) {
      released = true;
      break;
    }
  }
  if (!moved) return false;
  if (groupOpen) undo->CloseGroup();
  if (released) return true;
  // Interrupted: the solid goes back to where the press found it, and the
  // part-way drag leaves neither an undo nor a redo step.
  if (groupOpen) undo->PerformUndo(1);
  // Puts the point back directly if undo did not, for instance because no group could be opened.
  if (DragMoved(solid->Pts[index], original)) SetSolidDefiningPoint(solid, 1, index, original);
  return false;
}
