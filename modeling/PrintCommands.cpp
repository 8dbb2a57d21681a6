/*
 * Prints the current drawing window's picture on one page, or the drawing spread over several
 * tiled pages. For tiles, a replaceable provider first works out the layout, then PrintTiles walks
 * the pages and calls the provider's drawer for each one in the range. The default drawer borrows
 * the live window view, pointing it at one tile and the page rectangle for the length of a redraw.
 * Both paths open a job with Printer::Begin, bracket each page with StartPage and EndPage, and
 * close the job with Printer::End.
 */
#include "PrintCommands.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/SheetViews.h"
#include "display/view/PageSetup.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "plat/print.h"
#include "plat/window.h"
#include "preferences/ColorPrefs.h"
#include "ui/zolDialog.h"
#include "windows/EventPump.h"
#include "windows/system/Printer.h"
#include "windows/system/PrinterPage.h"
#include "windows/system/SheetPlacement.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/SystemBoxes.h"
#include "windows/system/Window.h"

namespace {

constexpr std::uint32_t kTextPrintOnWhite = 861;
// Taken off the window's height in PrintWindowImage, so these rows neither count in the fit nor
// reach the page.
constexpr int kCaptionRows = 24;

// Built on first use and returned by reference, so that SetTilePrintProvider can replace it in
// place.
TilePrintProvider& Provider() {
  static TilePrintProvider provider = PageSetupTilePrinting();
  return provider;
}

bool IsWhite(const RGBColor& c) { return c.r == 255 && c.g == 255 && c.b == 255; }

// The window shows the first colour, and with the gradient on the second too.
bool BackgroundIsWhite(const zolColorPrefsGroup& colors) {
  RGBColor first{}, second{};
  colors.GetBackgroundColors(&first, &second);
  return IsWhite(first) && (!colors.IsGradientEnabled() || IsWhite(second));
}

// Runs the pump until the queue is empty, so that windows have repainted.
void PumpUntilIdle() {
  if (!globals) return;
  // Cleared first so that a value left from earlier does not end the loop at once; the bound of
  // 10000 polls ends it when events keep arriving.
  globals->EventQueueIdle = 0;
  for (int i = 0; i < 10000 && !globals->EventQueueIdle; ++i)
    GetNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
  globals->EventQueueIdle = 0;
}

void SetBackground(const RGBColor& color) {
  if (!gColorPrefs) return;
  gColorPrefs->SetBackground2Color(color);
}

}  // namespace

plat::Rect FitImageOnPage(int pageWidth, int pageHeight, int windowWidth, int windowHeight) {
  // The empty rectangle doubles as the failure signal: PrintWindowImage tests right > left before
  // it copies anything.
  if (pageWidth <= 0 || pageHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return {0, 0, 0, 0};
  // A fractional scale: a page smaller than the window still gets the
  // whole picture, made smaller.
  const double scale = std::min(static_cast<double>(pageWidth) / windowWidth,
                                static_cast<double>(pageHeight) / windowHeight);
  // Rounding down keeps the picture inside the page, and the minimum of 1 keeps a very thin one
  // from vanishing. A 400 by 200 window on a 1000 by 800 page has scale min(2.5, 4) = 2.5, so it
  // becomes 1000 by 500 and lands at {0, 150, 1000, 650}.
  const int width = std::max(1, static_cast<int>(std::floor(windowWidth * scale)));
  const int height = std::max(1, static_cast<int>(std::floor(windowHeight * scale)));
  const int x0 = (pageWidth - width) / 2, y0 = (pageHeight - height) / 2;
  return {x0, y0, x0 + width, y0 + height};
}

bool ChoosePrintTarget(int pages) {
  if (plat::PrinterAvailable()) return true;
  // Without a printer the print dialog offers printing to a PDF file.
  return plat::RunPrintDialog(plat::PrintDialogKind::Print, FrameWindow(), pages) && plat::PrinterAvailable();
}

bool PrintWindowImage() {
  if (!globals || globals->CurDrawWindow < 0) return false;
  const short window = globals->CurDrawWindow;
  const plat::Wnd wnd = GetViewWindowHandle(window);
  if (!wnd) return false;

  // Filled only when the background is really changed; changedBackground says whether they are to
  // be put back.
  RGBColor saved[2] = {{255, 255, 255}, {255, 255, 255}};
  bool changedBackground = false;
  if (gColorPrefs && !BackgroundIsWhite(*gColorPrefs)) {
    // Answer 4 cancels while there is still nothing to undo, 2 prints on white, and any other
    // answer prints the window as it looks.
    const int answer = AskYesNoCancel(LanguageText(kTextPrintOnWhite).c_str());
    if (answer == 4) return false;
    if (answer == 2) {
      gColorPrefs->GetBackgroundColors(&saved[0], &saved[1]);
      SetBackground(RGBColor{255, 255, 255});
      changedBackground = true;
    }
  }

  // The page is copied from the window's surface, so the surface must be right first: dialogs are
  // hidden and the queue drained, then the whole view is invalidated and drained again to be
  // redrawn.
  ShowFloatingDialogs(0);
  PumpUntilIdle();
  InvalidateViewRect(window, 0, 0, 4096, 4096);
  PumpUntilIdle();

  bool printed = false;
  // A declined target or a failed Begin only skips this block. From here on there is no early
  // return, because the colours and dialogs below must be brought back.
  if (Printer* printer = ChoosePrintTarget(1) ? Printer::Begin(nullptr) : nullptr) {
    short width = 0, height = 0;
    GetViewWindowSize(window, &width, &height);
    const int w = width - 1, h = height - kCaptionRows;
    const plat::Rect place = FitImageOnPage(printer->pageWidth - 1, printer->pageHeight - 1, w, h);
    const short started = Printer::StartPage(printer);
    if (started && place.right > place.left) {
      plat::ImageView surface = plat::GetSurface(wnd);
      // Only the local description of the surface is narrowed, which crops the source without
      // touching its pixels; max with 0 keeps a tiny window from giving a negative size.
      surface.width = std::min(surface.width, std::max(w, 0));
      surface.height = std::min(surface.height, std::max(h, 0));
      printed = printer->StretchImage(place, surface);
      if (!printed) Log::Warning("The window's picture could not be copied to the page.");
    }
    // EndPage and End run even when the page did not start or nothing was copied; the result is
    // true only if both the copy and the page's end succeeded.
    const short ended = Printer::EndPage(printer, started);
    printed = printed && ended;
    Printer::End(printer, 1);
  }

  // The colours return before the redraw, so that the windows are repainted with them.
  if (changedBackground && gColorPrefs) gColorPrefs->SetBackgroundColors(saved[0], saved[1]);
  Window::RedrawAll(0);
  ShowFloatingDialogs(1);
  if (Window* record = Window::Get(window)) Window::Paint(record);
  return printed;
}

bool PrintTiles(Printer* printer, const TileLayout& layout, const TileDrawer& draw) {
  if (!printer) return false;
  int page = 0;
  for (int row = 0; row < layout.down; ++row)
    for (int column = 0; column < layout.across; ++column) {
      // Counted before the range test, so skipped pages keep their numbers: with 3 pages across,
      // the first page of the second row is page 4.
      ++page;
      if (!printer->IsPageInRange(page)) continue;
      TileWindow tile;
      tile.p0 = layout.originDown + row * layout.pageDown;
      // The step between tiles leaves out the overlap, so neighbours share a strip: with pageDown
      // 10 and overlap 1 the rows cover 0 to 11 and 10 to 21.
      tile.p1 = tile.p0 + layout.pageDown + layout.overlap;
      tile.q0 = layout.originAcross + column * layout.pageAcross;
      tile.q1 = tile.q0 + layout.pageAcross + layout.overlap;
      if (!Printer::StartPage(printer)) return false;
      // Raised only around the drawer, so that code outside it does not see a print in progress.
      if (globals) globals->Printing = 1;
      if (draw) draw(tile, printer->GetPageRect());
      if (globals) globals->Printing = 0;
      Printer::EndPage(printer, 1);
    }
  return true;
}

void SetTilePrintProvider(TilePrintProvider provider) { Provider() = std::move(provider); }

namespace {

// Pages of a tile size that cover a length, with a thousandth of an inch
// of slack; at least one.
int PagesFor(double length, double tile) {
  // Rounds up, less the slack: with tile 8, a length of 16 gives trunc(2.9999) = 2 and 16.5 gives
  // trunc(3.06) = 3. NaN or a count of 10000 and more falls back to one page.
  const double pages = std::trunc((length + tile - 0.001) / tile + 1e-8);
  return pages >= 1 && pages < 10000 ? static_cast<int>(pages) : 1;
}

}  // namespace

bool PageTileLayout(const PageSetup& page, double printableWidth, double printableHeight, TileLayout* layout) {
  const double scale = page.GetScale();
  // Written as !(x > 0) so that NaN is refused as well.
  if (!layout || !(scale > 0) || !(printableWidth > 0) || !(printableHeight > 0) || !std::isfinite(scale) ||
      !std::isfinite(printableWidth) || !std::isfinite(printableHeight))
    return false;
  if (page.GetLandscape()) std::swap(printableWidth, printableHeight);
  TileLayout made;
  made.across = PagesFor(page.GetWidth(true), printableWidth);
  made.down = PagesFor(page.GetHeight(true), printableHeight);
  // The page counts compare paper sizes, while the steps are in model units: 8 inches at scale 0.5
  // cover 16 units. The overlap stays at its default 0, so these pages abut.
  made.pageAcross = printableWidth / scale;
  made.pageDown = printableHeight / scale;
  made.originAcross = page.origin.x;
  made.originDown = page.origin.y;
  *layout = made;
  return true;
}

TilePrintProvider PageSetupTilePrinting() {
  TilePrintProvider provider;
  provider.layout = [](TileLayout& layout) {
    double width = 0, height = 0;
    if (!WindowView() || !MeasurePrintablePage(&width, &height)) return false;
    return PageTileLayout(CurrentPageSetup(), width, height, &layout);
  };
  provider.draw = [](const TileWindow& tile, const plat::Rect& page) {
    ViewClass* view = WindowView();
    if (!view) return;
    // This is the window's own view, so each field changed below has to be kept and given back.
    const Pt3D keptMin = view->windowMin, keptMax = view->windowMax;
    const short keptLeft = view->screenLeft, keptRight = view->screenRight;
    const short keptTop = view->screenTop, keptBottom = view->screenBottom;
    // Across runs along the view's x, down along its y.
    view->windowMin = {tile.q0, tile.p0, keptMin.z};
    view->windowMax = {tile.q1, tile.p1, keptMax.z};
    view->screenLeft = static_cast<short>(page.left);
    // The screen fields are shorts, so the edge is capped at 32767 before the cast.
    view->screenRight = static_cast<short>(std::min(page.right + 1, 32767));
    view->screenTop = static_cast<short>(page.top);
    view->screenBottom = static_cast<short>(std::min(page.bottom + 1, 32767));
    view->RedrawInMode(CurrentDisplayMode(), 1, 0, nullptr);
    view->windowMin = keptMin;
    view->windowMax = keptMax;
    view->screenLeft = keptLeft;
    view->screenRight = keptRight;
    view->screenTop = keptTop;
    view->screenBottom = keptBottom;
  };
  return provider;
}

void PrintCommand() { PrintWindowImage(); }

void PrintTiled() {
  // The pages are measured on the target, so a file to print to is chosen
  // first when there is no printer; that choice is then the print dialog.
  const bool targetChosen = !plat::PrinterAvailable();
  if (targetChosen && !ChoosePrintTarget(0)) return;
  TileLayout layout;
  if (!Provider().layout || !Provider().layout(layout)) {
    Log::Warning(
        "Printing the page layout is not available: its pages could not be worked out (is a printer set up?).");
    return;
  }
  // With a printer already there, the dialog waits until now because it needs the page count, such
  // as 6 for 3 across and 2 down.
  if (!targetChosen && !plat::RunPrintDialog(plat::PrintDialogKind::Print, FrameWindow(), layout.across * layout.down))
    return;
  if (globals) Window::SetDrawPort(globals->CurDrawWindow, 0);
  Printer* printer = Printer::Begin(nullptr);
  if (!printer) return;
  const bool done = PrintTiles(printer, layout, Provider().draw);
  // A page that could not start ends the job with 0 in place of 1.
  Printer::End(printer, done ? 1 : 0);
}

void PrintSetupCommand() {
  if (!plat::RunPrintDialog(plat::PrintDialogKind::Setup, FrameWindow(), 0)) return;
  // The chosen orientation becomes the current sheet's; every sheet sized
  // from the printer follows the new page.
  if (globals && globals->CurPageSetup)
    static_cast<PageSetup*>(globals->CurPageSetup)->SetLandscape(plat::CurrentPrintSettings().landscape ? 1 : 0);
  DrawSizeDlg_UpdateAllWindows();
}
