// Writes the seed corpus of the stroke sample fuzz target with the program's
// own writer: a tap, a straight stroke, a closed loop, points that all
// coincide, the extremes of the coordinates and the longest stroke.
//   stroke_sample_seeds <folder>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/commands/StrokeSample.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::filesystem::path out = argv[1];
  std::string pattern = (std::filesystem::temp_directory_path() / "stroke_seedsXXXXXX").string();
  const char* made = mkdtemp(pattern.data());
  if (!made) return 1;
  setenv("XDG_DATA_HOME", (std::string(made) + "/user/").c_str(), 1);
  setenv("ZOL_COMMON_DATA_DIR", (std::string(made) + "/common/").c_str(), 1);
  std::vector<std::vector<StrokePoint>> strokes = {
      {{5, 5}},
      {{0, 0}, {40, 0}, {80, 1}},
      {{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0}},
      {{7, 7}, {7, 7}, {7, 7}},
      {{-32768, -32768}, {32767, 32767}, {0, -32768}},
  };
  std::vector<StrokePoint> longest;
  for (int i = 0; i < kMaxStrokePoints; ++i)
    longest.push_back({static_cast<std::int16_t>(i), static_cast<std::int16_t>((i * 7) % 50)});
  strokes.push_back(longest);
  std::uint32_t code = 1;
  for (const std::vector<StrokePoint>& stroke : strokes) {
    if (!SaveStrokeSample(code, static_cast<int>(stroke.size()), stroke.data())) return 1;
    std::filesystem::copy_file(StrokeSamplePath(code), out / ("seed" + std::to_string(code)),
                               std::filesystem::copy_options::overwrite_existing);
    ++code;
  }
  std::filesystem::remove_all(made);
  return 0;
}
