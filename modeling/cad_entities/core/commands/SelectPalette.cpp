/*
 * Builds the palette of selection tools and runs whichever of them is picked. BuildSelectPalette
 * must have run before SelectPaletteDispatch can offer the choice; without the palette, dispatch
 * falls back to plain selection. The dispatch loop rereads the palette's selection on each pass
 * and ends when ToolChanged becomes nonzero. Registered guards the shared pointer for these
 * functions.
 */
#include "cad_entities/core/commands/SelectPalette.h"

#include "base/IString.h"
#include "cad_entities/core/commands/EntryBarBinding.h"
#include "cad_entities/core/commands/EyeDropper.h"
#include "cad_entities/core/SelectSet.h"
#include "windows/system/ShellGlobals.h"
#include "misc/SelectionTool.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolInput.h"

PopUpClass* gSelectPalette = nullptr;

namespace {

constexpr short kSelectGroup = 0;
constexpr std::uint32_t kSelectPaletteTitleText = 913;

struct SelectTool {
  short icon;
  std::uint32_t statusText;
  std::uint32_t toolTipText;
  const char* name;
};

// The order fixes the item numbers: the switch in SelectPaletteDispatch and the 2 tested in
// IsSelectDeepActive rely on it, so a new tool belongs at the end.
constexpr SelectTool kTools[] = {
    {129, 1586, 1587, "Select"},
    {11023, 2674, 2675, "EyeDrop"},
    {126, 1586, 1587, "SelectDeep"},
};

// The palette while it is registered; palettes are destroyed together at
// shutdown, so the pointer alone may be stale.
PopUpClass* Registered() {
  PopUpClass* p = nullptr;
  return PopUpClass::Find(kSelectGroup, &p) && p == gSelectPalette ? p : nullptr;
}

}  // namespace

void BuildSelectPalette() {
  if (Registered()) return;
  gSelectPalette = PopUpClass::Create(kHorizontalPalette, POPUP_SKINNED, 2, 1, 100, 100);
  if (!gSelectPalette) return;
  gSelectPalette->SetButtonSize(1, 30, 24);
  gSelectPalette->AttachToMenu(kMainPaletteGroup, 0, kSelectGroup);
  const LocalString title(kSelectPaletteTitleText);
  // The text may come back as null, which must not be assigned to Title.
  gSelectPalette->Title = title.c_str() ? title.c_str() : "";
  gSelectPalette->EnglishTitle = "Select:";
  for (const SelectTool& tool : kTools) {
    const LocalString status(tool.statusText);
    const LocalString tip(tool.toolTipText);
    gSelectPalette->AddTool(tool.icon, status.c_str(), tip.c_str(), tool.name);
  }
  gSelectPalette->Layout(0);
}

void SelectPaletteDispatch() {
  const EntryBarBindingScope binding;
  PopUpClass* palette = Registered();
  if (!palette) {
    SelectionTool();
    return;
  }
  while (ToolChanged == 0) {
    // Item and flag are read before a tool runs, so the reset below refers to the pick that
    // started this pass.
    const short item = palette->Selection;
    const short again = palette->SelectionFlag;
    if (item == 0 && again) {
      if (gSelect) gSelect->SelectAll(1, 0);
    } else {
      switch (item) {
        case 0: SelectionTool(); break;
        case 1: EyeDropperTool(); break;
        case 2: SelectDeepTool(); break;
        default: WaitForToolChange(); break;
      }
    }
    // Selecting the item again with 0 answers the repeated click; a flag left set would send the
    // next pass into SelectAll again.
    if (again) palette->Select(item, 0);
  }
}

short IsSelectDeepActive() {
  const PopUpClass* palette = Registered();
  return MainPalette && palette && MainPalette->Selection == 0 && palette->Selection == 2 ? 1 : 0;
}
