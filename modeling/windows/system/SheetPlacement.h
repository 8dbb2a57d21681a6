#pragma once
// Keeping sheets in step with the printer, and placing a box of the model on
// a sheet. Widths and heights are inches of paper, "given or current" as in
// PrinterPage.h; origins and boxes are model coordinates of which x and y
// count; the scale is paper over model.
#include "math/pt3d.h"

class PageSetup;

// Recomputes the sizes taken from the printer (stored negative) after the
// printer changed: a tiled sheet keeps its number of tiles, a single page
// becomes the new printable page. Sizes of the sheet's own stay.
void DrawSizeDlg_UpdateAutoSheet(PageSetup* setup);
// The same for every drawing window, measuring the printer once; redraws
// when one shows its page.
void DrawSizeDlg_UpdateAllWindows();
// Sizes every drawing window's sheet from the page measured before, without
// asking the printer.
void DrawSizeDlg_FitAllWindows();
// Takes the printer's defaults and measures its page; when the page differs
// from the one the sheets were sized from, they follow it. True when it
// differed.
bool RefreshPrinterPage();

// The box grown by 2 % a side fills the sheet one way and is centred the
// other. False, changing nothing, for a box without width or height.
bool DrawSizeDlg_FitBoxToSheet(double* scale, Pt3D* origin, double width, double height, const Pt3D& boxMin,
                               const Pt3D& boxMax);
// The origin that centres the grown box on the sheet at the scale.
bool DrawSizeDlg_CentreBoxOnSheet(Pt3D* origin, double scale, double width, double height, const Pt3D& boxMin,
                                  const Pt3D& boxMax);
// Fits the visible entities (the selected ones when the current page setup
// prints only the selection) to the current sheet.
bool DrawSizeDlg_FitCurrentDrawing(double* scale, Pt3D* origin);
// Makes the current sheet one printer page with its outline shown and fits
// the drawing to it (scale 1 when there is nothing to fit); false without a
// current page setup.
bool FitCurrentSheetToPage();
// Makes the current sheet one printer page, its outline shown, keeping the
// page's scale when it is above 0 (else 1); false, changing nothing, without
// a current page setup or a printer page.
bool FitSheetToSinglePage(double* scale);
