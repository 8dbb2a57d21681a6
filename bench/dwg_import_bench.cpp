// The DWG import of each example drawing (modeling/files/tests/dwg: 2018,
// 2000 and R14) through File > Import, against LibreDWG's own read of it
// in one Node.js process and against the DXF import of its twin, in the
// same run. Without Node.js or the library (scripts/install-deps.sh) the
// DWG rounds skip. Run with --benchmark_repetitions and
// --benchmark_enable_random_interleaving for alternating rounds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/ChildProcess.h"
#include "base/MessageBoxDlg.h"
#include "bench_document.h"
#include "cad_entities/core/EntList.h"
#include "dxf_import_round.h"
#include "files/DwgReader.h"
#include "files/filters/zolAutocadFilterC.h"
#include "test_paths.h"

namespace {

const std::string kModules = ZOL_STAGE_DIR "/bin/readdwg/node_modules";
const std::string kDrawings = ZOL_DATA_SOURCE_DIR "/../modeling/files/tests/dwg/";
const char* const kNames[] = {"example_2018", "example_2000", "example_r14"};

bool Installed(benchmark::State& state) {
  if (std::filesystem::exists(kModules + "/@mlightcad/libredwg-web")) return true;
  state.SkipWithError("Node.js or the DWG library is not installed");
  return false;
}

bench::BenchDocument& Document() {
  static bench::BenchDocument document([] {});
  return document;
}

void Label(benchmark::State& state, const std::string& path) {
  state.SetLabel(std::string(kNames[state.range(0)]) + ", " + std::to_string(std::filesystem::file_size(path) >> 10) +
                 " KB");
}

// Through the filter into the document, as File > Import does; every round
// starts from the empty document.
template <class Filter>
void Import(benchmark::State& state, const std::string& path) {
  SetSilentMessages(true);
  Document().Publish();
  Label(state, path);
  for (auto _ : state) {
    Filter filter(nullptr, 0, "bench");
    filter.modeFlag = 1;
    FileSpec file(path.c_str());
    if (filter.Import(&file) != 1) return state.SkipWithError("the import failed");
    state.PauseTiming();
    int entities = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) ++entities;
    state.counters["entities"] = entities;
    gEntList->DeleteAll();
    gUndo->Reset();
    state.ResumeTiming();
  }
}

void BM_DwgLibraryRead(benchmark::State& state) {
  if (!Installed(state)) return;
  const std::string path = kDrawings + kNames[state.range(0)] + ".dwg";
  Label(state, path);
  // With the engine flags the reader runs with here (DwgReaderEngineFlags).
  // They are the program's choice for this library: a user of it would
  // choose them too.
  std::vector<std::string> args = {"node"};
  for (const std::string& flag : DwgReaderEngineFlags()) args.push_back(flag);
  for (const std::string& a : {std::string(ZOL_DATA_SOURCE_DIR "/../bench/dwg_read_alone_bench.mjs"), kModules, path})
    args.push_back(a);
  ChildBounds quiet;
  quiet.outputPath = "/dev/null";
  for (auto _ : state) {
    const ChildResult run = RunChildProcess("/usr/bin/env", args, std::chrono::minutes(2), {}, quiet);
    if (run.outcome != ChildOutcome::Exited || run.exitCode != 0) return state.SkipWithError("the library's read failed");
  }
}

void BM_DwgImport(benchmark::State& state) {
  if (!Installed(state)) return;
  SetDwgReaderScript(ZOL_STAGE_DIR "/bin/readdwg/readdwg.mjs");
  Import<zolDWGFilterC>(state, kDrawings + kNames[state.range(0)] + ".dwg");
}

void BM_DxfTwinImport(benchmark::State& state) { Import<zolDXFFilterC>(state, kDrawings + kNames[state.range(0)] + ".dxf"); }

BENCHMARK(BM_DwgLibraryRead)->DenseRange(0, 2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DwgImport)->DenseRange(0, 2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfTwinImport)->DenseRange(0, 2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
