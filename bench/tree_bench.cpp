// The tree control with a small and a very large tree: painting a screenful,
// stepping the selection and expanding a branch should cost about the same
// (within 2 times) whatever the number of items, because only the rows in
// view and the rows the canvas can hold are ever walked.
#include <benchmark/benchmark.h>

#include <string>

#include "plat/test.h"
#include "ui/DialogWindows.h"
#include "ui/zolDialog.h"
#include "ui/zolTreeControl.h"

namespace {

constexpr int kChildrenPerBranch = 10;

zolRect Box(int l, int t, int r, int b) {
  zolRect z;
  z.Set(l, t, r, b);
  return z;
}

// A dialog with a tree of the given number of items: branches of ten
// children each, all expanded, so that even the small tree fills the view.
struct TreeFixture {
  explicit TreeFixture(int items) : dialog(100, "Bench", Box(20, 20, 420, 620), kDlgNoOwner) {
    tree = new zolTreeControl(&dialog, 200, 0, Box(5, 5, 395, 595));
    for (int b = 0; b < items / (kChildrenPerBranch + 1); ++b) {
      zolTreeItem* branch = tree->AddItem(new zolTreeItem(("branch " + std::to_string(b)).c_str()), true);
      for (int c = 0; c < kChildrenPerBranch; ++c)
        branch->AddChild(new zolTreeItem(("item " + std::to_string(c)).c_str()), true);
    }
    tree->GetTree().SetAllExpanded(true, false);
    WindowShow(dialog.GetSysObj(), true);
    tree->UpdateScrollBars(1);
  }
  void Key(std::uint8_t key) {
    zolEvent event(KEYDOWN, kGroupInput, tree);
    event.key = key;
    event.modifiers = 0;
    tree->HandleEvent(&dialog, &event);
  }
  zolDialog dialog;
  zolTreeControl* tree = nullptr;
};

void BM_TreePaintScreenful(benchmark::State& state) {
  plat::test::EnsureApplication();
  TreeFixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    zolEventOwnerDraw paint(OWNERDRAW_PAINT);
    paint.erase = 1;
    f.tree->HandleEvent(&f.dialog, &paint);
  }
}
BENCHMARK(BM_TreePaintScreenful)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_TreeStepSelection(benchmark::State& state) {
  plat::test::EnsureApplication();
  TreeFixture f(static_cast<int>(state.range(0)));
  f.Key(0x87);  // Home
  int steps = 0;
  for (auto _ : state) {
    f.Key(steps++ % 8 == 7 ? 0x87 : 0x83);  // Down seven times, then Home
  }
}
BENCHMARK(BM_TreeStepSelection)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_TreeExpandBranch(benchmark::State& state) {
  plat::test::EnsureApplication();
  TreeFixture f(static_cast<int>(state.range(0)));
  f.Key(0x87);  // the first branch is selected
  bool expand = true;
  for (auto _ : state) {
    f.Key(expand ? 43 : 45);  // '+' and '-'
    expand = !expand;
  }
}
BENCHMARK(BM_TreeExpandBranch)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
