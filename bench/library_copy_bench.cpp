// A render library of 2,000 files (200 MB) copied into an empty folder by
// the folder copy of the preferences against std::filesystem::copy.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/FolderList.h"

namespace {

constexpr int kFiles = 2000;
constexpr std::size_t kFileSize = 100 * 1024;

const std::string& Library() {
  static const std::string path = [] {
    const std::string folder = std::string(P_tmpdir) + "/zol_bench_library/";
    std::filesystem::create_directories(folder);
    const std::string bytes(kFileSize, 'm');
    for (int i = 0; i < kFiles; ++i) {
      const std::string name = folder + "Material " + std::to_string(i) + ".twm";
      if (!std::filesystem::exists(name)) std::ofstream(name, std::ios::binary) << bytes;
    }
    return folder;
  }();
  return path;
}

std::string FreshTarget(benchmark::State& state) {
  state.PauseTiming();
  const std::string target = std::string(P_tmpdir) + "/zol_bench_library_copy/";
  std::filesystem::remove_all(target);
  std::filesystem::create_directories(target);
  state.ResumeTiming();
  return target;
}

void BM_FilesystemCopy(benchmark::State& state) {
  const std::string& source = Library();
  for (auto _ : state) {
    const std::string target = FreshTarget(state);
    std::filesystem::copy(source, target);
  }
}
BENCHMARK(BM_FilesystemCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FolderCopy(benchmark::State& state) {
  const std::string& source = Library();
  for (auto _ : state) {
    const std::string target = FreshTarget(state);
    int copied = 0;
    const zolFolder from(source, "", true, false), to(target, "", true, false);
    if (FILE_CopyFolderFiles(from, to, false, copied) != 0 || copied != kFiles) state.SkipWithError("copy failed");
  }
}
BENCHMARK(BM_FolderCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
