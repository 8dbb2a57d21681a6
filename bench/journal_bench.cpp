// Reading a long journal: ten minutes of input at sixty events a second
// (36,000 event lines with a command line every few hundred), read line by
// line from its file and classed, as a replay at no delay does before it
// hands an event on.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/JournalLines.h"

namespace {

constexpr int kEvents = 36000;

std::filesystem::path WriteJournal() {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "zol_bench_journal.jrn";
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  for (int i = 0; i < kEvents; ++i) {
    JournalRecord r;
    r.window = 1 + i % 3;
    r.message = (i % 7 == 0) ? 0x0102 : 0x0200;
    r.x = 100 + i % 700;
    r.y = 50 + (i * 7) % 500;
    r.lParam = r.x | (r.y << 16);
    r.time = i * 16;
    r.character = (i % 7 == 0) ? static_cast<std::uint8_t>('a' + i % 26) : 0;
    const std::string line = FormatJournalEvent(r);
    std::fwrite(line.data(), 1, line.size(), file);
    if (i % 500 == 0) std::fputs("NOTE:12:40:300:80:Step by step through the model\n", file);
  }
  std::fclose(file);
  return path;
}

void BM_JournalReadAndParse(benchmark::State& state) {
  const std::filesystem::path path = WriteJournal();
  std::string line;
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    int events = 0;
    for (;;) {
      const JournalRead read = ReadJournalLine(file, line);
      if (read == JournalRead::End) break;
      if (read == JournalRead::Line && ParseJournalLine(line).kind == JournalLine::Kind::Event) ++events;
    }
    std::fclose(file);
    benchmark::DoNotOptimize(events);
  }
  state.SetItemsProcessed(state.iterations() * kEvents);
  std::filesystem::remove(path);
}
BENCHMARK(BM_JournalReadAndParse)->Unit(benchmark::kMillisecond);

}  // namespace
