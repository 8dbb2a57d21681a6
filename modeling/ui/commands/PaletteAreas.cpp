/*
 * Keeps one builder per palette area in a table indexed by the enum, so the caller can run an area
 * without knowing its tools.
 */
#include "ui/commands/PaletteAreas.h"

#include <array>
#include <cstddef>

PopUpClass* SurfacesPopup = nullptr;

namespace {
// Starts out all null, which means no builder installed.
std::array<PaletteAreaBuilder, static_cast<std::size_t>(PaletteArea::Count)> gBuilders{};
}  // namespace

void SetPaletteAreaBuilder(PaletteArea area, PaletteAreaBuilder builder) {
  if (area < PaletteArea::Count) gBuilders[static_cast<std::size_t>(area)] = builder;
}

bool RunPaletteAreaBuilder(PaletteArea area, short flag) {
  if (area >= PaletteArea::Count) return false;
  const PaletteAreaBuilder builder = gBuilders[static_cast<std::size_t>(area)];
  if (builder) builder(flag);
  return builder != nullptr;
}
