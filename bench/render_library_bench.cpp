// Reading a materials library of 2,000 items, each with its preview bitmap
// in the "twk" folder, against parsing the same 2,000 files with IniFile
// alone (each read once, as a library read does). The library read should
// stay within 1.5 times the plain parse.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "base/IniFileCache.h"
#include "rurarivadev/zolRenderSpecDB.h"

#include "render_library_tree.h"

namespace {

constexpr int kItems = 2000;

// The library's files, made once per run in a fresh installed tree.
const std::vector<std::string>& ItemFiles() {
  static const std::vector<std::string> files = [] {
    const std::string folder = bench::FreshRenderLibraryTree("zol_bench_render_library");
    const std::string bitmap = bench::Bmp64('\x7F');
    std::vector<std::string> paths;
    for (int i = 0; i < kItems; ++i) {
      const std::string category = "Category" + std::to_string(i % 40);
      const std::string name = "Item" + std::to_string(i * 7919 % kItems);
      paths.push_back(folder + "item" + std::to_string(i) + ".twm");
      std::ofstream(paths.back(), std::ios::binary)
          << "[Material]\r\nCategory=" << category << "\r\nName=" << name
          << "\r\n\r\n[Preview]\r\nShape=SPHERE\r\nCameraEyePt=10,10,7\r\n\r\n[PreviewColor]\r\ncolor=0.5,0.5,0.5\r\n"
             "\r\n[Color]\r\nType=plain\r\n\r\n[Reflectance]\r\nType=plastic\r\nambient factor=1\r\ndiffuse "
             "factor=0.8\r\n";
      std::ofstream(folder + "twk/" + category + name + ".bmp", std::ios::binary) << bitmap;
    }
    return paths;
  }();
  return files;
}

void BM_IniParseOfTheItems(benchmark::State& state) {
  const std::vector<std::string>& files = ItemFiles();
  for (auto _ : state) {
    std::size_t named = 0;
    for (const std::string& path : files) {
      {
        const IniFile ini(path, false);
        named += !ini.GetString("Material", "Category").empty() && !ini.GetString("Material", "Name").empty();
      }
      IniFileCache::Forget(path);
    }
    if (named != files.size()) state.SkipWithError("not every file was read");
  }
}
BENCHMARK(BM_IniParseOfTheItems)->Unit(benchmark::kMillisecond);

void BM_LibraryRead(benchmark::State& state) {
  const std::vector<std::string>& files = ItemFiles();
  for (auto _ : state) {
    zolRenderMaterialDB library(1);
    if (library.Count() != static_cast<int>(files.size()) || !library.GetSpec(0)->GetPreviewImage().IsValid())
      state.SkipWithError("not every item was read");
  }
}
BENCHMARK(BM_LibraryRead)->Unit(benchmark::kMillisecond);

}  // namespace
