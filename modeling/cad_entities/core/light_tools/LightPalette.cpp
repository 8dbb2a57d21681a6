// The "Light:" palette and the dispatch of its seven tools.
#include "base/IString.h"
#include "base/MenuState.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/light_tools/LightTools.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolInput.h"

PopUpClass* LightPalette = nullptr;

namespace {

constexpr std::uint32_t kTitleText = 3162;
// The palette's slot among the program's palette windows (the Window
// menu's "Show Light Palette" item).
constexpr short kLightWindowSlot = 6;

struct LightItem {
  short icon;
  std::uint32_t descriptionText;
  std::uint32_t toolTipText;
  const char* name;
};

constexpr LightItem kLightItems[] = {
    {1232, 3312, 3313, "Distant"}, {1231, 3314, 3315, "Spot"}, {1230, 3316, 3317, "Point"},
    {1233, 5371, 5372, "Line"},    {1234, 5371, 5375, "Line"}, {1235, 5378, 5379, "Area"},
    {1236, 5378, 5382, "Area"},
};

bool Registered() {
  PopUpClass* found = nullptr;
  return LightPalette && PopUpClass::Find(kLightToolGroup, &found) && found == LightPalette;
}

}  // namespace

std::int16_t RegisterLightToolPopup(std::int16_t flag) {
  // The palette table frees every palette at shutdown: only the pointer is
  // forgotten here.
  if (!flag) {
    LightPalette = nullptr;
    return 1;
  }
  if (Registered()) return 1;
  PopUpClass* palette = PopUpClass::Create(kVerticalPalette, POPUP_SKINNED, 2, 1, 100, 100);
  if (!palette) return 1;
  palette->SetButtonSize(0, 30, 24);
  palette->SetMenuId(kLightToolGroup);
  for (const LightItem& item : kLightItems) {
    const LocalString description(item.descriptionText);
    const LocalString tip(item.toolTipText);
    palette->AddTool(item.icon, description.c_str() ? description.c_str() : "", tip.c_str() ? tip.c_str() : "",
                     item.name);
  }
  const LocalString title(kTitleText);
  // The title shares its text with the Window menu's item, mnemonic mark
  // and all.
  palette->Title = MenuTextShown(title.c_str() ? title.c_str() : "");
  palette->EnglishTitle = "Light:";
  // Outside the palette table nothing could reach or free it.
  if (!palette->Layout(0)) {
    delete palette;
    return 1;
  }
  LightPalette = palette;
  if (globals) {
    globals->PaletteWindow[kLightWindowSlot - 1] = palette->WindowId;
    globals->PaletteShown[kLightWindowSlot - 1] = 0;
  }
  return 1;
}

void DoLightTool() {
  const short item = Registered() ? LightPalette->Selection : (globals ? globals->CommandItem : -1);
  switch (item) {
    case 0: CreateDistantLight(); break;
    case 1: CreateSpotLight(); break;
    case 2: CreatePointLight(); break;
    case 3: CreateLineLight(); break;
    case 4: CreateLineLightFromCurve(); break;
    case 5: CreateAreaLight(); break;
    case 6: CreateAreaLightFromSurface(); break;
    default: WaitForToolChange(); break;
  }
}
