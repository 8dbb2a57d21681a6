/*
 * Changes the drawing order by relinking entities of the current list. ArrangeCommand checks that
 * something is selected, ArrangeSelection finds entities by their Selected byte and passes them to
 * the move functions, and the drawing window is invalidated once at the end. The one-step moves
 * act on the first selected entity only.
 */
#include "cad_entities/core/commands/ArrangeSelection.h"

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "misc/SelectSet.h"
#include "ui/commands/Palettes.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr int kTextNothingSelected = 696;

EntData* FirstWithSelected(bool exactlyOne) {
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (x && (exactlyOne ? x->Header.Selected == 1 : x->Header.Selected != 0)) return x;
  }
  return nullptr;
}

}  // namespace

// The list's own operations keep head, tail and both links of every
// neighbour right: a move is a removal and a re-insertion of the same entity.
bool MoveToFront(EntData* entity) {
  if (!gEntList || !entity || !gEntList->Find(entity) || gEntList->LastEntity() == entity) return false;
  gEntList->RemoveEnt(entity);
  return gEntList->Append(entity);
}

bool MoveToBack(EntData* entity) {
  if (!gEntList || !entity || gEntList->FirstEntity() == entity || !gEntList->Find(entity)) return false;
  EntData* head = gEntList->FirstEntity();
  // The head was read before the removal and is known to be another entity, so it remains a valid
  // place to insert before.
  gEntList->RemoveEnt(entity);
  gEntList->InsertBefore(head, entity);
  return true;
}

bool MoveBackwardOne(EntData* entity) {
  if (!gEntList) return false;
  EntListElement* e = gEntList->Find(entity);
  if (!e || !e->Prev()) return false;
  EntData* before = e->Prev()->GetEnt();
  gEntList->Remove(e);
  gEntList->InsertBefore(before, entity);
  return true;
}

bool MoveForwardOne(EntData* entity) {
  if (!gEntList) return false;
  EntListElement* e = gEntList->Find(entity);
  if (!e || !e->Next()) return false;
  EntData* after = e->Next()->GetEnt();
  // Moving the next entity back is the same as moving this one forward: in A B C, forward on B
  // puts C before B and gives A C B.
  return MoveBackwardOne(after);
}

void ArrangeSelection(short mode) {
  if (!gEntList) return;
  switch (mode) {
    case kArrangeForward:
      MoveForwardOne(FirstWithSelected(false));
      break;
    case kArrangeBackward:
      MoveBackwardOne(FirstWithSelected(false));
      break;
    case kArrangeToFront:
    case kArrangeToBack:
      // Marked 3 once moved: still selected, never found again.
      while (EntData* x = FirstWithSelected(true)) {
        // Set before the move and whatever it answers, or an entity already at the end would be
        // found forever. Moving A and B of A B C to the front gives B C A, then C A B, so their
        // order is kept.
        x->Header.Selected = 3;
        if (mode == kArrangeToFront)
          MoveToFront(x);
        else
          MoveToBack(x);
      }
      break;
    default: return;
  }
  if (globals) InvalidateViewRect(globals->CurDrawWindow, 0, 0, -1, -1);
}

void ArrangeCommand(short mode) {
  if (CountSelected(0) == 0) {
    ShowStatusText(1, kTextNothingSelected);
    return;
  }
  ArrangeSelection(mode);
}
