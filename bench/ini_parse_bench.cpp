// Reading INI texts of three shapes: 100 sections of 100 entries, one
// section of 80,000 entries and 200,000 sections of one entry each. The
// Baseline cases read the same files with plain code: lines split at "="
// and "[", names kept in a std::map that ignores case, no comments, no
// checks. Reading should stay within a small factor of its baseline at every
// size (both grow as N log N).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <list>
#include <map>
#include <string>
#include <unistd.h>

#include "base/AsciiCase.h"
#include "base/IniDocument.h"
#include "base/IniReader.h"

namespace {

std::string MakeText(int sections, int entries) {
  std::string text = ";generated\r\n";
  for (int s = 0; s < sections; ++s) {
    text += "\r\n[Section " + std::to_string(s) + "]\r\n";
    for (int e = 0; e < entries; ++e)
      text += "Entry" + std::to_string(e) + "=value " + std::to_string(s * entries + e) + ", 1.5; x\r\n";
  }
  return text;
}

// A temporary file holding the text of the benchmark's shape; removed when done.
class TextFile {
 public:
  explicit TextFile(const benchmark::State& state) {
    const int fd = mkstemp(path_);
    if (fd < 0) return;
    close(fd);
    std::ofstream(path_, std::ios::binary) << MakeText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    made_ = true;
  }
  ~TextFile() {
    if (made_) std::remove(path_);
  }
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  bool Made() const { return made_; }
  const char* Path() const { return path_; }

 private:
  char path_[32] = "/tmp/ini_parse_benchXXXXXX";
  bool made_ = false;
};

using PlainSection = std::map<std::string, std::string, AsciiLessNoCase>;

std::size_t PlainRead(const char* path, std::list<PlainSection>& sections) {
  std::map<std::string, PlainSection*, AsciiLessNoCase> byName;
  std::ifstream in(path, std::ios::binary);
  PlainSection top;
  PlainSection* current = &top;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      const std::string name = line.substr(1, line.find(']') - 1);
      auto [at, added] = byName.try_emplace(name, nullptr);
      if (added) at->second = &sections.emplace_back();
      current = at->second;
      continue;
    }
    const std::size_t equals = line.find('=');
    current->try_emplace(line.substr(0, equals), line.substr(equals + 1));
  }
  return sections.size();
}

void Shapes(benchmark::internal::Benchmark* b) {
  b->Args({100, 100})->Args({1, 80000})->Args({200000, 1})->Unit(benchmark::kMillisecond);
}

void BM_IniParse(benchmark::State& state) {
  const TextFile file(state);
  if (!file.Made()) return state.SkipWithError("cannot create a temporary file");
  for (auto _ : state) {
    Ini::Document doc;
    IniReader(file.Path()).Read(doc);
    benchmark::DoNotOptimize(doc.Sections().size());
  }
}
BENCHMARK(BM_IniParse)->Apply(Shapes);

void BM_BaselineIniParse(benchmark::State& state) {
  const TextFile file(state);
  if (!file.Made()) return state.SkipWithError("cannot create a temporary file");
  for (auto _ : state) {
    std::list<PlainSection> sections;
    benchmark::DoNotOptimize(PlainRead(file.Path(), sections));
  }
}
BENCHMARK(BM_BaselineIniParse)->Apply(Shapes);

}  // namespace
