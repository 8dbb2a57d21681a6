#pragma once
// The current printer's page as the page layout reads it: measured once by
// QueryPrinterPage (once the first window shows, and after each printer
// set-up), so that
// drawing the page outline never opens the printer.
//
// Sheet sizes, overlaps and margins are inches on paper; the scale is paper
// over model; tile sizes come out in model units. Where a value is "given or
// current", a width or height of 0 or less takes the magnitude of the current
// page setup's, an overlap below 0 its margin (0 without one) and a scale of 0
// or less its scale (1.0 without one).

// The printer's page upright, in device pixels: the printable area from
// (0, 0), the sheet relative to it.
class PageSetup;

// The page setup of the current drawing as the program's globals hold it;
// none without them.
const PageSetup* GlobalPageSetup();

struct PrinterPageInfo {
  int dpiX = 0, dpiY = 0;
  int printableWidth = 0, printableHeight = 0;
  int paperLeft = 0, paperTop = 0, paperWidth = 0, paperHeight = 0;
};

const PrinterPageInfo& CurrentPrinterPage();
// Replaces the measured page (a new printer; tests).
void SetPrinterPage(const PrinterPageInfo& info);
// Measures the set-up's printer without a job and without a word to the
// user; with no printer installed, the PDF target a job would go to. False,
// keeping the page measured before, when nothing could be measured.
bool QueryPrinterPage();
// Takes the page of the PDF target (A4 for a metric document, else Letter)
// without asking the system for its printers: the page until the printer
// is first measured.
bool UseDefaultPrinterPage();
bool SamePrinterPage(const PrinterPageInfo& a, const PrinterPageInfo& b);

// The printable size of one tile less the overlap, at the scale, in the
// orientation of the current page setup; false unless both are above 0.
bool DrawSizeDlg_FitScale(double* tileHeight, double* tileWidth, double overlap, double scale);
// Tiles that cover a sheet of width x height: counts down and across (1 to
// 1000; false when either had to be brought into that range or no tile size
// is known)
// and, when asked, one tile in model units at the scale.
bool DrawSizeDlg_ScaleFromView(short* pagesDown, short* pagesAcross, double* tileHeight, double* tileWidth,
                               double width, double height, double overlap, double scale);
// The printer's unprintable margins in inches at the scale; false when no
// page is measured or the scale is not above 0.
bool DrawSizeDlg_PageMargins(double* top, double* left, double* bottom, double* right, double scale);
bool GetPrinterMargins(double* top, double* left, double* bottom, double* right, double scale);
