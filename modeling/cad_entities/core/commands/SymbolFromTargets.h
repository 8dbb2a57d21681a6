#pragma once
// A symbol definition made from copies of the targets of a context menu
// (the selected entities), which then opens the Symbol Manager on it. The
// targets stay as they are; the clipboard is not touched.
#include <vector>

#include "drafting/SymbolClass.h"

class EntData;

// False when the definition could not be made.
bool MakeSymbolFromTargets();

// The current layer, the shown user layers and whether the two symbol
// layers were shown.
struct SavedLayerState {
  unsigned short current = 0;
  std::vector<unsigned short> shown;
  bool constructionShown = false, displayShown = false;
};
void SaveShownLayers(SavedLayerState* state);
void RestoreShownLayers(const SavedLayerState& state);

// The definition being built; null outside MakeSymbolFromTargets.
SymbolClass* SymbolUnderConstruction();
// show 1: the definition and its members onto the display symbol layer, not
// owned; 0: onto the store layer, owned.
void PlaceSymbolMembers(short show);
