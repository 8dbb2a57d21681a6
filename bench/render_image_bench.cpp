// Copying a 4096 x 4096 24-bit render image and drawing it into a window
// rectangle, each against plain row copies of the same bytes in the same
// run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "drafting/RenderImage.h"
#include "plat/types.h"
#include "renderkit/LiKit.h"

namespace {

constexpr int kSide = 4096;

RenderImage& Source() {
  static RenderImage image = [] {
    RenderImage made(kSide, kSide);
    for (int y = 0; y < kSide; y += 7) made.SetPixel(y % kSide, y, 200, 100, 50);
    return made;
  }();
  return image;
}

void BM_RenderImageCopyFrom(benchmark::State& state) {
  RenderImage& source = Source();
  RenderImage copy;
  for (auto _ : state) {
    copy.CopyFrom(source);
    benchmark::DoNotOptimize(copy.GetImage());
  }
}
BENCHMARK(BM_RenderImageCopyFrom)->Unit(benchmark::kMillisecond);

// The baseline: one memcpy of each row of the kit's pixels.
void BM_RowMemcpy(benchmark::State& state) {
  RenderImage& source = Source();
  std::vector<std::uint8_t> target(static_cast<std::size_t>(kSide) * kSide * 4);
  for (auto _ : state) {
    for (int y = 0; y < kSide; ++y)
      std::memcpy(&target[static_cast<std::size_t>(y) * kSide * 4], LiImageGetRow(source.GetImage(), y),
                  static_cast<std::size_t>(kSide) * 4);
    benchmark::DoNotOptimize(target.data());
  }
}
BENCHMARK(BM_RowMemcpy)->Unit(benchmark::kMillisecond);

// Drawing into a window rectangle of the same size, onto a surface in
// memory that stands in for the window's.
std::vector<std::uint8_t>& Surface() {
  static std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide) * kSide * 4);
  return pixels;
}
bool BenchSurface(std::intptr_t, LiWindowSurface* out) {
  out->bits = Surface().data();
  out->width = out->height = kSide;
  out->stride = kSide * 4;
  return true;
}

void BM_RenderImageDrawToWindowRect(benchmark::State& state) {
  RenderImage& source = Source();
  LiSetWindowSurfaceHooks(BenchSurface, nullptr);
  const RenderImageRect rect{0, 0, kSide - 1, kSide - 1};
  for (auto _ : state) {
    source.DrawToWindowRect(1, rect, 1, 1);
    benchmark::DoNotOptimize(Surface().data());
  }
  LiSetWindowSurfaceHooks(nullptr, nullptr);
}
BENCHMARK(BM_RenderImageDrawToWindowRect)->Unit(benchmark::kMillisecond);

// The baseline: one blit of the same size between two image views.
void BM_ImageViewBlit(benchmark::State& state) {
  std::vector<std::uint8_t> from(static_cast<std::size_t>(kSide) * kSide * 4, 7), to(from.size());
  const plat::ImageView source{kSide, kSide, kSide * 4, from.data()};
  plat::ImageView target{kSide, kSide, kSide * 4, to.data()};
  for (auto _ : state) {
    for (int y = 0; y < kSide; ++y)
      std::memcpy(target.bits + static_cast<std::size_t>(y) * target.stride,
                  source.bits + static_cast<std::size_t>(y) * source.stride, static_cast<std::size_t>(kSide) * 4);
    benchmark::DoNotOptimize(target.bits);
  }
}
BENCHMARK(BM_ImageViewBlit)->Unit(benchmark::kMillisecond);

}  // namespace
