#pragma once
// The shared build of the picture palettes whose items open palettes of
// tools ("Solids:", "Surfaces:" and the palettes hung on their items): each
// is described by a table of items and built in one step.
#include <cstdint>
#include <span>

class PopUpClass;

struct ToolPaletteItem {
  short icon;
  std::uint32_t title;  // shown as the item's name
  std::uint32_t tip;    // its tool-tip
  const char* name;     // its command name
};

struct ToolPaletteSpec {
  short group;
  std::span<const ToolPaletteItem> items;
  short firstItem;  // selected when laid out
  std::uint32_t title;
  const char* name;
  // The group of the palette that item 0 opens, the next item's the next
  // group, and so on; -1 for a palette of tools.
  short firstChildGroup = -1;
};

// Adds the items, lays the palette out and names it. A palette that found
// no place in the palette table would be reached by nothing: it is deleted
// and the answer is null.
PopUpClass* FinishToolPalette(PopUpClass* palette, const ToolPaletteSpec& spec);
// A row of 30 x 24 buttons at (100, 100) hung on the item of the parent
// palette; null when the parent is not built or the item has a palette
// already.
PopUpClass* BuildHungToolPalette(short parentGroup, short parentItem, std::int32_t skinStyle,
                                 const ToolPaletteSpec& spec);
