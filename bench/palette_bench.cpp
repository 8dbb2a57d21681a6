// Palette lookups with a full table, and the repaint of one button of the
// main tool palette against the repaint of the whole palette: a selection
// change repaints one button, which should cost at most a fifth of a full
// repaint.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "plat/test.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/PopUpClass.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

namespace {

std::intptr_t PlainProc(plat::Wnd wnd, std::uint32_t m, std::uintptr_t w, std::intptr_t l) {
  return plat::DefWindowProc(wnd, m, w, l);
}

struct FullTable {
  FullTable() {
    for (short g = 0; g < kPaletteTableSize; ++g) {
      auto p = std::make_unique<PopUpClass>(kVerticalPalette, POPUP_SKINNED, 3, 1, 0, 0);
      p->SetButtonSize(0, 30, 24);
      for (short i = 0; i < 13; ++i) p->AddTool(129, "name", "tip", "Name");
      p->SetMenuId(g);
      PaletteTable[static_cast<std::size_t>(g)] = p.get();
      palettes.push_back(std::move(p));
    }
  }
  ~FullTable() { PaletteTable.fill(nullptr); }
  std::vector<std::unique_ptr<PopUpClass>> palettes;
};

void BM_PaletteFindLast(benchmark::State& state) {
  FullTable table;
  for (auto _ : state) {
    PopUpClass* p = nullptr;
    benchmark::DoNotOptimize(PopUpClass::Find(kPaletteTableSize - 1, &p));
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_PaletteFindLast);

void BM_PaletteHitTestColumn(benchmark::State& state) {
  FullTable table;
  const PopUpClass& p = *table.palettes.back();
  for (auto _ : state)
    for (short y = 0; y < 316; ++y) benchmark::DoNotOptimize(p.HitTest(15, y));
  state.SetItemsProcessed(state.iterations() * 316);
}
BENCHMARK(BM_PaletteHitTestColumn);

// The main palette in a real window of the program's palette class.
struct MainPaletteWindow {
  MainPaletteWindow() {
    plat::test::EnsureApplication();
    plat::RegisterClass(kFrameClass, PlainProc, 0, 0, 0, 0);
    plat::RegisterClass(kMenuClass, PlainProc, plat::CS_OWNDC, 8, 0, 0);
    frame = plat::CreateWindow(kFrameClass, "bench", plat::WS_OVERLAPPEDWINDOW, 0, {0, 0, 800, 600}, 0, 0);
    SetFrameWindows(frame, 0);
    BuildMainToolPalette();
    MainPalette->Draw(2, -1, -1);
  }
  ~MainPaletteWindow() {
    MainPalette->Unregister();
    delete MainPalette;
    MainPalette = nullptr;
    DestroyWindowRecords();
    SetFrameWindows(0, 0);
    plat::DestroyWindow(frame);
  }
  plat::Wnd frame = 0;
};

void BM_MainPaletteDraw(benchmark::State& state) {
  MainPaletteWindow w;
  for (auto _ : state) MainPalette->Draw(0, -1, -1);
}
BENCHMARK(BM_MainPaletteDraw)->Unit(benchmark::kMicrosecond);

void BM_MainPaletteRedrawItem(benchmark::State& state) {
  MainPaletteWindow w;
  short item = 0;
  for (auto _ : state) {
    MainPalette->RedrawItem(3, item == 0 ? 1 : 0, item);
    item = static_cast<short>((item + 1) % kMainPaletteItems);
  }
}
BENCHMARK(BM_MainPaletteRedrawItem)->Unit(benchmark::kMicrosecond);

}  // namespace
