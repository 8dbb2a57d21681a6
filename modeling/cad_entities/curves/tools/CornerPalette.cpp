// The corner palette under the main palette's item 9, its dispatcher and the
// default values of its tools.
#include <cstdint>
#include <string>

#include "base/IString.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/tools/CornerTools.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/PopUpClass.h"

// Filled by CreateCornerPalette. RunCornerPalette checks it with CornerPaletteRegistered before
// reading its members.
PopUpClass* gCornerPalette = nullptr;

namespace {

constexpr std::uint32_t kPaletteTitle = 633;

struct CornerPalettePaletteItem {
  short icon;
  std::uint32_t text;
  std::uint32_t toolTip;
  const char* name;
};

// The row order is a contract: RunCornerPalette, CornerMessageTitle and RunsWindowPick test
// Selection by index, 0 for the first row to 3 for the last. Moving a row means changing all
// three.
constexpr CornerPalettePaletteItem kCornerItems[] = {
    {1300, 634, 635, "Fillet 2"},
    {1301, 636, 637, "Fillet 3"},
    {1302, 638, 639, "Chamfer"},
    {1303, 640, 641, "Chamfer Ang"},
};

// A null text becomes an empty one, since a std::string must not be built from a null pointer.
std::string Text(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

// Palettes are destroyed together at shutdown, so the pointer alone may be stale.
bool CornerPaletteRegistered(PopUpClass* palette) {
  // Compares addresses without reading through the pointer, so a destroyed palette is not touched.
  PopUpClass* found = nullptr;
  return palette && PopUpClass::Find(kCornerPaletteMenu, &found) && found == palette;
}

}  // namespace

// Lengths are kept in inches: 10 mm and 1 cm both give about 0.3937 for radius and distance; other
// units keep 0.5 and 0.25.
void SetCornerDefaults() {
  const LengthUnit unit = GetDocumentUnit();
  gCornerRadius = 0.5;
  gChamferDistance = 0.25;
  if (unit == kUnitMillimetre)
    gCornerRadius = gChamferDistance = UnitToInches(10 * 1.0, kUnitMillimetre);
  else if (unit == kUnitCentimetre)
    gCornerRadius = gChamferDistance = UnitToInches(10 * 0.1, kUnitCentimetre);
}

void CreateCornerPalette() {
  // A registered palette is kept and not built again, but the defaults below are reset on every
  // call.
  if (!CornerPaletteRegistered(gCornerPalette)) {
    gCornerPalette = PopUpClass::Create(kHorizontalPalette, POPUP_SKINNED, 3, 1, 100, 100);
    if (gCornerPalette) {
      gCornerPalette->SetButtonSize(1, 30, 24);
      gCornerPalette->AttachToMenu(kMainPaletteGroup, kCornerPaletteMenu, kCornerPaletteMenu);
      for (const CornerPalettePaletteItem& item : kCornerItems)
        gCornerPalette->AddTool(item.icon, Text(item.text).c_str(), Text(item.toolTip).c_str(), item.name);
      gCornerPalette->Title = Text(kPaletteTitle);
      gCornerPalette->EnglishTitle = "Corner:";
      gCornerPalette->Layout(0);
    }
  }
  SetCornerDefaults();
}

void RunCornerPalette() {
  if (gSelect) gSelect->DeselectAll(1);
  PopUpClass* palette = CornerPaletteRegistered(gCornerPalette) ? gCornerPalette : nullptr;
  switch (palette ? palette->Selection : -1) {
    case 0: Fillet2Tool(); break;
    case 1: Fillet3Tool(); break;
    case 2: CornerChamferTool(); break;
    case 3: ChamferAngleTool(); break;
    default: break;
  }
}
