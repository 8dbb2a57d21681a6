// The symbol palette and its dispatcher.
#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/commands/SymbolEditMode.h"
#include "drafting/SymbolClass.h"
#include "drafting/tools/SymbolTools.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolInput.h"
#include "ui/commands/ToolPaletteBuild.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Builds the symbol palette under the main palette and turns its items into commands or placement
// tools. The palette pointer is kept between calls but checked against the palette registry before
// use, and creation, lookup and the loop all go through that check. Dispatch runs a definition
// command or enters the loop, which follows the palette's selection until the tool changes or the
// program quits.
constexpr short kPaletteGroup = 140;
constexpr short kSymbolPaletteWindowSlot = 7;  // the Window menu's "Symbols" item
constexpr std::uint32_t kSymbolPalettePaletteTitle = 700;
constexpr short kGapUnderMainPalette = 15;
constexpr short kNewItem = 20, kEditItem = 21, kDeleteItem = 22;
// These match the order of kSymbolPaletteItems, in which the tools are added, and are compared
// with the palette's Selection.
constexpr short kOnePointItem = 0, kTwoPointItem = 1;

constexpr ToolPaletteItem kSymbolPaletteItems[] = {
    {158, 701, 702, "Symbol 1 Pt"},
    {159, 703, 704, "Symbol 2 Pt"},
};

PopUpClass* gPalette = nullptr;

// Compares the pointer with the registered one without reading through it, so a palette that is
// gone is noticed.
bool SymbolPaletteRegistered(PopUpClass* palette) {
  PopUpClass* found = nullptr;
  return palette && PopUpClass::Find(kPaletteGroup, &found) && found == palette;
}

// The main palette's height as its frame draws it.
short MainPaletteHeight(const PopUpClass& main) {
  // Ten rows of 24 give 240; with margins of 2 and 3 the result is 245.
  short height = static_cast<short>(PopUpClass::GetRowCount(&main) * main.ButtonHeight);
  if (main.FrameStyle == kFrameMargins)
    height = static_cast<short>(height + main.Margin[1] + main.Margin[3]);
  else if (main.FrameStyle != kFrameNone)
    height = static_cast<short>(height + kFrameBorderWidth);
  return height;
}

}  // namespace

PopUpClass* SymbolPalette() { return SymbolPaletteRegistered(gPalette) ? gPalette : nullptr; }

// A registered palette is kept as it is and only its window id is stored again. The result is 0
// when no palette could be created.
short CreateSymbolPalette() {
  if (!SymbolPaletteRegistered(gPalette)) {
    gPalette = PopUpClass::Create(3, 6, 3, 1, 100, 100);
    if (!gPalette) return 0;
    gPalette->SetButtonSize(0, 30, 24);
    PopUpClass* main = nullptr;
    if (PopUpClass::Find(kMainPaletteGroup, &main) && main) {
      gPalette->PosX = main->PosX;
      // With the main palette at 50 and 245 high, this one starts at 50 + 245 + 15 = 310.
      gPalette->PosY = static_cast<short>(main->PosY + MainPaletteHeight(*main) + kGapUnderMainPalette);
    }
    gPalette->SetMenuId(kPaletteGroup);
    for (const ToolPaletteItem& item : kSymbolPaletteItems)
      gPalette->AddTool(item.icon, LanguageText(item.title).c_str(), LanguageText(item.tip).c_str(), item.name);
    gPalette->Layout(0);
    gPalette->Title = LanguageText(kSymbolPalettePaletteTitle);
    gPalette->EnglishTitle = "Symbols:";
  }
  // The slot number counts from 1 and the array from 0, so slot 7 is element 6.
  if (globals && gPalette->WindowId) globals->PaletteWindow[kSymbolPaletteWindowSlot - 1] = gPalette->WindowId;
  return gPalette->WindowId;
}

void SymbolPaletteDispatch(short item) {
  switch (item) {
    case kNewItem:
      NewSymbolCommand();
      // Set after the command returns, so a loop testing ToolChanged ends; deleting leaves the
      // flag alone.
      ToolChanged = 1;
      break;
    case kEditItem:
      EditSymbolCommand(nullptr);
      ToolChanged = 1;
      break;
    case kDeleteItem: DeleteSymbolCommand(); break;
    default: SymbolPaletteLoop(); break;
  }
}

void SymbolPaletteLoop() {
  PopUpClass* palette = SymbolPalette();
  while (ToolChanged == 0 && QuitRequested == 0) {
    // The selection is read anew on each pass. Without a palette the one-point tool runs once and
    // the loop ends.
    switch (palette ? palette->Selection : kOnePointItem) {
      case kOnePointItem: PlaceSymbolTool(1); break;
      case kTwoPointItem: PlaceSymbolTool(2); break;
      default: WaitForToolChange(); break;
    }
    if (!palette) break;
    if (ToolChanged == 0) palette->WaitNextTool();
  }
}
