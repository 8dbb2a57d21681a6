// The size check of an environment map's six 8192 x 8192 pictures read
// from the files' headers, against decoding the same six pictures in the
// same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "renderkit/LiKit.h"

namespace {

constexpr std::uint32_t kSide = 8192;

// Writes the low byte first, the order BMP headers use, whatever the byte order of the machine:
// Put(file, 54, 4) gives the bytes 54, 0, 0, 0. A count above 4 would shift a 32-bit value by its
// full width, which is undefined.
void Put(std::FILE* file, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), file);
}

// The folder of the pictures, removed at exit.
struct PictureFolder {
  std::string path;
  // The path stays empty when no folder could be made, and then nothing is removed. The error_code
  // overload reports a failed removal without throwing out of the destructor.
  ~PictureFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

// One 24-bit BMP and six names for it in a folder of its own.
const std::vector<std::string>& Pictures() {
  // Declared before the names because their initializer stores the path in it as soon as the
  // folder exists, so a later early return still leaves the folder to be removed.
  static PictureFolder folder;
  static const std::vector<std::string> names = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "env_map_sizesXXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    std::vector<std::string> out;
    if (!made) return out;
    folder.path = made;
    const std::string first = std::string(made) + "/face0.bmp";
    std::FILE* file = std::fopen(first.c_str(), "wb");
    if (!file) return out;
    // A row is 8192 * 3 = 24576 bytes, already a multiple of four, so the rows need none of the
    // padding BMP asks for. The pixels come to 201,326,592 bytes, which fits 32 bits.
    const std::uint32_t row = kSide * 3, pixels = row * kSide;
    // The file header takes 14 bytes and the picture header 40, which gives the 54 used both in
    // the file size and as the offset of the pixels. The order and widths of these writes are the
    // format itself.
    std::fputs("BM", file);
    Put(file, 54 + pixels, 4);
    Put(file, 0, 4);
    Put(file, 54, 4);
    Put(file, 40, 4);
    Put(file, kSide, 4);
    Put(file, kSide, 4);
    Put(file, 1, 2);
    Put(file, 24, 2);
    Put(file, 0, 4);
    Put(file, pixels, 4);
    Put(file, 2835, 4);
    Put(file, 2835, 4);
    Put(file, 0, 4);
    Put(file, 0, 4);
    const std::vector<char> line(row, 90);
    for (std::uint32_t y = 0; y < kSide; ++y) std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
    out.push_back(first);
    // The other five names are symbolic links, so the pixels are on disk once.
    for (int k = 1; k < 6; ++k) {
      const std::string link = std::string(made) + "/face" + std::to_string(k) + ".bmp";
      std::filesystem::create_symlink(first, link);
      out.push_back(link);
    }
    return out;
  }();
  return names;
}

void BM_EnvMapSizesFromHeaders(benchmark::State& state) {
  const std::vector<std::string>& names = Pictures();
  for (auto _ : state) {
    int oversized = 0;
    for (const std::string& name : names) {
      std::int32_t width = 0, height = 0;
      if (LiImageFileSize(name.c_str(), &width, &height) == LI_OK && (width > 4096 || height > 4096)) ++oversized;
    }
    // Also catches a folder or file that could not be made: the list of names is then empty and
    // the count stays 0.
    if (oversized != 6) state.SkipWithError("the pictures were not all found too large");
    benchmark::DoNotOptimize(oversized);
  }
}
BENCHMARK(BM_EnvMapSizesFromHeaders)->Unit(benchmark::kMillisecond);

// The baseline: each picture decoded whole and its size asked.
void BM_EnvMapSizesByDecoding(benchmark::State& state) {
  const std::vector<std::string>& names = Pictures();
  for (auto _ : state) {
    int oversized = 0;
    for (const std::string& name : names) {
      LiImage image = LiImageRead(name.c_str());
      std::int32_t width = 0, height = 0, bits = 0;
      if (image && LiImageGetSize(image, &width, &height, &bits) == LI_OK && (width > 4096 || height > 4096))
        ++oversized;
      // Each image is released before the next is read, so the loop holds one decoded picture at a
      // time.
      if (image) {
        LiImageDeallocateData(image);
        LiImageDestroy(image);
      }
    }
    if (oversized != 6) state.SkipWithError("the pictures were not all decoded");
    benchmark::DoNotOptimize(oversized);
  }
}
// A single pass already decodes six pictures of 67 million pixels each, so the count is fixed
// instead of being left to the library.
BENCHMARK(BM_EnvMapSizesByDecoding)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
