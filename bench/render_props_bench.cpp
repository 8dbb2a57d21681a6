// Loading 5,000 textured render-property records, with 2,000 files in the
// textures folder (every record's texture among them), against reading the
// same records as generic entities that keep their bytes. The classes'
// load, which checks each texture in its folder, should stay within 1.5
// times the generic read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/FolderList.h"
#include "files/GenericClass.h"
#include "files/stream/ModelStream.h"
#include "rurarivadev/zolRenderProps.h"

namespace {

constexpr int kRecords = 5000;
constexpr int kTextures = 2000;

// The records in the binary form, written once per run into a file of a
// fresh installed tree whose textures folder holds the files they name.
const std::string& RecordsFile() {
  static const std::string path = [] {
    const std::string root = std::string(P_tmpdir) + "/zol_bench_render_props/";
    std::filesystem::remove_all(root);
    setenv("ZOL_PROGRAM_DIR", (root + "install/bin/").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "user/").c_str(), 1);
    setenv("ZOL_COMMON_DATA_DIR", (root + "common/").c_str(), 1);
    const std::string textures = root + "install/RurarIvadev/Textures/";
    std::filesystem::create_directories(textures);
    std::filesystem::create_directories(root + "install/bin");
    for (int i = 0; i < kTextures; ++i) std::ofstream(textures + "texture" + std::to_string(i) + ".bmp") << "BM";
    const std::string file = root + "records.bin";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    for (int i = 0; i < kRecords; ++i) {
      auto* material = new zolRenderMaterial("");
      auto* image = new zolShaderColor("wrapped image");
      image->SetString("file name", ("texture" + std::to_string(i * 7 % kTextures) + ".bmp").c_str());
      material->SetShaderColor(image);
      MaterialEditSetting texture;
      texture.Enable = 1;
      std::snprintf(texture.ArgName, sizeof texture.ArgName, "%s", "file name");
      texture.ArgShClass = 1;
      material->SetEditSetting(kEditTextureFile, texture);
      zolRenderProps record(material);
      record.Save(out, kModelStreamBinary, 10);
    }
    std::fclose(out);
    return file;
  }();
  return path;
}

template <class Entity>
void Load(benchmark::State& state) {
  const std::string& file = RecordsFile();
  FILE_SetFolderCaching(true);
  for (auto _ : state) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    int read = 0;
    for (int i = 0; i < kRecords; ++i) {
      Entity entity;
      read += entity.Load(in, kModelStreamBinary) == kEntKeep;
    }
    std::fclose(in);
    if (read != kRecords) state.SkipWithError("a record was not read");
    benchmark::DoNotOptimize(read);
  }
}

void BM_GenericRecords(benchmark::State& state) { Load<GenericClass>(state); }
void BM_RenderPropsRecords(benchmark::State& state) { Load<zolRenderProps>(state); }

BENCHMARK(BM_GenericRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPropsRecords)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
