/*
 * Prints the key set as a paged list in three stages: measure, lay out, draw. PrintKeySet opens
 * the printer and its first page, counts the rows to print and finds the longest name, and
 * LayOutShortcutList turns those sizes into columns, lines and pages. PlaceShortcutRows then gives
 * each printed row its place, and the drawing loop starts a new page whenever the place's page
 * number changes. Counting and placing must use the same Printed test, or the page total in the
 * header would not match the pages drawn.
 */
#include "ui/commands/KeySetPrint.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/IString.h"
#include "cad_entities/core/AppContext.h"
#include "plat/gdi.h"
#include "plat/win32_values.h"
#include "ui/commands/KeySet.h"
#include "ui/commands/ShortcutFile.h"
#include "windows/system/Printer.h"

namespace {

constexpr const char* kListFace = "DejaVu Sans Mono";
constexpr int kListPoints = 10;
constexpr std::uint32_t kTitleText = 4172, kSetText = 4173, kAllText = 4174, kKeyedText = 4175, kPageText = 2994;
constexpr std::uint32_t kWhite = plat::Rgb(255, 255, 255), kBlack = plat::Rgb(0, 0, 0);

bool Printed(const KeyCommand& row, bool all) { return all || row.Key != 0; }

// Characters, not bytes, of a UTF-8 text.
std::size_t CharacterCount(const char* text) {
  // Skips UTF-8 continuation bytes, which have the form 10xxxxxx, so a two-byte letter such as é
  // counts once.
  std::size_t n = 0;
  for (const char* p = text; *p; ++p)
    if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++n;
  return n;
}

std::string Text(std::uint32_t id) {
  const LocalString text(id);
  // Returns a copy because the LocalString ends with this function; a null text becomes an empty
  // one, which makes the %s in Header valid.
  return text.c_str() ? text.c_str() : "";
}

std::string Header(const KeySet& set, bool all, int page, int pages) {
  char line[400];
  std::snprintf(line, sizeof line, "%s (%s, %s %s)   %s: %d  of  %d", Text(kTitleText).c_str(), set.Name,
                Text(kSetText).c_str(), Text(all ? kAllText : kKeyedText).c_str(), Text(kPageText).c_str(), page,
                pages);
  return line;
}


}  // namespace

ShortcutListLayout LayOutShortcutList(int width, int height, int columnWidth, int lineHeight, int rows) {
  ShortcutListLayout layout;
  layout.columns = columnWidth > 0 ? std::max(1, width / columnWidth) : 1;
  // Three line heights are kept for the header, matching the (3 + line) offset used when drawing.
  // A height of 1000 with lines of 20 gives 50 - 3 = 47 lines, the last one drawn from 980 to
  // 1000.
  layout.lines = lineHeight > 0 ? std::max(1, height / lineHeight - 3) : 1;
  const long perPage = static_cast<long>(layout.columns) * layout.lines;
  // Rounds up: 100 rows at 94 per page give (100 + 93) / 94 = 2 pages.
  layout.pages = rows > 0 ? static_cast<int>((rows + perPage - 1) / perPage) : 1;
  // Spreads the columns over the whole width: 800 pixels with names 300 wide hold 2 columns, 400
  // apart.
  layout.pitch = std::max(0, width) / layout.columns;
  return layout;
}

std::vector<ShortcutPlace> PlaceShortcutRows(const KeySet& set, bool all, const ShortcutListLayout& layout) {
  std::vector<ShortcutPlace> places;
  // Starting with the column past the last one makes the first printed row open page 1 by the same
  // test that opens later pages.
  int page = 0, column = layout.columns, line = 0;
  for (short i = 0; i < set.Count && i < kKeySetRows; ++i) {
    if (!Printed(set.Commands[static_cast<std::size_t>(i)], all)) continue;
    if (column >= layout.columns) {
      ++page;
      column = 0;
      line = 0;
    }
    places.push_back({i, page, column, line});
    // Fills a column downward before moving right. With 2 columns of 2 lines, the fourth row
    // leaves column at 2, but page 2 begins only if a fifth row is printed.
    if (++line >= layout.lines) {
      ++column;
      line = 0;
    }
  }
  return places;
}

bool PrintKeySet(bool all, int* pages) {
  // Cleared first, so each early return reports no pages.
  if (pages) *pages = 0;
  if (!gKeySet) return false;
  const KeySet& set = *gKeySet;
  Printer* printer = Printer::Begin(set.Name);
  if (!printer) return false;
  // The first page is open before anything is measured: its device measures.
  if (!Printer::StartPage(printer)) {
    Printer::End(printer, 0);
    return false;
  }
  const int dpiX = printer->dpiX > 0 ? printer->dpiX : 96, dpiY = printer->dpiY > 0 ? printer->dpiY : 96;
  plat::FontSpec normal;
  normal.face = kListFace;
  // Points are 1/72 inch: 10 points come to 13 pixels at 96 dpi and 83 at 600.
  normal.pixelHeight = std::max(1, kListPoints * dpiY / 72);
  plat::FontSpec bold = normal;
  bold.bold = true;
  plat::SetDcFont(printer->dc, normal);

  int count = 0;
  const char* longest = "";
  std::size_t longestLength = 0;
  for (short i = 0; i < set.Count && i < kKeySetRows; ++i) {
    const KeyCommand& row = set.Commands[static_cast<std::size_t>(i)];
    if (!Printed(row, all)) continue;
    ++count;
    const std::size_t length = CharacterCount(row.Name);
    // Character count stands in for width, which holds because the list font is fixed-pitch; among
    // equal lengths the first name is kept.
    if (length > longestLength) {
      longest = row.Name;
      longestLength = length;
    }
  }
  // The widest key text a row can hold.
  const plat::Point keyWidth = plat::TextExtent(printer->dc, "....Ctrl+Shift+F15");
  const plat::Point nameSize = plat::TextExtent(printer->dc, *longest ? longest : "M");
  const int lineHeight = std::max(1, nameSize.y);
  const plat::Rect area = printer->GetPageRect();
  const ShortcutListLayout layout =
      LayOutShortcutList(area.right - area.left, area.bottom - area.top, keyWidth.x + nameSize.x, lineHeight, count);
  // Reaches six dots past the longest name. Its measured width is the one offset at which keys are
  // drawn, so they line up within a column.
  const std::string leader(longestLength + 6, '.');
  const int leaderWidth = plat::TextExtent(printer->dc, leader.c_str()).x;

  const PrintingFlag printing;
  auto header = [&](int number) {
    const plat::Dc dc = printer->dc;
    plat::SetDcBkMode(dc, plat::TRANSPARENT);
    plat::SetDcTextColor(dc, kBlack);
    plat::SetDcFont(dc, bold);
    // The 10-pixel indent is given at 96 dpi and scaled; at 600 dpi it is 62. The header stands on
    // the second line, leaving a blank one above the rows.
    plat::TextOut(dc, 10 * dpiX / 96, lineHeight, Header(set, all, number, layout.pages).c_str());
  };
  bool ok = true;
  int started = 1;
  // Page 1 is already open and gets its header here, before the loop, so a list without rows still
  // prints one.
  header(started);
  for (const ShortcutPlace& place : PlaceShortcutRows(set, all, layout)) {
    if (place.page != started) {
      if (!Printer::StartPage(printer)) {
        ok = false;
        break;
      }
      // Moves only after the page has opened: if the third page fails, `pages` reports 2.
      started = place.page;
      header(started);
    }
    const plat::Dc dc = printer->dc;
    const KeyCommand& row = set.Commands[static_cast<std::size_t>(place.row)];
    const int x = area.left + place.column * layout.pitch, y = (3 + place.line) * lineHeight;
    if (row.Key) {
      plat::SetDcFont(dc, bold);
      plat::TextOut(dc, x, y, leader.c_str());
    }
    plat::SetDcFont(dc, normal);
    const plat::Point width = plat::TextExtent(dc, row.Name);
    // The dots run from the column's left edge, under the name. This white box, one pixel larger
    // on each side, wipes them there, so it must come after the dots and before the name.
    plat::FillRect(dc, plat::Rect{x - 1, y - 1, x + width.x + 1, y + width.y + 1}, {plat::FillKind::Solid, kWhite});
    plat::TextOut(dc, x, y, row.Name);
    if (row.Key) {
      char key[kKeyTextBytes] = {};
      KeyToText(row.Key, key);
      plat::SetDcFont(dc, bold);
      plat::TextOut(dc, x + leaderWidth, y, key);
    }
  }
  Printer::End(printer, 1);
  if (pages) *pages = started;
  return ok;
}
