#pragma once
// The colours a colour drop-down offers: the first palette colours and the
// colours chosen besides, each with its palette index, shown by their
// palette names and followed by an item that asks for another colour.
#include <cstdint>
#include <vector>

#include "math/RGBColor.h"

class zolBaseListControl;

struct ColourListEntry {
  RGBColor colour;
  int paletteIndex = -1;
};
using ColourList = std::vector<ColourListEntry>;

// The text id of the last item, which opens the colour chooser.
inline constexpr std::uint32_t kOtherColourText = 2355;

void ColourList_AddPaletteColour(ColourList& list, int paletteIndex);
void ColourList_AddColour(ColourList& list, RGBColor colour);
// The index of the last equal entry.
bool ColourList_Find(const ColourList& list, RGBColor colour, std::int32_t* index);
// Fills the drop-down with the entries and the other-colour item and
// selects the colour's item; *remembered is its index, -1 when absent.
void ColourList_Fill(const ColourList& list, zolBaseListControl* dropDown, RGBColor colour, std::int32_t* remembered);
// The palette colours 0 to 8 and the colour when it is not among them.
void ColourList_Start(ColourList& list, RGBColor colour);
