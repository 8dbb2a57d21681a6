// The Illustrator, CGM and plain-text exports of a designer's drawing
// (bench/designer_dxf.h: 500 and 5,000 cells of 22 entities, 11,000 and
// 110,000, all of them selected, as after Select All) through the save
// dispatcher, as File > Export writes them with the selection put back
// after, against writing the same file's lines with fwrite in the same run.
// The ratio should stay the same at both sizes: the export grows with the
// drawing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/FileSpec.h"
#include "base/document/FileSaveDispatcher.h"
#include "bench_document.h"
#include "designer_dxf.h"
#include "dxf_import_round.h"
#include "top_view.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "display/view/View.h"
#include "files/filters/AiExport.h"
#include "files/filters/ExchangeFileTypes.h"

namespace {

constexpr short kAiType = 32;
constexpr short kCgmType = 36;
constexpr short kTextType = 43;
constexpr short kWholeModel = 1;

std::string OutPath(const std::string& name) { return std::string(P_tmpdir) + "/" + name; }

ViewClass& TopView() { return bench::TopView<1220, 920>(); }

// The drawing of that many cells, imported once for each size; every
// entity selected.
void Designer(int cells) {
  static bench::BenchDocument document([] {
    InstallExchangeFileTypes();
    SetAiPixelsPerInchHook([] { return 72.0; });
  });
  static int made = 0;
  document.Publish();
  TopView();
  if (made != cells) {
    gEntList->DeleteAll();
    gUndo->Reset();
    gLayers->Reset(true, false);
    const std::string path = OutPath("zol_bench_export_sizes.dxf");
    bench::WriteDesignerDxf(path, cells);
    bench::ImportDxfFile(path);
    std::remove(path.c_str());
    made = cells;
  }
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) e->GetEnt()->Header.Selected = 1;
}

std::string Extension(short type) { return type == kAiType ? ".ai" : type == kCgmType ? ".cgm" : ".txt"; }

void BM_ExportOfDesignerDrawing(benchmark::State& state, short type) {
  const int cells = static_cast<int>(state.range(0));
  Designer(cells);
  const FileSpec file(OutPath("zol_bench_export_sizes" + Extension(type)).c_str());
  for (auto _ : state)
    if (FILE_SaveFile(file, type, kWholeModel) != 1) return state.SkipWithError("export failed");
  state.counters["entities"] = 22.0 * cells;
}

// The exported file's lines (a CGM's blocks of 80 bytes), written again.
void BM_PlainWritesOfTheExportedFile(benchmark::State& state, short type) {
  const int cells = static_cast<int>(state.range(0));
  Designer(cells);
  const std::string exported = OutPath("zol_bench_export_sizes" + Extension(type));
  if (FILE_SaveFile(FileSpec(exported.c_str()), type, kWholeModel) != 1) return state.SkipWithError("export failed");
  std::vector<std::string> lines;
  {
    std::ifstream in(exported, std::ios::binary);
    if (type == kCgmType) {
      std::string block(80, '\0');
      while (in.read(block.data(), 80) || in.gcount() > 0) lines.emplace_back(block.data(), static_cast<std::size_t>(in.gcount()));
    } else {
      for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
    }
  }
  const std::string path = OutPath("zol_bench_export_sizes_plain" + Extension(type));
  for (auto _ : state) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    for (const std::string& line : lines) std::fwrite(line.data(), 1, line.size(), out);
    std::fclose(out);
  }
  std::remove(path.c_str());
}

}  // namespace

BENCHMARK_CAPTURE(BM_ExportOfDesignerDrawing, ai, kAiType)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainWritesOfTheExportedFile, ai, kAiType)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportOfDesignerDrawing, cgm, kCgmType)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainWritesOfTheExportedFile, cgm, kCgmType)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportOfDesignerDrawing, text, kTextType)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainWritesOfTheExportedFile, text, kTextType)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportOfDesignerDrawing, ai, kAiType)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainWritesOfTheExportedFile, ai, kAiType)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportOfDesignerDrawing, cgm, kCgmType)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainWritesOfTheExportedFile, cgm, kCgmType)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportOfDesignerDrawing, text, kTextType)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainWritesOfTheExportedFile, text, kTextType)->Arg(5000)->Unit(benchmark::kMillisecond);
