// Big drawings through the DXF filter, each against the filter's own read of
// the same file into its database (the baseline of the same run), at two
// sizes ten times apart: many layers (each of its own colour, line type and
// weight, holding a line, a circle or a text), one lightweight polyline of
// many vertices (with bulges and widths here and there), one R12 polyline
// of many vertices, many blocks each inserted once, one block inserted many
// times, and blocks nested one in the next (each placing the one listed
// after it, or the one listed before it); the blocks hold a line, a circle,
// an arc and a text, in colours of their own.
// An import should stay within 3 times the read at the larger size and
// grow at most 12 times for 10.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "bench_document.h"
#include "dxf_import_round.h"
#include "cad_entities/core/LayerClass.h"
#include "files/dxf/OdDbDatabase.h"
#include "undo/UndoManager.h"

namespace {

using Writer = std::function<void(std::ostream&, int)>;

const char* const kLinetypes[] = {"CONTINUOUS", "DASHED", "HIDDEN"};

void LinetypeTable(std::ostream& out) {
  out << "0\nTABLE\n2\nLTYPE\n70\n3\n"
         "0\nLTYPE\n2\nCONTINUOUS\n70\n0\n3\nSolid line\n72\n65\n73\n0\n40\n0.0\n"
         "0\nLTYPE\n2\nDASHED\n70\n0\n3\n__ __\n72\n65\n73\n2\n40\n0.75\n49\n0.5\n49\n-0.25\n"
         "0\nLTYPE\n2\nHIDDEN\n70\n0\n3\n_ _ _\n72\n65\n73\n2\n40\n0.375\n49\n0.25\n49\n-0.125\n0\nENDTAB\n";
}

// The contents of a block: a line, a circle, an arc and a text, the last
// two in colours of their own.
void BlockContents(std::ostream& out) {
  out << "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\nCIRCLE\n8\n0\n10\n0.5\n20\n0.5\n40\n0.2\n"
         "0\nARC\n8\n0\n62\n3\n10\n0.5\n20\n0.5\n40\n0.4\n50\n0\n51\n90\n"
         "0\nTEXT\n8\n0\n420\n16744448\n10\n0\n20\n1.2\n40\n0.2\n1\nTAG\n";
}

void Layers(std::ostream& out, int n) {
  out << "0\nSECTION\n2\nTABLES\n";
  LinetypeTable(out);
  out << "0\nTABLE\n2\nLAYER\n70\n" << n << "\n";
  for (int i = 0; i < n; ++i)
    out << "0\nLAYER\n2\nL" << i << "\n70\n0\n62\n" << 1 + i % 254 << "\n6\n" << kLinetypes[i % 3] << "\n370\n"
        << (i % 4) * 25 << "\n";
  out << "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < n; ++i) {
    if (i % 3 == 0)
      out << "0\nLINE\n8\nL" << i << "\n10\n" << i << "\n20\n0\n11\n" << i << "\n21\n1\n";
    else if (i % 3 == 1)
      out << "0\nCIRCLE\n8\nL" << i << "\n10\n" << i << "\n20\n0.5\n40\n0.4\n";
    else
      out << "0\nTEXT\n8\nL" << i << "\n10\n" << i << "\n20\n0\n40\n0.25\n1\nL" << i << "\n";
  }
  out << "0\nENDSEC\n0\nEOF\n";
}

void LightweightPolyline(std::ostream& out, int n) {
  out << "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n62\n5\n90\n" << n << "\n70\n0\n";
  for (int i = 0; i < n; ++i) {
    out << "10\n" << i << "\n20\n" << (i % 2) << "\n";
    if (i % 10 == 3) out << "42\n0.4\n";
    if (i % 25 == 7) out << "40\n0.05\n41\n0.1\n";
  }
  out << "0\nENDSEC\n0\nEOF\n";
}

void OldPolyline(std::ostream& out, int n) {
  out << "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n8\n0\n66\n1\n70\n0\n";
  for (int i = 0; i < n; ++i) out << "0\nVERTEX\n8\n0\n10\n" << i << "\n20\n" << (i % 2) << "\n";
  out << "0\nSEQEND\n8\n0\n0\nENDSEC\n0\nEOF\n";
}

void BlocksInsertedOnce(std::ostream& out, int n) {
  out << "0\nSECTION\n2\nBLOCKS\n";
  for (int i = 0; i < n; ++i) {
    out << "0\nBLOCK\n8\n0\n2\nB" << i << "\n70\n0\n10\n0\n20\n0\n";
    BlockContents(out);
    out << "0\nENDBLK\n";
  }
  out << "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < n; ++i) out << "0\nINSERT\n8\n0\n2\nB" << i << "\n10\n" << i << "\n20\n0\n";
  out << "0\nENDSEC\n0\nEOF\n";
}

void OneBlockInsertedOften(std::ostream& out, int n) {
  out << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n";
  BlockContents(out);
  out << "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < n; ++i) out << "0\nINSERT\n8\n0\n2\nB\n10\n" << i << "\n20\n0\n";
  out << "0\nENDSEC\n0\nEOF\n";
}

// Block i holds a line and `fan` references to block i + 1; the drawing
// places block 0 once.
void Nested(std::ostream& out, int levels, int fan) {
  out << "0\nSECTION\n2\nBLOCKS\n";
  for (int i = 0; i < levels; ++i) {
    out << "0\nBLOCK\n8\n0\n2\nN" << i << "\n70\n0\n10\n0\n20\n0\n";
    BlockContents(out);
    if (i + 1 < levels)
      for (int k = 0; k < fan; ++k) out << "0\nINSERT\n8\n0\n2\nN" << i + 1 << "\n10\n" << k << "\n20\n1\n";
    out << "0\nENDBLK\n";
  }
  out << "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nN0\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
}

void NestedChain(std::ostream& out, int n) { Nested(out, n, 1); }
void ReverseChain(std::ostream& out, int n) {
  out << "0\nSECTION\n2\nBLOCKS\n";
  for (int i = 0; i < n; ++i) {
    out << "0\nBLOCK\n8\n0\n2\nC" << i << "\n70\n0\n10\n0\n20\n0\n";
    BlockContents(out);
    if (i > 0) out << "0\nINSERT\n8\n0\n2\nC" << i - 1 << "\n10\n1\n20\n0\n";
    out << "0\nENDBLK\n";
  }
  out << "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nC" << n - 1 << "\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
}
void NestedFan(std::ostream& out, int levels) { Nested(out, levels, 4); }

// The drawing of a kind and size, written once.
const std::string& DrawingPath(const char* kind, const Writer& write, int n) {
  static std::map<std::string, std::string> paths;
  std::ostringstream key;
  key << kind << n;
  auto found = paths.find(key.str());
  if (found != paths.end()) return found->second;
  std::ostringstream path;
  path << P_tmpdir << "/zol_bench_dxf_" << key.str() << ".dxf";
  std::ofstream out(path.str(), std::ios::binary);
  write(out, n);
  return paths.emplace(key.str(), path.str()).first->second;
}

bench::BenchDocument& Document() {
  static bench::BenchDocument document([] {});
  return document;
}

void Import(benchmark::State& state, const char* kind, const Writer& write) {
  Document().Publish();
  const std::string& path = DrawingPath(kind, write, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!bench::ImportDxfFile(path)) state.SkipWithError("import failed");
    state.PauseTiming();
    gEntList->DeleteAll();
    gUndo->Reset();
    gLayers->Reset(true, false);
    state.ResumeTiming();
  }
}

void Read(benchmark::State& state, const char* kind, const Writer& write) {
  const std::string& path = DrawingPath(kind, write, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(OdDbDatabase::readFile(path));
}

#define ZOL_SIZE_CASE(Name, Writer, Small, Large)                                          \
  void BM_Import##Name(benchmark::State& state) { Import(state, #Name, Writer); }          \
  void BM_Read##Name(benchmark::State& state) { Read(state, #Name, Writer); }              \
  BENCHMARK(BM_Read##Name)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);         \
  BENCHMARK(BM_Import##Name)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond)

ZOL_SIZE_CASE(Layers, Layers, 2000, 20000);
ZOL_SIZE_CASE(LightweightPolyline, LightweightPolyline, 50000, 500000);
ZOL_SIZE_CASE(OldPolyline, OldPolyline, 50000, 500000);
ZOL_SIZE_CASE(BlocksInsertedOnce, BlocksInsertedOnce, 2000, 20000);
ZOL_SIZE_CASE(NestedChain, NestedChain, 200, 2000);
ZOL_SIZE_CASE(ReverseChain, ReverseChain, 200, 2000);
ZOL_SIZE_CASE(OneBlockInsertedOften, OneBlockInsertedOften, 2000, 20000);

// Each level places the next four times: the entities placed grow four
// times a level while the file grows by a few lines.
void BM_ReadNestedFan(benchmark::State& state) { Read(state, "NestedFan", NestedFan); }
void BM_ImportNestedFan(benchmark::State& state) { Import(state, "NestedFan", NestedFan); }
BENCHMARK(BM_ReadNestedFan)->Arg(6)->Arg(11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportNestedFan)->Arg(6)->Arg(11)->Unit(benchmark::kMillisecond);

}  // namespace
