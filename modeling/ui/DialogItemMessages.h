#pragma once
// Owner-drawn items and clicks on list items, as toolkit events of a dialog.
#include <cstdint>

class zolDialog;

// Item-state bits of the toolkit's draw events from the system's ODS_ bits:
// 2 selected, 4 greyed, 8 enabled, 16 focused.
std::uint32_t ItemStateBits(std::uint32_t odsState);
// A list item about to be deleted: LIST_DELETE with its index and data.
std::intptr_t HandleDeleteItem(zolDialog* dialog, std::uintptr_t wParam, std::intptr_t lParam);
std::intptr_t HandleDrawItem(zolDialog* dialog, std::uintptr_t wParam, std::intptr_t lParam);
std::intptr_t HandleMeasureItem(zolDialog* dialog, std::uintptr_t wParam, std::intptr_t lParam);
std::intptr_t HandleParentNotify(zolDialog* dialog, std::uintptr_t wParam, std::intptr_t lParam);
