/*
 * Builds the two menu bars, one for when a document is open and one for when none is, and switches
 * between them. Entries made by AddMenuCommand carry a single callback, which passes menu and item
 * to the handler given to BuildMenuBars. The probe given with it decides which commands of the
 * main bar are greyed once the bar is complete. BuildMenuBars must run before a bar can be shown,
 * and DestroyMenuBars clears the state so that the bars can be built again.
 */
#include "ui/commands/MenuBars.h"

#include <string>

#include "base/IString.h"
#include "base/MenuState.h"
#include "base/Log.h"
#include "ui/commands/ArrangeMenu.h"
#include "ui/commands/DimensionMenu.h"
#include "ui/commands/EditMenu.h"
#include "ui/commands/FileMenu.h"
#include "ui/commands/HelpMenu.h"
#include "ui/commands/HelpMenuRouter.h"
#include "ui/commands/PenMenu.h"
#include "ui/commands/RenderMenus.h"
#include "ui/commands/TextMenu.h"
#include "ui/commands/VerifyMenu.h"
#include "ui/commands/ViewWindowMenus.h"
#include "ui/commands/WorkPlaneMenu.h"
#include "ui/zolMenuItem.h"

zolMenuBar* gNoDocumentMenuBar = nullptr;

namespace {

MenuCommandHandler gHandler = nullptr;
MenuCommandProbe gProbe = nullptr;

// A text the language file lacks shows as an empty entry; the log names it.
// Texts that other places show as well (names of views, sizes, colours)
// take a mnemonic in a menu.
std::string MenuText(const LocalString& text, std::uint32_t textId, const char* englishName) {
  const char* shown = text.c_str();
  if (shown && *shown) return MenuEntryText(shown);
  Log::Warning("Menu text " + std::to_string(textId) + " (" + (englishName ? englishName : "") +
               ") is missing from the language file");
  return "";
}

// One top-level menu of the main bar: its id, its title and its builder (a
// built menu carries the title its builder gives it). A menu whose builder
// is not written yet shows its title with no entries.
struct TopMenu {
  short menuId;
  std::uint32_t titleId;
  const char* englishName;
  zolMenu* (*build)();
};

// The main bar's menus in the order they stand in the bar.
constexpr TopMenu kMainBarMenus[] = {
    {kFileMenuId, 1701, "File", BuildFileMenu},
    {kEditMenuId, 1718, "Edit", BuildEditMenu},
    {131, 1735, "Arrange", BuildArrangeMenu},
    {kViewMenuId, 1754, "View", BuildViewMenu},
    {kWorkPlaneMenuId, 1771, "Work Plane", BuildWorkPlaneMenu},
    {134, 1784, "Pen", BuildPenMenu},
    {kTextMenuId, 1789, "Text", BuildTextMenu},
    {kDimensionMenuId, 1794, "Dimension", BuildDimensionMenu},
    {kVerifyMenuId, 1800, "Verify", BuildVerifyMenu},
    {kWindowMenuId, 1813, "Window", BuildWindowMenu},
    {kRenderMenuId, 1829, "Render", [] { return BuildRenderMenu(); }},
    {kAnimationMenuId, 2099, "Animation", [] { return BuildAnimationMenu(); }},
    {kHelpMenuId, 1834, "Help", BuildHelpMenu},
};

}  // namespace

std::string MenuEntryText(const char* text) {
  const std::string given = text ? text : "";
  // A text that already holds an '&' is left alone, so "&File" keeps the mnemonic it came with;
  // null is treated as empty.
  return given.find('&') == std::string::npos ? MenuTextWithMnemonic(given) : given;
}

std::int16_t MenuCommandCallback(std::intptr_t menuId, std::intptr_t item) {
  // Without a handler the command is dropped, yet the result is still 1.
  if (gHandler) gHandler(static_cast<short>(menuId), static_cast<short>(item));
  return 1;
}

void AddMenuCommand(zolMenu* menu, short menuId, short item, std::uint32_t textId, const char* englishName,
                    std::uint8_t accelLetter, std::uint8_t accelModifiers) {
  const LocalString text(textId);
  // The command id packs both numbers: menu 131, item 5 gives 131 * 256 + 5 = 33541. Items must
  // stay within 0 to 255, or they would spill into the menu part that GreyMenuCommands unpacks.
  menu->AddItem(new zolMenuItem(MenuText(text, textId, englishName).c_str(), menuId * 256 + item, accelLetter, accelModifiers,
                                MenuCommandCallback, menuId, item));
}

void AddMenuCommandRun(zolMenu* menu, short menuId, short first, short last, std::uint32_t firstText) {
  // Needs consecutive text numbers in item order: with first 3 and firstText 1740, item 5 takes
  // text 1742. Both ends are included, and a `last` below `first` adds nothing.
  for (short item = first; item <= last; ++item)
    AddMenuCommand(menu, menuId, item, firstText + static_cast<std::uint32_t>(item - first), nullptr);
}

zolMenu* NewMenu(short menuId, std::uint32_t textId, const char* englishName) {
  const LocalString text(textId);
  return new zolMenu(MenuText(text, textId, englishName).c_str(), menuId * 256);
}

void GreyMenuCommands(zolMenu* menu, MenuCommandProbe built) {
  if (!menu || !built) return;
  // Positions count from 1. Submenus are walked recursively and are not greyed themselves.
  for (int position = 1; position <= menu->GetItemCount(); ++position) {
    if (zolMenu* sub = menu->GetSubMenu(position)) {
      GreyMenuCommands(sub, built);
      continue;
    }
    zolMenuItem* item = menu->GetItem(position);
    // Only entries with the shared callback are judged, since the id of another entry need not be
    // a packed menu and item.
    if (!item || item->GetCallback() != MenuCommandCallback) continue;
    const int id = item->GetCommandId();
    // Takes the id apart again: 33541 >> 8 is 131 and 33541 & 0xFF is 5. Entries are only ever
    // disabled here, so a second pass with another probe would not enable them again.
    if (!built(static_cast<short>(id >> 8), static_cast<short>(id & 0xFF))) item->SetEnabled(0);
  }
}

void BuildMenuBars(MenuCommandHandler handler, MenuCommandProbe built) {
  // While either bar exists the call does nothing, and the handler and probe of the first call
  // stay in force.
  if (gMenuBar || gNoDocumentMenuBar) return;
  // Stored before the menus are built, so a builder that asks for the current handler or probe
  // gets the new ones.
  gHandler = handler;
  gProbe = built;
  gMenuBar = new zolMenuBar(1);
  for (const TopMenu& top : kMainBarMenus)
    gMenuBar->GetMenu()->AddSubMenu(top.build ? top.build() : NewMenu(top.menuId, top.titleId, top.englishName));
  GreyMenuCommands(gMenuBar->GetMenu(), built);
  gNoDocumentMenuBar = new zolMenuBar(2);
  BuildNoDocumentMenuBar(gNoDocumentMenuBar);
}

void DestroyMenuBars() {
  delete gMenuBar;
  delete gNoDocumentMenuBar;
  // Cleared along with the deletes; otherwise BuildMenuBars would refuse to build and ShownMenuBar
  // would read deleted bars.
  gMenuBar = gNoDocumentMenuBar = nullptr;
  gHandler = nullptr;
  gProbe = nullptr;
}

MenuCommandHandler CurrentMenuCommandHandler() { return gHandler; }
MenuCommandProbe CurrentMenuCommandProbe() { return gProbe; }

bool ShowMenuBar(zolMenuBar* bar) {
  if (!bar) return false;
  // The other bar is taken down before the wanted one goes up, so if the last Install fails the
  // old bar is already gone.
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
  // Starts from the hooks already set and replaces one member, so those installed by others
  // survive.
  MenuStateHooks hooks = GetMenuStateHooks();
  hooks.showForDocuments = [](bool anyDocument) {
    // Only swaps a bar that is already up; the first one has to be shown through ShowMenuBar.
    if (!ShownMenuBar()) return;
    zolMenuBar* wanted = anyDocument ? gMenuBar : gNoDocumentMenuBar;
    if (wanted && ShownMenuBar() != wanted) ShowMenuBar(wanted);
  };
  SetMenuStateHooks(hooks);
}
