#pragma once
// What the items of the text menus stand for: fonts of the fonts menus,
// style bits of the style menu, and the sizes of the size menu (point
// sizes 1 to 9, preset lengths 11 to 15 by the document unit, 17 typed).
// The dimension menus read the same items.
#include <cstdint>
#include <string>

constexpr short kPointSizeItems = 9;
constexpr short kFirstPresetItem = 11, kLastPresetItem = 15;
constexpr short kTypedSizeItem = 17;

// The font id of a fonts-menu item: the stroke font for item 1, else the
// font of the table entry the item lists.
short FontForItem(short item, short menuId = 144);
// The item of a font id: 1 for the stroke font, else the item that lists
// the first table entry from index 1 with the id; 1 when none does.
short MenuItemOfFont(short id, short menuId = 144);

// Item 1 clears the style; 2 to 6 toggle 0x01, 0x02, 0x04, 0x08, 0x10;
// others leave it. The new style.
std::uint8_t FontStyleForItem(short item, std::uint8_t* style);

// The point size of items 1 to 9; 12 for any other item.
void PointSizeOfItem(short item, short* points);
// The preset height in inches of items 11 to 15 in the document unit;
// unchanged for other items.
void PresetSizeOfItem(short item, double* height);
// The item 1 to 9 of a point size (within 0.001), else 0.
short PointItemOfSize(double points);
// The item 11 to 15 of a height in inches, else 0.
short PresetItemOfHeight(double height);
// The preset item, or 17 when none matches; pointItem takes the point item.
short SizeItemsOfHeight(double height, short* pointItem);
// The label of preset item 11 to 15 for a metric or an inch document.
const char* PresetItemLabel(short item, bool metric);

// The height an item gives, starting from the current one: points / 72 for
// items 1 to 9, the preset for 11 to 15, the size dialog for 17 (a
// positive answer is points, any other a length in inches); 10, 16 and
// other items change nothing. pixelSize takes the height's screen size.
// 0 when the dialog was cancelled.
short TextSizeFromItem(short item, short* pixelSize, double* height);
