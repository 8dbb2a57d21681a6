#include "ui/commands/RenderMenus.h"

#include <string>

#include "base/IString.h"
#include "base/Log.h"
#include "base/MenuState.h"
#include "base/QuickTime.h"
#include "rurarivadev/RenderExecution.h"
#include "ui/commands/MenuBars.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/RenderMenuCommands.h"
#include "ui/commands/ViewWindowMenus.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"

namespace {

constexpr int kRenderMenusNotAvailableText = 6746;

RenderMenuHandlers gHandlers;

void ReportNotAvailable() {
  ShowStatusText(1, kRenderMenusNotAvailableText);
  Log::Warning("A render command was asked for; it is not available");
}

using Handler = void (*)();

// The callback of an item that runs one handler of the table.
template <Handler RenderMenuHandlers::*Field>
std::int16_t RunHandler(std::intptr_t, std::intptr_t) {
  if (Handler handler = gHandlers.*Field)
    handler();
  else
    ReportNotAvailable();
  return 1;
}

// One item with its own callback and argument A; greyed when `built` is false.
void AddDirect(zolMenu* menu, short menuId, short item, std::uint32_t textId, zolMenuItem::Callback callback,
               std::intptr_t argument, bool built) {
  const LocalString text(textId);
  auto* entry = new zolMenuItem(MenuEntryText(text.c_str()).c_str(), menuId * 256 + item, 0, 0, callback, argument, 0);
  menu->AddItem(entry);
  if (!built) entry->SetEnabled(0);
}

void AddCommand(zolMenu* menu, short item, std::uint32_t textId, zolMenuItem::Callback callback,
                std::intptr_t argument = 0) {
  AddDirect(menu, kRenderMenuId, item, textId, callback, argument, true);
}

template <Handler RenderMenuHandlers::*Field>
void AddHandlerItem(zolMenu* menu, short menuId, short item, std::uint32_t textId) {
  AddDirect(menu, menuId, item, textId, RunHandler<Field>, 0, gHandlers.*Field != nullptr);
}

}  // namespace

void SetRenderMenuHandlers(const RenderMenuHandlers& handlers) { gHandlers = handlers; }

const RenderMenuHandlers& GetRenderMenuHandlers() { return gHandlers; }

int RenderMenuSystemVersion() { return RND2_RenderSystemVersion(); }

bool RenderProgressShown() { return RND2_GetRenderFlag() != 0; }

zolMenu* BuildRenderMenu(int systemVersion) {
  const short m = kRenderMenuId;
  zolMenu* menu = NewMenu(m, 1829, "Render");
  static constexpr struct {
    short item;
    std::uint32_t textId;
    int mode;
  } kRenderings[] = {{4, 3166, 1}, {5, 3167, 2}, {6, 3168, 3},  {7, 4419, 4},
                     {8, 4420, 5}, {9, 3169, 6}, {26, 5349, -1}, {28, 6039, 14}};
  for (const auto& r : kRenderings) AddCommand(menu, r.item, r.textId, RND2_RenderFromMenu, r.mode);
  AddCommand(menu, 10, 3170, RND2_RenderToFileFromMenu, 0);
  AddCommand(menu, 11, 3171, RND2_RefreshRenderWindow);
  AddCommand(menu, 12, 5950, RND2_SaveLastImage);
  menu->AddSeparator();
  AddCommand(menu, 14, 5428, RND2_ToggleSunlight);
  AddCommand(menu, 15, 5455, RND2_ToggleEnvironment);
  AddCommand(menu, 16, 5456, RND2_ToggleRenderFlag);
  menu->AddSeparator();
  AddCommand(menu, 17, 3172, RND2_EditModelForeground);
  AddCommand(menu, 18, 3173, RND2_EditModelBackground);
  AddHandlerItem<&RenderMenuHandlers::sunLightSettings>(menu, m, 19, 5429);
  AddHandlerItem<&RenderMenuHandlers::environmentMapSettings>(menu, m, 20, 5433);
  AddHandlerItem<&RenderMenuHandlers::wireframeGeometrySettings>(menu, m, 21, 5957);
  AddHandlerItem<&RenderMenuHandlers::advancedSettings>(menu, m, 22, 3165);
  // The sketch presets found in their folder.
  zolMenu* styles = NewMenu(kRenderStylesMenuId, 6040, "Render Styles");
  menu->AddSubMenu(styles);
  RND2_RefreshStyleMenu(menu, styles);
  // Until a picture exists there is nothing to show again or save.
  menu->EnableItem(menu->GetItemPosition(menu->FindItem(m * 256 + 11)), 0);
  menu->EnableItem(menu->GetItemPosition(menu->FindItem(m * 256 + 12)), 0);
  if (systemVersion == kRenderProgressSystemVersion) {
    menu->AddSeparator();
    AddCommand(menu, kRenderProgressItem, 5970, RND2_ToggleShowProgress);
    if (RenderProgressShown()) menu->CheckItem(menu->GetItemCount(), 1);
  }
  return menu;
}

zolMenu* BuildAnimationMenu(bool movieLayerAvailable) {
  const short m = kAnimationMenuId;
  zolMenu* menu = NewMenu(m, 2099, "Animation");
  if (!movieLayerAvailable) {
    AddMenuCommand(menu, m, 1, 4426, nullptr);
    return menu;
  }
  AddMenuCommand(menu, m, 1, 2100, "Walk through");
  AddMenuCommand(menu, m, 2, 2101, "Fly By");
  AddMenuCommand(menu, m, 3, 2102, "Paths");
  AddMenuCommand(menu, m, 14, 5430, "Static");
  AddMenuCommand(menu, m, 4, 2103, "Object VR");
  AddMenuCommand(menu, m, 5, 2104, "Panoramic VR");
  menu->AddSeparator();
  AddMenuCommand(menu, m, 7, 4423, "Record QuickTime");
  AddMenuCommand(menu, m, 8, 4424, "Stop QuickTime");
  AddMenuCommand(menu, m, 9, 4425, "Play QuickTime");
  // Nothing is being recorded yet: Stop starts greyed.
  menu->EnableItem(9, 0);
  return menu;
}

zolMenu* BuildAnimationMenu() { return BuildAnimationMenu(IsQuickTimeAvailable()); }

void AddAmbientSettingsItem(zolMenu* menu, short menuId, short item, std::uint32_t textId) {
  AddHandlerItem<&RenderMenuHandlers::ambientLightSettings>(menu, menuId, item, textId);
}

void AddRenderLibraryItem(zolMenu* menu, short menuId, short item, std::uint32_t textId) {
  AddHandlerItem<&RenderMenuHandlers::renderLibrary>(menu, menuId, item, textId);
}
