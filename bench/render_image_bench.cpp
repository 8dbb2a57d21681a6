// Copying a 4096 x 4096 24-bit render image and turning it into the
// 32-bit picture the window road draws, each against plain row copies of
// the same bytes in the same run.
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

// The device-independent picture the window road hands to the blit.
void BM_RenderImageToDib(benchmark::State& state) {
  RenderImage& source = Source();
  for (auto _ : state) {
    LiDib* info = nullptr;
    std::uint8_t* bits = nullptr;
    if (LiImageToMSDIB(source.GetImage(), &info, &bits) == 0) {
      benchmark::DoNotOptimize(bits);
      LiDeallocate(bits);
      LiDeallocate(info);
    }
  }
}
BENCHMARK(BM_RenderImageToDib)->Unit(benchmark::kMillisecond);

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
