#pragma once
// The File menu's print commands: the current drawing window's picture on
// one sheet, the drawing over the sheets of its page layout, and the printer
// set-up.
#include <functional>

#include "plat/types.h"

class PageSetup;
class Printer;

// Where the window's picture lands on a page: scaled by the larger factor
// that fits, kept whole, and centred. Empty for an empty window or page.
plat::Rect FitImageOnPage(int pageWidth, int pageHeight, int windowWidth, int windowHeight);

// Whether there is somewhere to print: a printer, or else the PDF file the
// print dialog (for that many pages, 0 unknown) chose; false when cancelled.
bool ChoosePrintTarget(int pages);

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

// The page layout of the current drawing and how its pages are drawn: the
// page setup's (PageSetupTilePrinting) until another is set. A provider
// that gives no layout makes the tiled print unavailable.
struct TilePrintProvider {
  std::function<bool(TileLayout& layout)> layout;
  TileDrawer draw;
};
void SetTilePrintProvider(TilePrintProvider provider);

// The sheet of a page setup laid over printer pages whose printable area is
// width by height inches (upright; turned for a landscape page): as many
// pages across and down as cover the sheet, each page width / scale by
// height / scale model units, from the page setup's origin. False, with the
// layout untouched, for a printable area or scale that is not above 0.
bool PageTileLayout(const PageSetup& page, double printableWidth, double printableHeight, TileLayout* layout);
// The current drawing window's page layout over the printer set up, each
// page drawn through the window view, whose model window and screen
// rectangle are given back afterwards.
TilePrintProvider PageSetupTilePrinting();

void PrintCommand();
void PrintTiled();
void PrintSetupCommand();
