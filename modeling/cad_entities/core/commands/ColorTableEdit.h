#pragma once
// Editing the colour table from the colour palettes' information strip: a
// new colour or a new name for the selected cell's entry, saved to the
// colour file at once. The first 17 entries are fixed; a colour or a name
// that another entry has is refused with a message naming that entry.
#include <string>

#include "math/RGBColor.h"

class PopUpClass;

constexpr int kFixedColorEntries = 17;
constexpr int kColorNameChars = 63;

// BadName: a name the colour file cannot keep (it would come back changed
// or not at all): one beginning with a digit or a blank, or holding "!".
enum class ColorEdit { Changed, Unchanged, Fixed, NoEntry, Taken, NotSaved, BadName };
struct ColorEditResult {
  ColorEdit result = ColorEdit::Unchanged;
  int other = -1;  // the entry that has the colour or name (Taken)
};

// Entry `entry` takes the colour, or the name (compared without regard to
// case); no entry (-1) and the fixed entries are refused.
ColorEditResult RedefineColorEntry(int entry, RGBColor color);
ColorEditResult RenameColorEntry(int entry, const std::string& name);

// The selected cell's entry through the system colour dialog; applies the
// new colour outside a pop-out.
void RedefinePaletteColor(PopUpClass* palette);
// The selected cell's entry through the text prompt; -1 when no cell is
// selected, else 0.
short RenamePaletteColor(PopUpClass* palette);
// A press in the strip: on the swatch a new colour, on the name box a new
// name. -1 when a rename found no cell, else 0.
short ColorInfoStripClick(PopUpClass* palette);
