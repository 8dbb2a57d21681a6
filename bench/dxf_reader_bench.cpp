// Reading a drawing of 100,000 lines into the DXF database, against reading
// its group-code pairs with a plain line loop (std::getline, the code
// parsed, the value kept as a string) in the same run. The drawing comes
// from the tests' fixture script when it can run, else from the same lines
// written here. The database should stay within 3 times the loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "dxf_plain_pairs.h"
#include "files/dxf/OdDbDatabase.h"
#include "test_paths.h"

namespace {

constexpr int kLines = 100000;

std::string WriteDrawing() {
  char folder[] = "/tmp/dxf_reader_benchXXXXXX";
  if (!mkdtemp(folder)) return {};
  const std::string path = std::string(folder) + "/lines.dxf";
  const std::string command = std::string("/usr/bin/python3 " ZOL_DATA_SOURCE_DIR
                                          "/../modeling/files/dxf/tests/make_dxf_fixtures.py ") +
                              folder + " --lines " + std::to_string(kLines) + " " + path + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) bench::WriteDxfLines(path, kLines);
  return path;
}

const std::string& DrawingPath() {
  static const std::string path = WriteDrawing();
  return path;
}

void BM_DxfDatabase(benchmark::State& state) {
  const std::string& path = DrawingPath();
  std::size_t entities = 0;
  for (auto _ : state) {
    const auto db = OdDbDatabase::readFile(path);
    entities = db->modelSpace()->entities().size();
    benchmark::DoNotOptimize(entities);
  }
  state.counters["entities"] = static_cast<double>(entities);
}
BENCHMARK(BM_DxfDatabase)->Unit(benchmark::kMillisecond);

void BM_DxfPlainPairs(benchmark::State& state) {
  const std::string& path = DrawingPath();
  std::size_t pairs = 0;
  for (auto _ : state) {
    pairs = bench::ReadPlainPairs(path);
    benchmark::DoNotOptimize(pairs);
  }
  state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_DxfPlainPairs)->Unit(benchmark::kMillisecond);

}  // namespace
