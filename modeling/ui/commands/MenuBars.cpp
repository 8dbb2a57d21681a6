#include "ui/commands/MenuBars.h"

#include "base/IString.h"
#include "base/MenuState.h"
#include "ui/commands/EditMenu.h"
#include "ui/commands/FileMenu.h"
#include "ui/commands/PenMenu.h"
#include "ui/commands/ViewWindowMenus.h"
#include "ui/commands/WorkPlaneMenu.h"
#include "ui/zolMenuItem.h"

zolMenuBar* gNoDocumentMenuBar = nullptr;

namespace {

MenuCommandHandler gHandler = nullptr;

// The language file is not complete yet; an item without its text would show
// as an empty entry.
const char* MenuText(const LocalString& text, const char* englishName) {
  const char* shown = text.c_str();
  return shown && *shown ? shown : englishName;
}

}  // namespace

std::int16_t MenuCommandCallback(std::intptr_t menuId, std::intptr_t item) {
  if (gHandler) gHandler(static_cast<short>(menuId), static_cast<short>(item));
  return 1;
}

void AddMenuCommand(zolMenu* menu, short menuId, short item, std::uint32_t textId, const char* englishName,
                    std::uint8_t accelLetter, std::uint8_t accelModifiers) {
  const LocalString text(textId);
  menu->AddItem(new zolMenuItem(MenuText(text, englishName), menuId * 256 + item, accelLetter, accelModifiers,
                                MenuCommandCallback, menuId, item));
}

zolMenu* NewMenu(short menuId, std::uint32_t textId, const char* englishName) {
  const LocalString text(textId);
  return new zolMenu(MenuText(text, englishName), menuId * 256);
}

void BuildMenuBars(MenuCommandHandler handler) {
  if (gMenuBar || gNoDocumentMenuBar) return;
  gHandler = handler;
  gMenuBar = new zolMenuBar(1);
  gMenuBar->GetMenu()->AddSubMenu(BuildFileMenu());
  gMenuBar->GetMenu()->AddSubMenu(BuildEditMenu());
  gMenuBar->GetMenu()->AddSubMenu(BuildWorkPlaneMenu());
  gMenuBar->GetMenu()->AddSubMenu(BuildPenMenu());
  gMenuBar->GetMenu()->AddSubMenu(BuildViewMenu());
  gMenuBar->GetMenu()->AddSubMenu(BuildWindowMenu());
  gNoDocumentMenuBar = new zolMenuBar(2);
  gNoDocumentMenuBar->GetMenu()->AddSubMenu(BuildNoDocumentFileMenu());
}

void DestroyMenuBars() {
  delete gMenuBar;
  delete gNoDocumentMenuBar;
  gMenuBar = gNoDocumentMenuBar = nullptr;
  gHandler = nullptr;
}

MenuCommandHandler CurrentMenuCommandHandler() { return gHandler; }

bool ShowMenuBar(zolMenuBar* bar) {
  if (!bar) return false;
  for (zolMenuBar* other : {gMenuBar, gNoDocumentMenuBar})
    if (other && other != bar) other->Install(0);
  return bar->Install(1) != 0;
}

zolMenuBar* ShownMenuBar() {
  for (zolMenuBar* bar : {gMenuBar, gNoDocumentMenuBar})
    if (bar && bar->IsInstalled()) return bar;
  return nullptr;
}

void InstallDocumentMenuBars() {
  MenuStateHooks hooks = GetMenuStateHooks();
  hooks.showForDocuments = [](bool anyDocument) {
    if (!ShownMenuBar()) return;
    zolMenuBar* wanted = anyDocument ? gMenuBar : gNoDocumentMenuBar;
    if (wanted && ShownMenuBar() != wanted) ShowMenuBar(wanted);
  };
  SetMenuStateHooks(hooks);
}
