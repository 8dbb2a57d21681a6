// The pending command pair and the marks of the selected tools.
#include "base/msglog.h"
#include "cad_entities/core/AppContext.h"
#include "ui/commands/PopUpClass.h"
#include "windows/system/ShellGlobals.h"

short PopOutTracking = 0;

namespace {

constexpr short kPaletteSelectMainPaletteGroup = 100;
constexpr short kPaletteSelectViewToolsGroup = 115;
constexpr short kViewCommandItems = 4;

short gRememberedGroup = 0;
short gRememberedItem = 0;

short PaletteSelectMagnitude(short v) { return v < 0 ? static_cast<short>(-v) : v; }

void SetCurrentPair(short group, short item) {
  if (!globals) return;
  globals->CommandGroup = group;
  globals->CommandItem = item;
}

}  // namespace

void RememberedToolCommand(short* group, short* item) {
  if (group) *group = gRememberedGroup;
  if (item) *item = gRememberedItem;
}

void ResetRememberedToolCommand() { gRememberedGroup = gRememberedItem = 0; }

void PostToolCommand(short group, short item) {
  if (!globals) return;
  if (group != 0 || item != 0) {
    gRememberedGroup = globals->CommandGroup;
    gRememberedItem = globals->CommandItem;
    SetCurrentPair(group, item);
  } else {
    SetCurrentPair(gRememberedGroup, gRememberedItem);
  }
  ToolChanged = 1;
  // A tool chosen by a command runs, whatever Esc came before it.
  globals->EscapePressed = 0;
  SelectPaletteItem(globals->CommandGroup, globals->CommandItem);
}

void SelectMainTool() {
  SetCurrentPair(kPaletteSelectMainPaletteGroup, 0);
  ToolChanged = 1;
  SelectPaletteItem(kPaletteSelectMainPaletteGroup, 0);
}

void SelectPaletteItem(short group, short item) {
  PopUpClass* p = nullptr;
  if (!PopUpClass::Find(group, &p)) return;
  DeactivatePalettes(nullptr);
  p->RedrawItem(3, 0, p->Selection);
  p->Select(item, 0);
  p->RedrawItem(3, 1, p->Selection);
}

void SelectSubPaletteItem(short group, short item, short subItem) {
  for (PopUpClass* p : PaletteTable) {
    if (!p || p->MenuId != group) continue;
    if (item < 0 || item >= p->NumItems) {
      AssertFailed("i_id<GetNumItems()", "old_popup", __LINE__);
      return;
    }
    PopUpClass* sub = nullptr;
    if (!PopUpClass::Find(p->ItemValues[static_cast<std::size_t>(item)], &sub)) continue;
    sub->RedrawItem(3, 0, sub->Selection);
    sub->SetSelection(subItem);
    sub->RedrawItem(3, 1, sub->Selection);
    return;
  }
}

void PopUpClass::SetSelection(short i_sel) {
  if (i_sel < -1) {
    AssertFailed("(i_sel >= 0)||(i_sel == -1)", "popup", __LINE__);
    return;
  }
  Selection = i_sel;
}

void PopUpClass::Select(short item, short flag) {
  DeactivatePalettes(nullptr);
  if (Selection != -1) RedrawItem(3, 0, Selection);
  SelectionFlag = flag;
  Selection = item;
  if (Selection != -1) RedrawItem(3, 1, Selection);
}

void DeactivatePalettes(PopUpClass* p) {
  const bool all = !p || p->IsToolPalette;
  for (PopUpClass* q : PaletteTable) {
    if (!q || (!all && q != p) || q->Selection == -1) continue;
    if (q->IsShown && q->IsActive) {
      q->RedrawItem(3, 0, q->Selection);
      if (q->OnActivate) q->OnActivate(q, 0);
    }
    q->IsActive = 0;
  }
}

void PopUpClass::OnSelect(PopUpClass* p, short item) {
  if (!p) return;
  if (p->Kind == POPUP_STRS && p->Selection == item && globals && globals->CommandGroup == p->MenuId) return;
  if (p->ParentId != -1) {
    DeactivatePalettes(p);
    p->Selection = item;
    SelectCommand(p->ParentId, p->MenuId);
    p->RedrawItem(3, 1, p->Selection);
    return;
  }
  const bool command = p->MenuId != kPaletteSelectViewToolsGroup || item < kViewCommandItems;
  if (command) DeactivatePalettes(p);
  p->Selection = item;
  p->RedrawItem(3, 1, p->Selection);
  if (command) SetCurrentPair(p->MenuId, p->Selection);
}

short PopUpClass::SelectCommand(short group, short value) {
  if (PopOutTracking) return 0;
  for (PopUpClass* p : PaletteTable) {
    if (!p || p->MenuId != group) continue;
    for (short i = 0; i < p->NumItems; ++i) {
      const short v = p->ItemValues[static_cast<std::size_t>(i)];
      if (v != -1 && PaletteSelectMagnitude(v) == value) {
        SetCurrentPair(group, i);
        p->Select(i, 0);
        return 1;
      }
    }
  }
  return 0;
}

void HighlightCurrentTool() {
  PopUpClass* p = nullptr;
  if (globals && PopUpClass::Find(globals->CommandGroup, &p)) p->RedrawItem(3, 1, p->Selection);
}

void PopUpClass::WaitNextTool() {
  if (ToolChanged == 0 || QuitRequested || IsDocActionPending() || !globals) return;
  // Esc chose no tool: the loop ends, and the command dispatcher answers it
  // (the selection cleared, else the selection tool). A tool chosen after
  // the Esc clears it, and runs.
  if (globals->EscapePressed) return;
  const short group = globals->CommandGroup;
  if (ParentId == -1) {
    if (group == MenuId) ToolChanged = 0;
    return;
  }
  if (group != ParentId) return;
  PopUpClass* parent = nullptr;
  if (!Find(ParentId, &parent)) return;
  if (parent->Selection != MenuId) return;
  if (parent->Selection == -1 || parent->Selection >= parent->NumItems) return;
  if (parent->ItemValues[static_cast<std::size_t>(parent->Selection)] != 0) ToolChanged = 0;
}

void OpenCurrentSubPalette() {
  PopUpClass* p = nullptr;
  if (!globals || !PopUpClass::Find(globals->CommandGroup, &p)) return;
  if (p->Selection < 0 || p->Selection >= p->NumItems) {
    AssertFailed("i_id<GetNumItems()", "old_popup", __LINE__);
    return;
  }
  const short v = p->ItemValues[static_cast<std::size_t>(p->Selection)];
  if (v == -1) return;
  PopUpClass* sub = nullptr;
  if (!PopUpClass::Find(PaletteSelectMagnitude(v), &sub)) return;
  sub->IsActive = 1;
  PopUpClass::DoPaletteOp(sub->MenuId, -1, -1, 3);
}
