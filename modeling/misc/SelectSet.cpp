#include "misc/SelectSet.h"

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ProgramWindows.h"

SelectSet* gSelect = nullptr;

void SelectSet::DeselectAll(short) { count_ = 0; }

void SelectionToolsCommand() { WaitForToolChange(); }

namespace {
int gBracketDepth = 0;
}  // namespace

int CountSelected(short stopAtFirstVisible) {
  if (!gEntList) return 0;
  int count = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    const EntData* x = e->GetEnt();
    if (!x || x->Header.Deleted || !x->Header.Selected) continue;
    if (stopAtFirstVisible) {
      if (x->IsVisible()) return 1;
      continue;
    }
    ++count;
  }
  return count;
}

void RedrawBracket(short action) {
  if (action == 1) {
    ++gBracketDepth;
    return;
  }
  if (action != 2 || gBracketDepth == 0) return;
  if (--gBracketDepth > 0) return;
  // The document menus follow the selection once they are built.
  if (globals) InvalidateViewRect(globals->CurDrawWindow, 0, 0, -1, -1);
}

int RedrawBracketDepth() { return gBracketDepth; }
