// A folder of 10,000 files listed through a folder object against a plain
// walk of the directory that collects the names.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Folder.h"
#include "base/FolderList.h"

namespace {

// Compares listing a large folder through zolFolder with walking it by the standard library, and
// also times a sorted, filtered listing with one lookup by name. The folder is made on first use,
// before any timed loop, and is left on disk, so later runs find it ready.
constexpr int kFiles = 10000;

const std::string& BigFolder() {
  static const std::string path = [] {
    const std::string folder = std::string(P_tmpdir) + "/zol_bench_folder/";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < kFiles; ++i) {
      // As 7919 shares no factor with 10,000, each number from 0 to 9,999 comes up once, in
      // scattered order. For i = 3 the product 23,757 gives "Picture 3757.TGA", since every third
      // file takes that ending.
      const std::string name = folder + "Picture " + std::to_string(i * 7919 % kFiles) + (i % 3 ? ".bmp" : ".TGA");
      if (!std::filesystem::exists(name)) std::ofstream(name).put('x');
    }
    return folder;
  }();
  return path;
}

void BM_DirectoryWalk(benchmark::State& state) {
  const std::string& folder = BigFolder();
  for (auto _ : state) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    benchmark::DoNotOptimize(names.data());
  }
}
BENCHMARK(BM_DirectoryWalk)->Unit(benchmark::kMillisecond);

void BM_FolderList(benchmark::State& state) {
  const std::string& folder = BigFolder();
  for (auto _ : state) {
    zolFolder listing(folder, "", true, false);
    // A new listing each pass, so the folder is read again every time.
    if (listing.Count() != kFiles) state.SkipWithError("wrong count");
    benchmark::DoNotOptimize(listing.GetNameText(0));
  }
}
BENCHMARK(BM_FolderList)->Unit(benchmark::kMillisecond);

void BM_FolderListSortedFind(benchmark::State& state) {
  const std::string& folder = BigFolder();
  for (auto _ : state) {
    zolFolder listing(folder, ".bmp", true, false);
    listing.Sort(true);
    std::string path;
    // This name exists with the .bmp ending: i = 4318 gives 4242 and is not a multiple of three.
    if (!listing.GetFullName("Picture 4242.bmp", path)) state.SkipWithError("not found");
    benchmark::DoNotOptimize(path.data());
  }
}
BENCHMARK(BM_FolderListSortedFind)->Unit(benchmark::kMillisecond);

}  // namespace
