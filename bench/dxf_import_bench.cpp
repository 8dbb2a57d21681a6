// A drawing of 100,000 lines and 10,000 four-vertex lightweight polylines
// imported through the DXF filter into an empty document, against building
// the same lines (and the polylines' groups) directly from the same
// coordinates and appending them; and a drawing of 100,000 lines read as a
// 2D catalogue part, against its model import.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "base/FileSpec.h"
#include "bench_document.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "drafting/EntApiSymbols.h"
#include "files/Part2dReader.h"
#include "files/filters/zolAutocadFilterC.h"

namespace {

constexpr int kLines = 100000;
constexpr int kPolylines = 10000;

// The corners of polyline i, a closed square.
Pt3D Corner(int i, int k) { return Pt3D(i + (k == 1 || k == 2 ? 0.5 : 0.0), 2 + (k >= 2 ? 0.5 : 0.0), 0); }

std::string Drawing(const char* name, int polylines) {
  {
    const std::string p = std::string(P_tmpdir) + name;
    std::ofstream out(p, std::ios::binary);
    out << "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < kLines; ++i) out << "0\nLINE\n8\n0\n10\n" << i << "\n20\n0\n11\n" << i << "\n21\n1\n";
    for (int i = 0; i < polylines; ++i) {
      out << "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n";
      for (int k = 0; k < 4; ++k) out << "10\n" << Corner(i, k).x << "\n20\n" << Corner(i, k).y << "\n";
    }
    out << "0\nENDSEC\n0\nEOF\n";
    return p;
  }
}

std::string DrawingPath() {
  static const std::string path = Drawing("/zol_bench_dxf_import.dxf", kPolylines);
  return path;
}

// Every round starts from the empty document.
void Empty() {
  gEntList->DeleteAll();
  gUndo->Reset();
}

bench::BenchDocument& Document() {
  static bench::BenchDocument document([] {});
  return document;
}

void ModelImport(benchmark::State& state, const std::string& path) {
  Document().Publish();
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
void BM_DxfImportLinesAndPolylines(benchmark::State& state) { ModelImport(state, DrawingPath()); }
BENCHMARK(BM_DxfImportLinesAndPolylines)->Unit(benchmark::kMillisecond);

std::string LinesPath() {
  static const std::string path = Drawing("/zol_bench_part2d_lines.dxf", 0);
  return path;
}

void BM_ModelImportLines(benchmark::State& state) { ModelImport(state, LinesPath()); }
BENCHMARK(BM_ModelImportLines)->Unit(benchmark::kMillisecond);

void BM_Part2dReadLines(benchmark::State& state) {
  Document().Publish();
  const std::string path = LinesPath();
  for (auto _ : state) {
    if (Part2d::ReadDxfOdt(FileSpec(path.c_str()), 1, nullptr) != 1) state.SkipWithError("read failed");
    state.PauseTiming();
    Empty();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Part2dReadLines)->Unit(benchmark::kMillisecond);

void BM_DirectLinesAndPolylines(benchmark::State& state) {
  Document().Publish();
  for (auto _ : state) {
    for (int i = 0; i < kLines; ++i) {
      const Pt3D a(i, 0, 0), b(i, 1, 0);
      EntData* line = nullptr;
      if (EntApi::NewLineTwoPoints(&a, &b, &line) == EntApi::kDone) gEntList->Append(line);
    }
    for (int i = 0; i < kPolylines; ++i) {
      EntData* group = nullptr;
      EntApi::NewGroup(nullptr, &group);
      for (int k = 0; k < 4; ++k) {
        const Pt3D a = Corner(i, k), b = Corner(i, (k + 1) % 4);
        EntData* line = nullptr;
        if (EntApi::NewLineTwoPoints(&a, &b, &line) != EntApi::kDone) continue;
        if (group) EntApi::LinkToParent(line, group);
        gEntList->Append(line);
      }
      if (group) gEntList->Append(group);
    }
    state.PauseTiming();
    Empty();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DirectLinesAndPolylines)->Unit(benchmark::kMillisecond);

}  // namespace
