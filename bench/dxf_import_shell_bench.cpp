// Drawings whose cost once grew faster than their files, imported as
// File > Import imports them: into a drawing window of the started shell,
// with its status line, progress dialog and layer controls answering every
// report. Each against the DXF reader's own read of the same file (the
// baseline of the same run), at two sizes ten times apart: a chain of
// blocks each placing the one before it, a fan of blocks each placing the
// one before it three times (nine times the lines placed for two more
// levels), and many layers of many colours. The import should grow at
// most 12 times for 10.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "base/FileSpec.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "files/dxf/OdDbDatabase.h"
#include "files/filters/zolAutocadFilterC.h"
#include "shell_start.h"
#include "undo/UndoManager.h"

namespace {

using Writer = std::function<void(std::ostream&, int)>;

void BlockHead(std::ostream& out, const std::string& name, int layer) {
  out << "0\nBLOCK\n8\n0\n2\n" << name << "\n70\n0\n10\n0\n20\n0\n0\nLINE\n8\nL" << layer % 7 << "\n62\n"
      << 1 + layer % 9 << "\n10\n0\n20\n0\n11\n1\n21\n1\n";
}

void Chain(std::ostream& out, int n) {
  out << "0\nSECTION\n2\nBLOCKS\n";
  for (int i = 0; i < n; ++i) {
    BlockHead(out, "C" + std::to_string(i), i);
    if (i > 0) out << "0\nINSERT\n8\n0\n2\nC" << i - 1 << "\n10\n1\n20\n0\n";
    out << "0\nENDBLK\n";
  }
  out << "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nC" << n - 1 << "\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
}

void Fan(std::ostream& out, int levels) {
  out << "0\nSECTION\n2\nBLOCKS\n";
  for (int i = 0; i < levels; ++i) {
    BlockHead(out, "F" + std::to_string(i), i);
    for (int k = 0; i > 0 && k < 3; ++k) out << "0\nINSERT\n8\n0\n2\nF" << i - 1 << "\n10\n" << k << "\n20\n1\n";
    out << "0\nENDBLK\n";
  }
  out << "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nF" << levels - 1
      << "\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
}

void Layers(std::ostream& out, int n) {
  out << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n" << n << "\n";
  for (int i = 0; i < n; ++i)
    out << "0\nLAYER\n2\nL" << i << "\n70\n" << (i % 5 == 0 ? 4 : 0) << "\n62\n" << 1 + i % 250 << "\n6\nCONTINUOUS\n";
  out << "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < n; ++i)
    out << "0\n" << (i % 2 ? "CIRCLE" : "LINE") << "\n8\nL" << i << "\n10\n" << i << "\n20\n0\n"
        << (i % 2 ? "40\n0.5\n" : "11\n0\n21\n1\n");
  out << "0\nENDSEC\n0\nEOF\n";
}

const std::string& DrawingPath(const char* kind, const Writer& write, int n) {
  static std::map<std::string, std::string> paths;
  std::ostringstream key;
  key << kind << n;
  if (const auto found = paths.find(key.str()); found != paths.end()) return found->second;
  std::ostringstream path;
  path << P_tmpdir << "/zol_bench_dxf_shell_" << key.str() << ".dxf";
  std::ofstream out(path.str(), std::ios::binary);
  write(out, n);
  return paths.emplace(key.str(), path.str()).first->second;
}

struct Shell {
  Shell() {
    bench::StartShellWithOneWindow();
    SetMessageBoxDlgShower([](const char*, const char*, int) { return 1; });
  }
};

void Import(benchmark::State& state, const char* kind, const Writer& write) {
  static Shell shell;
  const std::string& path = DrawingPath(kind, write, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    zolDXFFilterC filter;
    filter.modeFlag = 1;
    FileSpec file(path.c_str());
    if (filter.Import(&file) != 1) state.SkipWithError("import failed");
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

#define ZOL_SHELL_CASE(Name, Small, Large)                                                 \
  void BM_Read##Name(benchmark::State& state) { Read(state, #Name, Name); }                \
  void BM_ShellImport##Name(benchmark::State& state) { Import(state, #Name, Name); }       \
  BENCHMARK(BM_Read##Name)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);         \
  BENCHMARK(BM_ShellImport##Name)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond)

ZOL_SHELL_CASE(Chain, 800, 8000);
ZOL_SHELL_CASE(Fan, 7, 9);
ZOL_SHELL_CASE(Layers, 2000, 20000);

}  // namespace
