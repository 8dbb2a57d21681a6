// The 2D layer against a bare painter: 100,000 short lines and 10,000 labels
// on a 1280 x 1024 picture. The layer should stay within 1.5 times the
// painter's time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "display/Win2D.h"
#include "plat/gdi.h"
#include "plat/test.h"

namespace {

// Each layer benchmark and its painter counterpart draw the same counts at the same positions, so
// their times per iteration can be divided directly.
constexpr int kLines = 100000;
constexpr int kLabels = 10000;

std::vector<plat::Point> LineEnds() {
  std::vector<plat::Point> ends;
  for (int i = 0; i < kLines; ++i) {
    const int x = (i * 37) % 1270, y = (i * 91) % 1014;
    ends.push_back({x, y});
    ends.push_back({x + 8, y + (i % 9)});
  }
  return ends;
}

struct Picture {
  Picture() {
    plat::test::EnsureApplication();
    bitmap = plat::CreateBitmap(1280, 1024);
    dc = plat::CreateMemoryDc(bitmap);
  }
  ~Picture() {
    // The DC draws on the bitmap, so it goes first.
    plat::DeleteDc(dc);
    plat::DeleteBitmap(bitmap);
  }
  plat::Bitmap bitmap = 0;
  plat::Dc dc = 0;
};

void BM_LayerShortLines(benchmark::State& state) {
  Picture pic;
  const auto ends = LineEnds();
  const plat::Dc old = SetCurrentDC(pic.dc);
  for (auto _ : state) {
    for (int i = 0; i < kLines; ++i) {
      MoveTo2D(ends[2 * i].x, ends[2 * i].y);
      LineTo2D(ends[2 * i + 1].x, ends[2 * i + 1].y);
    }
    // Flushed inside the timed loop, so drawing still held back by the DC counts towards the
    // iteration.
    plat::FlushDc(pic.dc);
  }
  // Restored before pic is destroyed, or the layer would keep a deleted DC as its current one.
  SetCurrentDC(old);
}
BENCHMARK(BM_LayerShortLines)->Unit(benchmark::kMillisecond);

void BM_PainterShortLines(benchmark::State& state) {
  Picture pic;
  const auto ends = LineEnds();
  for (auto _ : state) plat::test::PainterLines(pic.bitmap, ends.data(), kLines);
}
BENCHMARK(BM_PainterShortLines)->Unit(benchmark::kMillisecond);

// Only 50 different texts, L0 to L49, each used 200 times: label 60 is L10 again.
std::vector<std::string> LabelTexts() {
  std::vector<std::string> texts;
  for (int i = 0; i < kLabels; ++i) texts.push_back("L" + std::to_string(i % 50));
  return texts;
}

void BM_LayerLabels(benchmark::State& state) {
  Picture pic;
  const auto texts = LabelTexts();
  const plat::Dc old = SetCurrentDC(pic.dc);
  for (auto _ : state) {
    for (int i = 0; i < kLabels; ++i) DrawCachedLabel((i * 37) % 1200, 20 + (i * 91) % 1000, texts[i].c_str(), false);
    plat::FlushDc(pic.dc);
  }
  // Freed after the loop, not within it, so later iterations can reuse labels cached by earlier
  // ones.
  FreeLabelCache();
  SetCurrentDC(old);
}
BENCHMARK(BM_LayerLabels)->Unit(benchmark::kMillisecond);

void BM_PainterLabels(benchmark::State& state) {
  Picture pic;
  const auto texts = LabelTexts();
  // These pointers reach into texts, which must stay unchanged and outlive the loop.
  std::vector<const char*> ptrs;
  std::vector<plat::Point> origins;
  for (int i = 0; i < kLabels; ++i) {
    ptrs.push_back(texts[i].c_str());
    origins.push_back({(i * 37) % 1200, 20 + (i * 91) % 1000});
  }
  for (auto _ : state) plat::test::PainterTexts(pic.bitmap, origins.data(), ptrs.data(), kLabels);
}
BENCHMARK(BM_PainterLabels)->Unit(benchmark::kMillisecond);

}  // namespace
