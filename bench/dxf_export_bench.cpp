// A designer's drawing imported from DXF (22 entities of a dozen kinds a
// cell, on twenty layers, in many colours: bench/designer_dxf.h) of 1,000
// and 10,000 cells, and a drawing of lines and a tenth as many circles in
// one colour, exported through the DXF filter, each against writing the
// same bytes with fprintf: the file the export wrote is taken apart once
// into its group codes and values (integers and reals as numbers), and the
// baseline prints them again, checked to give the same bytes. The designer
// drawing's export should stay within 1.5 times its baseline. The second
// designer drawing (bench/designer_sheet_dxf.h) of 22,000 and 220,000
// entities is measured the same way.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "base/FileSpec.h"
#include "bench_document.h"
#include "designer_dxf.h"
#include "designer_sheet_dxf.h"
#include "dxf_import_round.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LayerClass.h"
#include "files/filters/zolAutocadFilterC.h"

namespace {

const std::string& Folder() {
  static const std::string folder = P_tmpdir;
  return folder;
}
std::string ExportPath() { return Folder() + "/zol_bench_dxf_export.dxf"; }
std::string PlainPath() { return Folder() + "/zol_bench_dxf_export_plain.dxf"; }

bench::BenchDocument& Document() {
  static bench::BenchDocument document([] {});
  return document;
}

void Empty() {
  Document().Publish();
  gEntList->DeleteAll();
  gUndo->Reset();
  gLayers->Reset(true, false);
}

// Fills the document with lines lines and lines / 10 circles.
void Fill(int lines) {
  Empty();
  const Pt3D normal{0, 0, 1};
  for (int i = 0; i < lines; ++i) {
    const Pt3D a{i * 0.01, (i % 100) * 0.5 + 1.0 / 3.0, 0}, b{i * 0.01 + 1, (i % 100) * 0.5 + 1, 2};
    EntData* e = nullptr;
    EntApi::NewLineTwoPoints(&a, &b, &e);
    if (e) gEntList->Append(e);
    if (i % 10 != 0) continue;
    EntApi::NewCircleWithNormal(&a, 0.25 + (i % 7) * 0.125, &normal, &e);
    if (e) gEntList->Append(e);
  }
}

bool Export() {
  zolDXFFilterC filter;
  filter.modeFlag = 0;
  FileSpec file(Folder().c_str(), "zol_bench_dxf_export.dxf");
  return filter.Export(file) == 1;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

using Value = std::variant<long long, double, std::string>;
struct Pair {
  int code;
  Value value;
};

// The value as the number it spells when printing that number gives the
// same text back, else the text.
Value ValueOf(const std::string& text) {
  const char* end = text.data() + text.size();
  long long i = 0;
  if (auto r = std::from_chars(text.data(), end, i); r.ptr == end && r.ec == std::errc{} && std::to_string(i) == text)
    return i;
  double d = 0;
  if (auto r = std::from_chars(text.data(), end, d); r.ptr == end && r.ec == std::errc{}) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.16g", d);
    if (text == buf) return d;
  }
  return text;
}

std::vector<Pair> PairsOf(const std::string& file) {
  std::vector<Pair> pairs;
  std::istringstream in(file);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) pairs.push_back({std::stoi(code), ValueOf(value)});
  return pairs;
}

bool WritePlain(const std::vector<Pair>& pairs) {
  std::FILE* f = std::fopen(PlainPath().c_str(), "wb");
  if (!f) return false;
  for (const Pair& p : pairs) {
    if (const auto* i = std::get_if<long long>(&p.value))
      std::fprintf(f, "%d\n%lld\n", p.code, *i);
    else if (const auto* d = std::get_if<double>(&p.value))
      std::fprintf(f, "%d\n%.16g\n", p.code, *d);
    else
      std::fprintf(f, "%d\n%s\n", p.code, std::get<std::string>(p.value).c_str());
  }
  return std::fclose(f) == 0;
}

void BM_DxfExportLinesAndCircles(benchmark::State& state) {
  Fill(static_cast<int>(state.range(0)));
  for (auto _ : state)
    if (!Export()) state.SkipWithError("export failed");
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(ReadAll(ExportPath()).size()));
  std::remove(ExportPath().c_str());
}
BENCHMARK(BM_DxfExportLinesAndCircles)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Imports the designer's drawing of that many cells.
void FillDesigner(int cells) {
  Empty();
  const std::string path = std::string(P_tmpdir) + "/zol_bench_dxf_export_designer.dxf";
  bench::WriteDesignerDxf(path, cells);
  bench::ImportDxfFile(path);
  std::remove(path.c_str());
}

// Imports the second designer drawing of that many entities.
void FillDesignerSheet(int entities) {
  Empty();
  const std::string path = std::string(P_tmpdir) + "/zol_bench_dxf_export_sheet.dxf";
  bench::WriteDesignerSheetDxf(path, entities);
  bench::ImportDxfFile(path);
  std::remove(path.c_str());
}

void BM_DxfExportDesignerDrawing(benchmark::State& state) {
  FillDesigner(static_cast<int>(state.range(0)));
  for (auto _ : state)
    if (!Export()) state.SkipWithError("export failed");
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(ReadAll(ExportPath()).size()));
  std::remove(ExportPath().c_str());
}
BENCHMARK(BM_DxfExportDesignerDrawing)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DxfExportDesignerSheet(benchmark::State& state) {
  FillDesignerSheet(static_cast<int>(state.range(0)));
  for (auto _ : state)
    if (!Export()) state.SkipWithError("export failed");
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(ReadAll(ExportPath()).size()));
  std::remove(ExportPath().c_str());
}
BENCHMARK(BM_DxfExportDesignerSheet)
    ->Arg(bench::kDesignerSheetSmall)
    ->Arg(bench::kDesignerSheetLarge)
    ->Unit(benchmark::kMillisecond);

void PlainRound(benchmark::State& state) {
  if (!Export()) {
    state.SkipWithError("export failed");
    return;
  }
  const std::string exported = ReadAll(ExportPath());
  const std::vector<Pair> pairs = PairsOf(exported);
  if (!WritePlain(pairs) || ReadAll(PlainPath()) != exported) {
    state.SkipWithError("the plain bytes differ from the export");
    return;
  }
  for (auto _ : state) WritePlain(pairs);
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(exported.size()));
  std::remove(ExportPath().c_str());
  std::remove(PlainPath().c_str());
}

void BM_DxfPlainFprintf(benchmark::State& state) {
  Fill(static_cast<int>(state.range(0)));
  PlainRound(state);
}
BENCHMARK(BM_DxfPlainFprintf)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_DxfPlainFprintfDesigner(benchmark::State& state) {
  FillDesigner(static_cast<int>(state.range(0)));
  PlainRound(state);
}
BENCHMARK(BM_DxfPlainFprintfDesigner)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DxfPlainFprintfDesignerSheet(benchmark::State& state) {
  FillDesignerSheet(static_cast<int>(state.range(0)));
  PlainRound(state);
}
BENCHMARK(BM_DxfPlainFprintfDesignerSheet)
    ->Arg(bench::kDesignerSheetSmall)
    ->Arg(bench::kDesignerSheetLarge)
    ->Unit(benchmark::kMillisecond);

}  // namespace
