// A drawing of 100,000 lines read as a 2D catalogue part, against the model
// import of the same file through the DXF filter, each into an empty
// document.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "base/FileSpec.h"
#include "bench_document.h"
#include "files/Part2dReader.h"
#include "files/filters/zolAutocadFilterC.h"

namespace {

constexpr int kLines = 100000;

std::string DrawingPath() {
  static const std::string path = [] {
    const std::string p = std::string(P_tmpdir) + "/zol_bench_part2d_read.dxf";
    std::ofstream out(p, std::ios::binary);
    out << "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < kLines; ++i) out << "0\nLINE\n8\n0\n10\n" << i << "\n20\n0\n11\n" << i << "\n21\n1\n";
    out << "0\nENDSEC\n0\nEOF\n";
    return p;
  }();
  return path;
}

void Empty() {
  gEntList->DeleteAll();
  gUndo->Reset();
}

bench::BenchDocument& Document() {
  static bench::BenchDocument document([] {});
  return document;
}

void BM_ModelImportLines(benchmark::State& state) {
  Document().Publish();
  const std::string path = DrawingPath();
  for (auto _ : state) {
    zolDXFFilterC filter;
    filter.modeFlag = 1;
    FileSpec file(path.c_str());
    if (filter.Import(&file) != 1) state.SkipWithError("import failed");
    state.PauseTiming();
    Empty();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ModelImportLines)->Unit(benchmark::kMillisecond);

void BM_Part2dReadLines(benchmark::State& state) {
  Document().Publish();
  const std::string path = DrawingPath();
  for (auto _ : state) {
    if (Part2d::ReadDxfOdt(FileSpec(path.c_str()), 1, nullptr) != 1) state.SkipWithError("read failed");
    state.PauseTiming();
    Empty();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Part2dReadLines)->Unit(benchmark::kMillisecond);

}  // namespace
