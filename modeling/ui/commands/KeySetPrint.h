#pragma once
// The printed list of the key set: display names in columns, a row of dots
// from each name to its key so that the keys line up, and a header line on
// every page.
#include <vector>

class KeySet;

// How the list falls onto pages of `width` x `height` device pixels, for
// names `columnWidth` wide and lines `lineHeight` high: at least one column
// and one line whatever the sizes, and one page (its header) even with no
// rows.
struct ShortcutListLayout {
  int columns = 1;
  int lines = 1;  // lines of names per column, below the header
  int pages = 1;
  int pitch = 0;  // distance between columns
};
ShortcutListLayout LayOutShortcutList(int width, int height, int columnWidth, int lineHeight, int rows);

// Where each printed row goes. A page starts only before a row that is
// printed, so rows left out never start one.
struct ShortcutPlace {
  short row = 0;
  int page = 0;  // from 1
  int column = 0;
  int line = 0;
};
std::vector<ShortcutPlace> PlaceShortcutRows(const KeySet& set, bool all, const ShortcutListLayout& layout);

// Prints every row of the current set (all) or those with a key, in a
// fixed-pitch font; false when the printer does not open or a page does not
// start. `pages` receives the number of pages started.
bool PrintKeySet(bool all, int* pages = nullptr);
