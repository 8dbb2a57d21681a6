#include "windows/PaletteHomes.h"

#include "ui/commands/PopUpClass.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/WindowLayoutEntries.h"

namespace {

enum class Side { Below, Beside };

// A palette's home next to a neighbour: below it (the same left edge plus
// across) or beside it (the same top plus across), gap pixels apart.
struct Home {
  const char* palette;
  const char* neighbour;
  Side side;
  short gap;
  short across;
};

// The palettes built at the Light palette's place stand in a row along the
// top beside it, in this order; a palette not built leaves no gap.
constexpr const char* kTopRow[] = {"Light:", "AuxView", "Mesh:", "Show:", "Assembly:"};
constexpr short kRowGap = 8;

// The symbol palette would stand where the surface palette stands, under
// the main palette. The sketch and view palettes are built in their homes
// already; the factory arrangement brings them back there.
constexpr Home kHomes[] = {
    {"Symbols:", "Solids:", Side::Below, 15, 0},
    {"Sketch:", "Tools:", Side::Beside, 8, 0},
    {"ViewTools:", "Tools:", Side::Below, 3, 90},
};

void MoveTo(PopUpClass* palette, short x, short y) {
  palette->PosX = x;
  palette->PosY = y;
  if (palette->WindowId) MoveViewWindow(palette->WindowId, x, y, 0);
}

}  // namespace

PopUpClass* PaletteNamed(const char* layoutName) {
  const PaletteLayoutHooks& hooks = GetPaletteLayoutHooks();
  if (!hooks.name) return nullptr;
  for (PopUpClass* p : PaletteTable)
    if (p && hooks.name(p, false) == layoutName) return p;
  return nullptr;
}

void PlaceBelow(const PopUpClass& above, PopUpClass* below) {
  if (below) MoveTo(below, above.PosX, static_cast<short>(above.PosY + above.GetHeight() + 15));
}

void PlacePalettesAtTheirHomes() {
  const PopUpClass* previous = nullptr;
  for (const char* name : kTopRow) {
    PopUpClass* palette = PaletteNamed(name);
    if (!palette) continue;
    if (previous)
      MoveTo(palette, static_cast<short>(previous->PosX + previous->GetPixelWidth() + kRowGap), previous->PosY);
    previous = palette;
  }
  for (const Home& home : kHomes) {
    PopUpClass* palette = PaletteNamed(home.palette);
    const PopUpClass* neighbour = PaletteNamed(home.neighbour);
    if (!palette || !neighbour) continue;
    if (home.side == Side::Below)
      MoveTo(palette, static_cast<short>(neighbour->PosX + home.across),
             static_cast<short>(neighbour->PosY + neighbour->GetHeight() + home.gap));
    else
      MoveTo(palette, static_cast<short>(neighbour->PosX + neighbour->GetPixelWidth() + home.gap),
             static_cast<short>(neighbour->PosY + home.across));
  }
}
