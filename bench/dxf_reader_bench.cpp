// Reading a drawing of 100,000 lines into the DXF database, against reading
// its group-code pairs with a plain line loop (std::getline, the code
// parsed, the value kept as a string) in the same run. The drawing comes
// from the tests' fixture script when it can run, else from the same lines
// written here. The database should stay within 3 times the loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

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
  if (std::system(command.c_str()) == 0) return path;
  std::ofstream out(path, std::ios::binary);
  out << "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
  for (int i = 0; i < kLines; ++i)
    out << "  0\nLINE\n  5\n" << std::hex << (i + 256) << std::dec << "\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n"
        << i << ".0\n 20\n0.0\n 30\n0.0\n 11\n" << i << ".0\n 21\n1.0\n 31\n0.0\n";
  out << "  0\nENDSEC\n  0\nEOF\n";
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
    std::ifstream in(path, std::ios::binary);
    std::vector<std::pair<int, std::string>> all;
    std::string code, value;
    while (std::getline(in, code) && std::getline(in, value))
      all.emplace_back(static_cast<int>(std::strtol(code.c_str(), nullptr, 10)), value);
    pairs = all.size();
    benchmark::DoNotOptimize(pairs);
  }
  state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_DxfPlainPairs)->Unit(benchmark::kMillisecond);

}  // namespace
