// A million rising progress reports on a shown progress dialog
// (BM_ProgressDialogRisingBar) against the 248 one-strip repaints of the
// same bar that those reports come down to (BM_BaselineStripRepaints): the
// dialog should stay within 1.5 times its baseline.
#include <benchmark/benchmark.h>

#include "dialogs/zolProgressDlgC.h"
#include "plat/test.h"
#include "plat/window.h"

namespace {

constexpr int kReports = 1000000;

void BM_ProgressDialogRisingBar(benchmark::State& state) {
  plat::test::EnsureApplication();
  zolProgressDlgC dialog(0);
  dialog.RunLoop();
  for (auto _ : state) {
    dialog.SetProgress(0);
    for (int i = 1; i <= kReports; ++i) dialog.SetProgress(static_cast<double>(i) / kReports);
  }
  state.SetItemsProcessed(state.iterations() * kReports);
}
BENCHMARK(BM_ProgressDialogRisingBar)->Unit(benchmark::kMillisecond);

void BM_BaselineStripRepaints(benchmark::State& state) {
  plat::test::EnsureApplication();
  zolProgressDlgC dialog(0);
  dialog.RunLoop();
  const zolRect& bar = zolProgressDlgC::kBarArea;
  for (auto _ : state) {
    plat::Rect whole{bar.left, bar.top, bar.right + 1, bar.bottom + 1};
    plat::InvalidateRectNow(dialog.GetSysObj(), &whole, true);
    for (int x = bar.left; x <= bar.right; ++x) {
      const plat::Rect strip{x - 1, bar.top, x + 1, bar.bottom + 1};
      plat::InvalidateRectNow(dialog.GetSysObj(), &strip, true);
    }
  }
}
BENCHMARK(BM_BaselineStripRepaints)->Unit(benchmark::kMillisecond);

}  // namespace
