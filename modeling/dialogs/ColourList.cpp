/*
 * Keeps the entries of a colour drop-down free of equal colours and copies them into the control
 * in list order, so an entry's index is also its item index.
 */
#include "dialogs/ColourList.h"

#include "base/LanguageText.h"
#include "display/view/ColorPalette.h"
#include "ui/zolControl.h"

void ColourList_AddPaletteColour(ColourList& list, int paletteIndex) {
  bool ok = false;
  const RGBColor colour = ColorPalette::GetColor(paletteIndex, &ok);
  if (ok) ColourList_AddColour(list, colour);
}

void ColourList_AddColour(ColourList& list, RGBColor colour) {
  std::int32_t at = -1;
  if (ColourList_Find(list, colour, &at)) return;
  list.push_back({colour, ColorPalette::FindColor(colour, -1, 0)});
}

bool ColourList_Find(const ColourList& list, RGBColor colour, std::int32_t* index) {
  bool found = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].colour != colour) continue;
    found = true;
    if (index) *index = static_cast<std::int32_t>(i);
  }
  return found;
}

void ColourList_Fill(const ColourList& list, zolBaseListControl* dropDown, RGBColor colour, std::int32_t* remembered) {
  std::int32_t at = -1;
  if (!ColourList_Find(list, colour, &at)) at = -1;
  if (remembered) *remembered = at;
  if (!dropDown) return;
  dropDown->Clear();
  for (const ColourListEntry& entry : list) dropDown->AddItem(ColorPalette::ColorName(entry.colour, 0).c_str());
  // Added after the entries, this item sits at index list.size() and shifts none of them, so the
  // index found above can be selected directly.
  dropDown->AddItem(LanguageText(kOtherColourText).c_str());
  dropDown->SetSelection(at);
}

void ColourList_Start(ColourList& list, RGBColor colour) {
  // With nine palette slots and one extra colour the list holds at most ten entries, and fewer
  // when a colour repeats or a palette index is not ok.
  list.clear();
  for (int i = 0; i <= 8; ++i) ColourList_AddPaletteColour(list, i);
  ColourList_AddColour(list, colour);
}
