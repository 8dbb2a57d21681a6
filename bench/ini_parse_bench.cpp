// Parsing an INI text of 10,000 entries (100 sections of 100 entries).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "base/IniDocument.h"
#include "base/IniReader.h"

namespace {

std::string MakeText() {
  std::string text = ";generated\r\n";
  for (int s = 0; s < 100; ++s) {
    text += "\r\n[Section " + std::to_string(s) + "]\r\n";
    for (int e = 0; e < 100; ++e)
      text += "Entry" + std::to_string(e) + "=value " + std::to_string(s * 100 + e) + ", 1.5; x\r\n";
  }
  return text;
}

void BM_IniParse10000Entries(benchmark::State& state) {
  char path[] = "/tmp/ini_parse_benchXXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    state.SkipWithError("cannot create a temporary file");
    return;
  }
  close(fd);
  std::ofstream(path, std::ios::binary) << MakeText();
  for (auto _ : state) {
    Ini::Document doc;
    IniReader(path).Read(doc);
    benchmark::DoNotOptimize(doc.Sections().size());
  }
  std::remove(path);
}

}  // namespace

BENCHMARK(BM_IniParse10000Entries)->Unit(benchmark::kMillisecond);
