// The trim palette, its dispatcher and the join tolerance's start value.
#include <string>

#include "base/IString.h"
#include "base/LengthUnits.h"
#include "cad_entities/curves/tools/CornerTools.h"
#include "cad_entities/curves/tools/CurveEditTools.h"
#include "cad_entities/curves/tools/TrimTools.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

// Null until the palette is first built. Check it with TrimToolPaletteRegistered before use, since
// it is not reset when the palette is destroyed.
PopUpClass* gTrimPalette = nullptr;
// The dispatcher writes it for items 0 to 2 only, so the other tools leave the last trim mode
// standing.
std::int16_t TrimMode = kTrimSimple;
double JoinTolerance = 0.001;

namespace {

constexpr short kTrimPaletteItem = 10;
constexpr std::uint32_t kTrimToolPalettePaletteTitle = 424;

struct TrimToolPalettePaletteItem {
  short icon;
  std::uint32_t text;
  std::uint32_t toolTip;
  const char* name;
};

// The row number is the item number that TrimToolDispatch switches on: Segment is row 2, the value
// of kTrimSegment, and Join Curve is row 6. Moving or inserting a row means changing the cases
// there too.
constexpr TrimToolPalettePaletteItem kTrimItems[] = {
    {207, 425, 426, "Simple Trim"},     {208, 427, 428, "Relimit Trim"},
    {209, 429, 430, "Segment"},         {210, 431, 432, "Divide"},
    {211, 433, 434, "Corner Trim"},     {1601, 435, 436, "Break Location"},
    {142, 437, 438, "Join Curve"},
};

std::string TrimToolPaletteText(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

// Palettes are destroyed together at shutdown, so the pointer alone may be stale.
bool TrimToolPaletteRegistered(PopUpClass* palette) {
  // The pointer is only compared with the registered palette, not followed, so a stale one does no
  // harm here.
  PopUpClass* found = nullptr;
  return palette && PopUpClass::Find(kTrimPaletteItem, &found) && found == palette;
}

}  // namespace

// May be called again: a registered palette is kept and a lost one rebuilt, but each call sets the
// join tolerance back to the document's default.
void RegisterTrimToolPopup() {
  if (!TrimToolPaletteRegistered(gTrimPalette)) {
    gTrimPalette = PopUpClass::Create(kHorizontalPalette, POPUP_SKINNED, 3, 1, 100, 100);
    if (gTrimPalette) {
      gTrimPalette->SetButtonSize(1, 30, 24);
      gTrimPalette->AttachToMenu(kMainPaletteGroup, kTrimPaletteItem, kTrimPaletteItem);
      for (const TrimToolPalettePaletteItem& item : kTrimItems)
        gTrimPalette->AddTool(item.icon, TrimToolPaletteText(item.text).c_str(), TrimToolPaletteText(item.toolTip).c_str(), item.name);
      gTrimPalette->Title = TrimToolPaletteText(kTrimToolPalettePaletteTitle);
      gTrimPalette->EnglishTitle = "Trim";
      gTrimPalette->Layout(0);
    }
  }
  SetJoinToleranceDefault();
}

// Both metric branches give the same length, since 0.001 cm is 0.01 mm, about 0.00039 inch.
void SetJoinToleranceDefault() {
  const LengthUnit unit = GetDocumentUnit();
  if (unit == kUnitMillimetre)
    JoinTolerance = UnitToInches(0.01, kUnitMillimetre);
  else if (unit == kUnitCentimetre)
    JoinTolerance = UnitToInches(0.001, kUnitCentimetre);
  else
    JoinTolerance = 0.001;
}

void TrimToolDispatch() {
  PopUpClass* palette = TrimToolPaletteRegistered(gTrimPalette) ? gTrimPalette : nullptr;
  while (ToolChanged == 0) {
    // Read anew on each turn, so a new choice in the palette takes effect when the running tool
    // returns. Without a palette, -1 leads to the default case.
    const short item = palette ? palette->Selection : -1;
    if (item >= 0 && item <= 2) TrimMode = item;
    switch (item) {
      case 0:
      case 1:
      case 2: TrimCurveTool(item); break;
      case 3: DivideCurveTool(); break;
      case kCornerTrimItem: CornerTrimTool(palette); break;
      case 5: BreakLocationTool(); break;
      case 6: JoinCurveTool(); break;
      default: WaitForToolChange(); break;
    }
    // Without a palette there is no selection to wait for, so the loop ends after one turn.
    if (!palette) break;
    palette->WaitNextTool();
  }
}
