// The page outline of a sheet tiled 100 x 100 printer pages against the
// same 10,000 page rectangles drawn one by one on the same 2D picture (the
// outline should take at most 1.5 times as long).
#include <benchmark/benchmark.h>

#include "cad_entities/core/AppContext.h"
#include "display/Win2D.h"
#include "display/view/PageSetup.h"
#include "display/view/View.h"
#include "plat/gdi.h"
#include "plat/test.h"
#include "windows/system/PrinterPage.h"

namespace {

// Draws a 100 x 100 page grid into an off-screen bitmap in two ways: by one DrawPageOutline call
// and by a rectangle for each page. Each benchmark builds its own TiledSheet, which installs the
// view, page setup, printer page and drawing context that the drawing code finds through globals,
// and takes them away again at the end.
constexpr int kSide = 100;
// 600 dots per inch, a printable area of 8 x 10.6 inches.
constexpr double kTileWidth = 8.0, kTileHeight = 10.6;

struct TiledSheet {
  TiledSheet() {
    plat::test::EnsureApplication();
    bitmap = plat::CreateBitmap(1280, 1024);
    dc = plat::CreateMemoryDc(bitmap);
    view.screenRight = 1280;
    view.screenBottom = 1024;
    view.windowMin = {-10, -10, 0};
    // The window is square, with the taller extent used both ways: 100 * 10.6 + 10 = 1070, which
    // leaves a margin around the sheet.
    view.windowMax = {kSide * kTileHeight + 10, kSide * kTileHeight + 10, 0};
    PrinterPageInfo page;
    page.dpiX = page.dpiY = 600;
    // 4800 / 600 = 8 and 6360 / 600 = 10.6 must match kTileWidth and kTileHeight, or the two
    // benchmarks would draw different pages.
    page.printableWidth = 4800;
    page.printableHeight = 6360;
    page.paperLeft = page.paperTop = -60;
    page.paperWidth = 4920;
    page.paperHeight = 6480;
    SetPrinterPage(page);
    setup.spare = 2;
    setup.pageWidth = -kSide * kTileWidth;
    setup.pageHeight = -kSide * kTileHeight;
    context.CurPageSetup = &setup;
    globals = &context;
    gCurView = &view;
    old = SetCurrentDC(dc);
  }
  ~TiledSheet() {
    // The previous context is put back before dc is deleted, and dc goes before the bitmap it
    // draws on.
    SetCurrentDC(old);
    gCurView = nullptr;
    globals = nullptr;
    SetPrinterPage({});
    plat::DeleteDc(dc);
    plat::DeleteBitmap(bitmap);
  }
  plat::Bitmap bitmap = 0;
  plat::Dc dc = 0, old = 0;
  ViewClass view;
  PageSetup setup;
  AppContext context;
};

void BM_PageOutline100By100(benchmark::State& state) {
  TiledSheet sheet;
  for (auto _ : state) {
    sheet.view.DrawPageOutline(1);
    plat::FlushDc(sheet.dc);
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_PageOutline100By100)->Unit(benchmark::kMillisecond);

void BM_TenThousandPageRectangles(benchmark::State& state) {
  TiledSheet sheet;
  for (auto _ : state) {
    for (int i = 0; i < kSide; ++i)
      for (int j = 0; j < kSide; ++j) {
        short x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        sheet.view.ModelToScreen(i * kTileWidth, j * kTileHeight, 0, &x0, &y0);
        sheet.view.ModelToScreen((i + 1) * kTileWidth, (j + 1) * kTileHeight, 0, &x1, &y1);
        // y1 comes first because the upper edge in the model is the smaller y on the screen.
        DrawRectFrame(x0, y1, x1, y0);
      }
    plat::FlushDc(sheet.dc);
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_TenThousandPageRectangles)->Unit(benchmark::kMillisecond);

}  // namespace
