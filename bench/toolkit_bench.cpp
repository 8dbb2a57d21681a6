// The toolkit's list box and page switching against the same work done with
// the widgets alone (the Baseline cases); the toolkit should stay within
// 1.5 times its baseline.
#include <benchmark/benchmark.h>

#include <string>

#include "plat/test.h"
#include "ui/DialogWindows.h"
#include "ui/zolDialog.h"
#include "ui/zolEditControl.h"
#include "ui/zolListControl.h"
#include "ui/zolTabPgMgrControl.h"

namespace {

constexpr int kPages = 20, kControlsPerPage = 5;

zolRect Box(int l, int t, int r, int b) {
  zolRect z;
  z.Set(l, t, r, b);
  return z;
}

// Fills the list and empties it again in every timed pass, so the cost of Clear and of formatting
// the numbers counts, and each pass starts from an empty list.
void BM_ToolkitListFill(benchmark::State& state) {
  plat::test::EnsureApplication();
  const int items = static_cast<int>(state.range(0));
  zolDialog dialog(100, "Bench", Box(20, 20, 320, 320), kDlgModal | kDlgNoOwner);
  auto* list = new zolListControl(&dialog, 200, 0, Box(5, 5, 200, 290));
  for (auto _ : state) {
    for (int i = 0; i < items; ++i) list->AddItem(std::to_string(i).c_str());
    list->Clear();
  }
  state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK(BM_ToolkitListFill)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BaselineListFill(benchmark::State& state) {
  plat::test::EnsureApplication();
  const int items = static_cast<int>(state.range(0));
  for (auto _ : state) plat::test::BaselineListFill(items);
  state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK(BM_BaselineListFill)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ToolkitPageSwitch(benchmark::State& state) {
  plat::test::EnsureApplication();
  zolDialog dialog(100, "Bench", Box(20, 20, 420, 320), kDlgModal | kDlgNoOwner);
  auto* tabs = new zolTabPgMgrControl(&dialog, 200, 0, Box(5, 5, 395, 295));
  for (int p = 1; p <= kPages; ++p) {
    auto* page = new zolCtlPage(&dialog, p, ("Page " + std::to_string(p)).c_str(), 0);
    // Rows are 20 units high at a pitch of 25: c = 0 spans 10 to 30, and c = 4 spans 110 to 130.
    for (int c = 0; c < kControlsPerPage; ++c)
      page->AddControl(new zolEditControl(&dialog, p * 100 + c, 0, "", Box(10, 10 + 25 * c, 210, 30 + 25 * c)), 0);
    tabs->AddPage(page);
  }
  // The dialog is shown before the loop so that showing it is not part of the timing.
  WindowShow(dialog.GetSysObj(), true);
  int next = 1;
  for (auto _ : state) {
    tabs->ShowPage(next);
    // Page numbers start at 1 here, so the modulo comes before the increment: 19 gives 20, and 20
    // gives 0 + 1 = 1. Each pass therefore asks for another page than the one before.
    next = next % kPages + 1;
  }
}
BENCHMARK(BM_ToolkitPageSwitch);

void BM_BaselinePageSwitch(benchmark::State& state) {
  plat::test::EnsureApplication();
  plat::test::BaselinePages pages(kPages, kControlsPerPage);
  int next = 0;
  for (auto _ : state) {
    pages.Show(next);
    // These pages count from 0, so the increment comes first: 19 gives 20 % 20 = 0.
    next = (next + 1) % kPages;
  }
}
BENCHMARK(BM_BaselinePageSwitch);

}  // namespace
