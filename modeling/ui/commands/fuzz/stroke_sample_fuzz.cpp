// Fuzz target of mouse-stroke sample files: the input is stored as the
// sample of one stroke code and read back. A damaged sample gives no points
// or the points before the damage, never more than a stroke can hold, and
// the points it gives are drawn inside the stroke picture's box.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/commands/StrokeSample.h"

namespace {

constexpr std::uint32_t kCode = 4242;
constexpr int kLeft = 210, kTop = 232, kRight = 310, kBottom = 306;

const std::string& SamplePath() {
  static const std::string path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "stroke_sample_fuzzXXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (!made) std::abort();
    const std::string folder = std::string(made) + "/";
    setenv("XDG_DATA_HOME", (folder + "user/").c_str(), 1);
    setenv("ZOL_COMMON_DATA_DIR", (folder + "common/").c_str(), 1);
    const std::string sample = StrokeSamplePath(kCode);
    if (sample.empty()) std::abort();
    std::filesystem::create_directories(std::filesystem::path(sample).parent_path());
    return sample;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = SamplePath();
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  std::vector<StrokePoint> points;
  const bool read = LoadStrokeSample(kCode, &points);
  if (read != !points.empty() || points.size() > static_cast<std::size_t>(kMaxStrokePoints) + 1) std::abort();
  for (const StrokePoint& p : StrokePicturePixels(points, kLeft, kTop, kRight, kBottom))
    if (p.x < kLeft + 3 || p.x > kRight - 3 || p.y < kTop + 2 || p.y > kBottom - 2) std::abort();
  std::remove(path.c_str());
  return 0;
}
