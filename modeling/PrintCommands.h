#pragma once
// The File menu's print commands: the current drawing window's picture on
// one sheet, the drawing over the sheets of its page layout, and the printer
// set-up.
#include <functional>

#include "plat/types.h"

class Printer;

// Where the window's picture lands on a page: scaled by the larger factor
// that fits, kept whole, and centred. Empty for an empty window or page.
plat::Rect FitImageOnPage(int pageWidth, int pageHeight, int windowWidth, int windowHeight);

// True when a page was printed.
bool PrintWindowImage();

// The layout of a tiled print: pages across and down, the model size of one
// page, the model origin of the first page and the overlap of neighbours.
struct TileLayout {
  int across = 0, down = 0;
  double pageAcross = 0, pageDown = 0;
  double originAcross = 0, originDown = 0;
  double overlap = 0;
};
struct TileWindow {
  double p0, q0, p1, q1;  // model window of one page
};
// Draws the model window onto the open page (the printer's page rectangle).
using TileDrawer = std::function<void(const TileWindow& window, const plat::Rect& page)>;
// Prints the pages row by row, counting every page for the page range but
// printing only those in it. False when a page could not start (the job was
// abandoned).
bool PrintTiles(Printer* printer, const TileLayout& layout, const TileDrawer& draw);

// The page layout of the current drawing and how its pages are drawn; the
// drafting layer provides them. Without a provider the tiled print is not
// available.
struct TilePrintProvider {
  std::function<bool(TileLayout& layout)> layout;
  TileDrawer draw;
};
void SetTilePrintProvider(TilePrintProvider provider);

void PrintCommand();
void PrintTiled();
void PrintSetupCommand();
