/*
 * Keeps the choice lists in one constant table and turns a list into a pop-up menu. ChooseFromList
 * fetches the entries through ChoiceListEntries, numbers their texts from 1, lets the user pick or
 * takes the caller's number, and copies out the matching text. The table has to stay in ascending
 * id order, since ChoiceListIds hands the ids out in table order.
 */
#include "ui/commands/ChoiceLists.h"

#include <array>
#include <cstdlib>

#include "base/IString.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/commands/StatusLine.h"

namespace {

// The array holds nine entries at most and shorter lists leave zeros at its end. Lookups go by
// count, so count must match the entries written.
struct ListSpec {
  std::uint8_t id;
  std::uint8_t count;
  std::array<std::uint16_t, 9> entries;
};

constexpr ListSpec kLists[] = {
    {10, 9, {1840, 1841, 1842, 1843, 1844, 1845, 1846, 1847, 1848}},
    {11, 5, {2240, 2241, 2242, 2243, 2244}},
    {12, 5, {2250, 2251, 2252, 2253, 2254}},
    {13, 7, {2256, 2257, 2258, 2259, 2260, 2261, 2262}},
    {14, 6, {2263, 2264, 2265, 2266, 2267, 2268}},
    {17, 5, {2295, 2296, 2297, 2298, 2299}},
    {18, 2, {2301, 2302}},
    {19, 4, {2304, 2305, 2306, 2307}},
    {20, 4, {5899, 2310, 2311, 2312}},
    {21, 2, {2320, 2321}},
    {22, 2, {2323, 2324}},
    {25, 5, {2314, 2315, 2316, 2317, 2318}},
    {26, 5, {2289, 2290, 2291, 2292, 2293}},
    {27, 3, {3442, 3443, 3444}},
    {28, 5, {3446, 3447, 3448, 3449, 3450}},
    {29, 2, {4611, 4612}},
    {39, 2, {2245, 2246}},
    {53, 4, {3452, 3453, 3454, 3455}},
    {54, 5, {3457, 3458, 3459, 3460, 3461}},
    {56, 5, {4931, 4932, 4933, 4934, 4935}},
    {60, 3, {4937, 4938, 4939}},
    {61, 2, {4948, 4949}},
    {63, 3, {4941, 4942, 4943}},
    {64, 3, {2310, 4933, 2321}},
    {65, 3, {5333, 5334, 5335}},
    {66, 3, {5597, 2487, 2270}},
    {67, 2, {989, 990}},
    {68, 5, {5508, 5509, 5510, 5511, 5512}},
    {69, 6, {5508, 5509, 5510, 5511, 5512, 5514}},
    {70, 6, {5508, 5509, 2296, 2297, 2298, 5514}},
    {71, 3, {5730, 2245, 2246}},
    {72, 2, {5730, 2245}},
    {73, 4, {5900, 2310, 2311, 2312}},
    {74, 2, {5897, 5898}},
    {75, 1, {2318}},
    {76, 3, {5899, 2310, 2312}},
};

// Derived from the table at compile time, so a list added there appears here too.
constexpr std::array<std::uint8_t, std::size(kLists)> kIds = [] {
  std::array<std::uint8_t, std::size(kLists)> ids{};
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = kLists[i].id;
  return ids;
}();

}  // namespace

std::span<const std::uint16_t> ChoiceListEntries(int listId) {
  for (const ListSpec& list : kLists)
    if (list.id == listId) return {list.entries.data(), list.count};
  return {};
}

std::span<const std::uint8_t> ChoiceListIds() { return kIds; }

// A negative id builds the same list without showing it: -64 builds list 64, and the caller gets
// the text of a number it already holds.
void ChooseFromList(int listId, short x, short y, int* choice, char* text, int size) {
  // The menu id is the list id; a list id too large for one is outside the
  // catalogue anyway and gives the empty menu.
  const int id = listId < 0 ? (listId < -255 ? 0 : -listId) : (listId > 255 ? 0 : listId);
  PopupMenuBuilder menu;
  menu.Begin(id);
  const std::span<const std::uint16_t> entries = ChoiceListEntries(id);
  int item = 0;
  for (const std::uint16_t entry : entries) {
    const LocalString entryText(entry);
    // A missing text still adds an empty item, which keeps the later item numbers in step with the
    // table.
    menu.AddItem(++item, entryText.c_str() ? entryText.c_str() : "");
  }
  if (!choice) return;
  // This tests the id as passed in: 300 builds the empty menu, is still tracked, and stores 0.
  if (listId > 0) {
    std::int32_t menuId = 0;
    const int chosen = menu.TrackInView(StatusLineWindowIndex(), x, y, 1, &menuId);
    *choice = chosen > 0 && chosen <= static_cast<int>(entries.size()) ? chosen : 0;
  }
  if (text && size > 0) menu.GetItemText(*choice, text, size);
}
