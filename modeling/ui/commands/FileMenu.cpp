#include "ui/commands/FileMenu.h"

#include <algorithm>
#include <string>

#include "base/FileSpec.h"
#include "preferences/PrefsMgr.h"
#include "ui/commands/HelpMenu.h"
#include "ui/commands/MenuBars.h"
#include "ui/zolMenuItem.h"
#include "windows/system/NativeMenu.h"

namespace {

constexpr std::uint8_t kAccelF4 = kAccelKeyF4;

CamProgramProbe gCamProbe = nullptr;

// After Quit: a separator and the listed recent files (the first
// MenuMaxFiles), then a separator and the Samples sub-menu.
void AddRecentFileItems(zolMenuBar* bar, const zolFilePrefsGroup* files) {
  zolMenu* file = bar ? bar->GetMenu()->FindSubMenu(kFileMenuId) : nullptr;
  const zolMenuItem* quit = file ? file->FindItem(kFileMenuId * 256 + kQuitItem) : nullptr;
  if (!quit) return;
  bar->RemoveItemsFrom(kFileMenuId, file->GetItemPosition(quit) + 1);
  const int listed = files ? static_cast<int>(std::min<std::uint32_t>(files->MenuMaxFiles, 20)) : 0;
  for (int i = 0; i < listed; ++i) {
    FileSpec spec;
    if (!files->GetRecentFile(i, spec)) break;
    if (i == 0) file->AddSeparator();
    const short item = static_cast<short>(kFirstRecentFileItem + i);
    // The number is the entry's mnemonic.
    const std::string text =
        "&" + std::to_string(i + 1) + " " + MenuItemTextOf((files->ShowPath ? spec.Folder() : "") + spec.Name());
    file->AddItem(new zolMenuItem(text.c_str(), kFileMenuId * 256 + item, 0, 0, MenuCommandCallback, kFileMenuId, item));
  }
  file->AddSeparator();
  file->AddSubMenu(BuildSamplesMenu());
}

}  // namespace

void SetCamProgramProbe(CamProgramProbe probe) { gCamProbe = probe; }

zolMenu* BuildFileMenu() {
  zolMenu* menu = NewMenu(kFileMenuId, 1701, "File");
  AddMenuCommand(menu, kFileMenuId, 1, 1702, "New", 'N', kAccelControl);
  AddMenuCommand(menu, kFileMenuId, 2, 1703, "Open...", 'O', kAccelControl);
  menu->AddSeparator();
  AddMenuCommand(menu, kFileMenuId, 4, 1704, "Close", kAccelF4, kAccelControl);
  AddMenuCommand(menu, kFileMenuId, 5, 1705, "Save", 'S', kAccelControl);
  AddMenuCommand(menu, kFileMenuId, 6, 1706, "Save As...");
  AddMenuCommand(menu, kFileMenuId, 7, 1707, "Revert");
  menu->AddSeparator();
  AddMenuCommand(menu, kFileMenuId, 9, 1708, "Export...");
  AddMenuCommand(menu, kFileMenuId, 10, 1709, "Import...");
  AddMenuCommand(menu, kFileMenuId, kConvertFilesItem, 5348, "Convert Files...");
  // The hand-off needs the outside CAM program; without it the item is left
  // out and the others keep their numbers.
  if (gCamProbe && gCamProbe()) AddMenuCommand(menu, kFileMenuId, kSendToCamItem, 5317, "Send to CAM Program");
  AddMenuCommand(menu, kFileMenuId, 12, 4676, "Open Part Script...");
  menu->AddSeparator();
  AddMenuCommand(menu, kFileMenuId, 14, 1710, "Preferences...");
  AddMenuCommand(menu, kFileMenuId, kShortcutManagerItem, 1711, "Shortcut Manager...");
  menu->AddSeparator();
  AddMenuCommand(menu, kFileMenuId, 17, 4995, "Drawing Size...");
  AddMenuCommand(menu, kFileMenuId, 18, 1712, "Print Setup...");
  AddMenuCommand(menu, kFileMenuId, 19, 1713, "Print Layout...", 'P', kAccelControl);
  AddMenuCommand(menu, kFileMenuId, 20, 1714, "Print...");
  menu->AddSeparator();
  AddMenuCommand(menu, kFileMenuId, kQuitItem, 1716, "Quit", 'Q', kAccelControl);
  menu->AddSeparator();
  menu->AddSubMenu(BuildSamplesMenu());
  if (zolMenuItem* revert = menu->FindItem(kFileMenuId * 256 + 7)) revert->SetEnabled(0);
  return menu;
}

zolMenu* BuildNoDocumentFileMenu() {
  zolMenu* menu = NewMenu(kFileMenuId, 1701, "File");
  AddMenuCommand(menu, kFileMenuId, 1, 1702, "New", 'N', kAccelControl);
  AddMenuCommand(menu, kFileMenuId, 2, 1703, "Open...", 'O', kAccelControl);
  menu->AddSeparator();
  AddMenuCommand(menu, kFileMenuId, kConvertFilesItem, 5348, "Convert Files...");
  menu->AddSeparator();
  AddMenuCommand(menu, kFileMenuId, kQuitItem, 1716, "Quit", 'Q', kAccelControl);
  menu->AddSeparator();
  menu->AddSubMenu(BuildSamplesMenu());
  return menu;
}

void UpdateRecentFileItems() {
  const PrefsMgr* prefs = PrefsMgr::Get();
  const zolFilePrefsGroup* files = prefs ? &prefs->filePrefs : nullptr;
  AddRecentFileItems(gMenuBar, files);
  AddRecentFileItems(gNoDocumentMenuBar, files);
  if (zolMenuBar* shown = ShownMenuBar()) shown->Redraw();
}
