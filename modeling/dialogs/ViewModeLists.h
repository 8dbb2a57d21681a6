#pragma once
// The drop-down lists of a drawing view's display codes: the method, the
// shaded pass and the line pass. Each item's value is its code; the hidden-
// line kit's code 7 is listed as 36 and stored as 7 again.
#include <cstddef>
#include <cstdint>

#include "ui/zolRect.h"

class zolDialog;

struct ViewModeItem {
  std::int32_t code;
  std::uint32_t text;
};

inline constexpr std::int32_t kKitLinesStored = 7, kKitLinesListed = 36;

inline constexpr ViewModeItem kViewMethodItems[] = {{36, 2223}, {20, 2224}, {2, 4697},  {3, 4698},
                                                    {5, 4699},  {17, 6067}, {18, 6069}, {19, 6068}};
inline constexpr ViewModeItem kViewShadedItems[] = {{0, 1877}, {2, 4697}, {3, 4698}, {5, 4699}, {17, 6067}, {19, 6068}};
inline constexpr ViewModeItem kViewLineItems[] = {{0, 1877}, {36, 2223}, {20, 2224}};

// A drop-down of the items, bound to the code by item value: a code no item
// offers leaves the list without a selection and the code as it was.
void AddViewModeList(zolDialog* dialog, std::int32_t id, const zolRect& rect, const ViewModeItem* items,
                     std::size_t count, std::int32_t* bound);
template <std::size_t N>
void AddViewModeList(zolDialog* dialog, std::int32_t id, const zolRect& rect, const ViewModeItem (&items)[N],
                     std::int32_t* bound) {
  AddViewModeList(dialog, id, rect, items, N, bound);
}

// The selected place of a list; -1 when none is.
int ListPosition(const zolDialog& dialog, std::int32_t id);

inline std::int32_t ListedMode(std::int32_t code) { return code == kKitLinesStored ? kKitLinesListed : code; }
inline std::int32_t StoredMode(std::int32_t code) { return code == kKitLinesListed ? kKitLinesStored : code; }
