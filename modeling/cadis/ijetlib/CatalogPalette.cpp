#include "cadis/ijetlib/CatalogPalette.h"

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cadis/ijetlib/InterJetLibrary.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ProgramWindows.h"

namespace {

// No "CallUTFunction" code: the item opens the catalog's options instead.
constexpr std::int32_t kOptionsDialog = -1;

struct CatalogItem {
  short picture;
  std::uint32_t description, toolTip;
  const char* name;
  std::int32_t function;
};

constexpr CatalogItem kItems[] = {
    {975, 3660, 3661, "Insert", 0},    {976, 3662, 3663, "According", 5}, {977, 3664, 3665, "View", 4},
    {978, 3666, 3667, "Edit", 1},      {979, 3668, 3669, "Change", 2},    {980, 3670, 3671, "Recalc", 3},
    {981, 3672, 3673, "EditSym", 3},   {982, 3674, 3675, "EditLinks", 6}, {983, 3676, 3677, "Group", 7},
    {984, 3678, 3679, "EditGM", 8},    {985, 3680, 3681, "BOM", 10},      {986, 3682, 3683, "Options", kOptionsDialog},
};
constexpr short kItemCount = static_cast<short>(sizeof kItems / sizeof kItems[0]);

PopUpClass* gCatalogPalette = nullptr;

}  // namespace

PopUpClass* CatalogPalette() {
  PopUpClass* found = nullptr;
  return gCatalogPalette && PopUpClass::Find(kCatalogToolGroup, &found) && found == gCatalogPalette ? gCatalogPalette
                                                                                                       : nullptr;
}

PopUpClass* CatalogPaletteBuild() {
  if (PopUpClass* built = CatalogPalette()) return built;
  PopUpClass* palette = PopUpClass::Create(kHorizontalPalette, POPUP_SKINNED, 3, 1, 100, 100);
  if (!palette) return nullptr;
  palette->SetButtonSize(1, 30, 24);
  palette->SetMenuId(kCatalogToolGroup);
  for (const CatalogItem& item : kItems)
    palette->AddTool(item.picture, LanguageText(item.description).c_str(), LanguageText(item.toolTip).c_str(),
                     item.name);
  palette->Title = "MechSoft:";
  palette->EnglishTitle = "MechSoft:";
  // Outside the palette table nothing could reach or free it.
  if (!palette->Layout(0)) {
    delete palette;
    return nullptr;
  }
  gCatalogPalette = palette;
  SetViewWindowTitle(palette->WindowId, "UniTools");
  return palette;
}

PopUpClass* CatalogPaletteOpen() {
  const bool opened = !CatalogLibrary();
  if (opened && !CatalogStart(0)) return nullptr;
  PopUpClass* palette = CatalogPaletteBuild();
  if (!palette && opened) CatalogStop();
  return palette;
}

void CatalogPaletteClick(CInterJetLibrary* library) {
  PopUpClass* palette = CatalogPalette();
  const short item = palette ? palette->Selection : short{-1};
  if (item >= 0 && item < kItemCount && library) {
    const CatalogItem& chosen = kItems[item];
    if (chosen.function == kOptionsDialog)
      library->ShowOptionsDialog();
    else
      library->CallUTFunction(chosen.function);
  } else {
    WaitForToolChange();
  }
  if (palette) palette->WaitNextTool();
  // Each button is one call: the main palette's tool runs next, unless a
  // tool chosen meanwhile already took over.
  if (!globals || globals->CommandGroup == kCatalogToolGroup) SelectMainTool();
}

void CatalogPaletteRun() {
  if (CInterJetLibrary* library = CatalogLibrary()) {
    CatalogPaletteClick(library);
    return;
  }
  if (!globals || globals->CommandGroup == kCatalogToolGroup) SelectMainTool();
}
