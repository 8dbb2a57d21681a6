// A picture record (file version 10: a PNG image on the stream) of a
// 2048 x 2048 picture written and read back, against encoding and decoding
// the same pixels as PNG in memory alone; the record should stay within
// 1.2 times that. Records with and without colour planes ("NativeOnly"),
// and the planes alone, are measured beside.
#include <benchmark/benchmark.h>

#include <FreeImage.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "base/ColorPlanes.h"
#include "drafting/PictClass.h"
#include "files/stream/ModelTextCodec.h"
#include "preferences/PrefsMgr.h"

namespace {

constexpr int kSide = 2048;

// A photo-like picture: smooth gradients, some noise, a transparent corner.
std::unique_ptr<PictClass> Picture() {
  auto picture = std::make_unique<PictClass>(0, 0, 0);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSide) * kSide * 4);
  std::uint32_t noise = 12345;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      noise = noise * 1103515245u + 12345u;
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kSide + x) * 4];
      p[0] = static_cast<std::uint8_t>(x / 8);
      p[1] = static_cast<std::uint8_t>(y / 8);
      p[2] = static_cast<std::uint8_t>(((x + y) / 16) + ((noise >> 16) & 3));
      p[3] = x < 256 && y < 256 ? 0 : 255;
    }
  picture->Pixels = std::move(rgba);
  picture->Width = picture->Height = static_cast<std::int16_t>(kSide);
  picture->BitsPerPixel = 32;
  return picture;
}

void RecordRoundTrip(benchmark::State& state, bool nativeOnly) {
  PrefsMgr prefs;
  prefs.filePrefs.NativeOnly = nativeOnly ? 1 : 0;
  const std::unique_ptr<PictClass> picture = Picture();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::tmpfile(), std::fclose);
  for (auto _ : state) {
    std::rewind(stream.get());
    picture->SaveData(stream.get(), kModelStreamBinary, 10);
    std::rewind(stream.get());
    PictClass loaded;
    loaded.LoadData(stream.get(), kModelStreamBinary);
    benchmark::DoNotOptimize(loaded.Pixels.data());
  }
}

void BM_RecordRoundTripPngOnly(benchmark::State& state) { RecordRoundTrip(state, true); }
BENCHMARK(BM_RecordRoundTripPngOnly)->Unit(benchmark::kMillisecond);

void BM_RecordRoundTripWithPlanes(benchmark::State& state) { RecordRoundTrip(state, false); }
BENCHMARK(BM_RecordRoundTripWithPlanes)->Unit(benchmark::kMillisecond);

void BM_PngInMemoryAlone(benchmark::State& state) {
  const std::unique_ptr<PictClass> picture = Picture();
  FIBITMAP* image = picture->ToFreeImage();
  for (auto _ : state) {
    FIMEMORY* memory = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(FIF_PNG, image, memory, PNG_Z_BEST_SPEED);
    FreeImage_SeekMemory(memory, 0, SEEK_SET);
    FIBITMAP* back = FreeImage_LoadFromMemory(FIF_PNG, memory, 0);
    benchmark::DoNotOptimize(back);
    FreeImage_Unload(back);
    FreeImage_CloseMemory(memory);
  }
  FreeImage_Unload(image);
}
BENCHMARK(BM_PngInMemoryAlone)->Unit(benchmark::kMillisecond);

void BM_PlanesAlone(benchmark::State& state) {
  const std::unique_ptr<PictClass> picture = Picture();
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kSide) * kSide * 3);
  for (std::size_t i = 0, n = rgb.size() / 3; i < n; ++i)
    for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = picture->Pixels[i * 4 + k];
  std::vector<std::uint8_t> back;
  for (auto _ : state) {
    ColorPlane planes[3];
    SplitRGBPlanes(rgb.data(), rgb.size(), kSide, kSide, true, planes);
    JoinRGBPlanes(planes, kSide, kSide, true, back);
    benchmark::DoNotOptimize(back.data());
  }
}
BENCHMARK(BM_PlanesAlone)->Unit(benchmark::kMillisecond);

}  // namespace
