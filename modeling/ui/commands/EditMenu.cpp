#include "ui/commands/EditMenu.h"

#include <filesystem>
#include <system_error>

#include "base/ShellFolders.h"
#include "ui/commands/MenuBars.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"
#include "undo/UndoManager.h"
#include "windows/system/NativeMenu.h"

namespace {

struct EditEntry {
  short item;  // 0: a separator
  unsigned textId;
  const char* englishName;
  unsigned char letter;
  unsigned char modifiers;
};

constexpr EditEntry kEditMenuEntries[] = {
    {1, 1618, "Undo", 'Z', kAccelControl},
    {2, 3984, "Redo", 'Y', kAccelControl},
    {0, 0, nullptr, 0, 0},
    {9, 1719, "Cut", 'X', kAccelControl},
    {10, 1720, "Copy", 'C', kAccelControl},
    {11, 1721, "Copy Pict", 0, 0},
    {kPasteItem, 1722, "Paste", 'V', kAccelControl},
    {14, 6056, "Copy to Quillmar", 0, 0},
    {15, 6057, "Paste from Quillmar", 0, 0},
    {0, 0, nullptr, 0, 0},
    {4, 1723, "Select All", 'A', kAccelControl},
    {5, 1725, "Select Chain", '~', 0},
    {6, 1726, "Selectable Pts", 0, 0},
    {0, 0, nullptr, 0, 0},
    {16, 1727, "Change Direction", 0, 0},
    {17, 1728, "Change Resolution", 0, 0},
    {18, 1729, "Change Layer", 0, 0},
    {19, 1730, "Change Object Type", 0, 0},
    {20, 5199, "Simplify", 0, 0},
    {0, 0, nullptr, 0, 0},
    {8, 1745, "Show Points", 'D', kAccelControl},
    {0, 0, nullptr, 0, 0},
    {kResolveLinksItem, 1732, "Resolve Links", 0, 0},
    {0, 0, nullptr, 0, 0},
    {kRemoveLinksItem, 1733, "Remove Links", 0, 0},
};

PasteProbe gPasteProbe = nullptr;

void SetItemState(zolMenu* menu, short item, bool enabled, bool checked = false) {
  zolMenuItem* entry = menu->FindItem(kEditMenuId * 256 + item);
  if (!entry) return;
  entry->SetEnabled(enabled ? 1 : 0);
  if (checked) entry->SetChecked(1);
}

}  // namespace

void SetPasteProbe(PasteProbe probe) { gPasteProbe = probe; }

bool IsQuillmarInstalled() {
  const std::string common = GetCommonAppDataFolder();
  if (common.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_directory(common + "Norwen-Tarvex/Quillmar/", ec);
}

zolMenu* BuildEditMenu() {
  zolMenu* menu = NewMenu(kEditMenuId, 1718, "Edit");
  for (const EditEntry& e : kEditMenuEntries) {
    if (e.item == 0)
      menu->AddSeparator();
    else
      AddMenuCommand(menu, kEditMenuId, e.item, e.textId, e.englishName, e.letter, e.modifiers);
  }
  // Undo and Redo are offered only while the undo manager has a group to
  // replay; it keeps them so afterwards.
  SetItemState(menu, kUndoMenuItem, gUndo && gUndo->TopUndoCmd());
  SetItemState(menu, kRedoMenuItem, gUndo && !gUndo->IsRedoEmpty());
  SetItemState(menu, 6, true, true);
  SetItemState(menu, kResolveLinksItem, false);
  // Later copies enable Paste themselves.
  SetItemState(menu, kPasteItem, gPasteProbe && gPasteProbe());
  SetItemState(menu, 15, IsQuillmarInstalled());
  return menu;
}
