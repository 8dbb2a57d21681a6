// The render library window over 2,000 materials with previews: painting
// its 6 x 4 grid and scrolling page by page through the library against
// drawing 24 cached pictures straight into the window (should stay within
// 1.5 times), and a category-filtered rebuild of the shown entries against
// one walk over the library comparing categories (within 2 times).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/AsciiCase.h"
#include "dialogs/zolRenderLibraryDlgC.h"
#include "display/Win2D.h"
#include "plat/gdi.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolSliderControl.h"

#include "render_library_tree.h"

namespace {

constexpr int kItems = 2000, kCategories = 40;

// The library in a fresh installed tree, and the window over it, once per
// run. The window is never deleted: the platform's bitmaps go first at exit.
zolRenderLibraryDlgC& Window() {
  static zolRenderLibraryDlgC* window = [] {
    const std::string folder = bench::FreshRenderLibraryTree("zol_bench_library_window");
    const std::string bitmap = bench::Bmp64('\x5F');
    for (int i = 0; i < kItems; ++i) {
      const std::string category = "Category" + std::to_string(i % kCategories);
      const std::string name = "Item" + std::to_string(i);
      std::ofstream(folder + "item" + std::to_string(i) + ".twm", std::ios::binary)
          << "[Material]\r\nCategory=" << category << "\r\nName=" << name << "\r\n";
      std::ofstream(folder + "twk/" + category + name + ".bmp", std::ios::binary) << bitmap;
    }
    plat::test::EnsureApplication();
    auto* made = new zolRenderLibraryDlgC;
    made->LayoutControls(321, 440);
    if (auto* types = dynamic_cast<zolDropDownControl*>(made->FindControlById(zolRenderLibraryDlgC::kTypeList)))
      types->SelectText("Materials");
    made->SelectType(true);
    plat::ShowWindow(made->GetSysObj(), plat::SW_SHOW);
    return made;
  }();
  return *window;
}

void ScrollTo(zolRenderLibraryDlgC& window, int first) {
  if (auto* bar = dynamic_cast<zolSliderControl*>(window.FindControlById(window.Layout())))
    bar->SetPosition(static_cast<std::uint16_t>(first), nullptr);
}

void BM_DrawCachedPictures(benchmark::State& state) {
  zolRenderLibraryDlgC& window = Window();
  std::vector<plat::Bitmap> pictures;
  for (int i = 0; i < 24; ++i) {
    plat::Bitmap b = plat::CreateBitmap(64, 64);
    pictures.push_back(b);
  }
  for (auto _ : state) {
    const plat::Dc dc = plat::GetDC(window.GetSysObj());
    const plat::Dc previous = SetCurrentDC(dc);
    for (int i = 0; i < 24; ++i) {
      const int left = 10 + (i / 4) * 70, top = 10 + (i % 4) * 70;
      DrawBitmapInRect(2, left + 3, top + 3, left + 65, top + 65, pictures[static_cast<std::size_t>(i)], false);
    }
    SetCurrentDC(previous);
    plat::ReleaseDC(window.GetSysObj(), dc);
  }
  for (plat::Bitmap b : pictures) plat::DeleteBitmap(b);
}
BENCHMARK(BM_DrawCachedPictures)->Unit(benchmark::kMicrosecond);

void BM_PaintTheGrid(benchmark::State& state) {
  zolRenderLibraryDlgC& window = Window();
  ScrollTo(window, 0);
  window.Paint();
  for (auto _ : state) window.Paint();
}
BENCHMARK(BM_PaintTheGrid)->Unit(benchmark::kMicrosecond);

// One page further each time, round the whole library.
void BM_ScrollAndPaint(benchmark::State& state) {
  zolRenderLibraryDlgC& window = Window();
  int first = 0;
  for (auto _ : state) {
    first = (first + 24) % (window.VisibleCount() - 24);
    ScrollTo(window, first);
    window.Paint();
  }
}
BENCHMARK(BM_ScrollAndPaint)->Unit(benchmark::kMicrosecond);

void BM_WalkTheLibrary(benchmark::State& state) {
  zolRenderSpecDB* library = Window().CurrentLibrary();
  for (auto _ : state) {
    int matching = 0;
    for (int i = 0; i < library->Count(); ++i)
      matching += AsciiEqualNoCase(library->GetSpec(i)->GetCategory(), "Category7") ? 1 : 0;
    benchmark::DoNotOptimize(matching);
  }
}
BENCHMARK(BM_WalkTheLibrary)->Unit(benchmark::kMicrosecond);

void BM_RebuildFiltered(benchmark::State& state) {
  zolRenderLibraryDlgC& window = Window();
  std::int32_t row = -1;
  auto* list = dynamic_cast<zolDropDownControl*>(window.FindControlById(zolRenderLibraryDlgC::kCategoryList));
  if (!list || !list->FindText("Category7", &row)) {
    state.SkipWithError("no such category");
    return;
  }
  list->SetSelection(row);
  window.SelectCategory(true);
  for (auto _ : state) window.RebuildVisibleList();
  if (window.VisibleCount() != kItems / kCategories) state.SkipWithError("the filter shows the wrong entries");
  list->SetSelection(0);
  window.SelectCategory(true);
}
BENCHMARK(BM_RebuildFiltered)->Unit(benchmark::kMicrosecond);

}  // namespace
