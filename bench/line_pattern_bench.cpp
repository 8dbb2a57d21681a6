// The line-pattern block of a model file on the 100,000-entity document with
// ten patterns in use: writing it and reading it back (the read remaps every
// loaded entity) against one walk of the list that reads each pen, timed in
// the same iteration; the "ratio" counter should stay within 3. Re-weighting
// the built-in pen styles on a unit change, on the same document with a
// tenth of its pens on a built-in style, is reported beside it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "base/LengthUnits.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/PenStyles.h"
#include "drafting/LinePattern.h"
#include "linked_document.h"
#include "misc/SelectSet.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPatternsInUse = 10;

struct PatternDocument {
  PatternDocument() : styles("") {
    globals = &context;
    gPenStyles = &styles;
    gSelect = &select;
    const double dashes[] = {0.25, -0.125, 0, -0.125};
    for (int i = 1; i <= kPatternsInUse; ++i)
      LinePattern::Add("Pattern " + std::to_string(i), "__ . __", 1 + i % 4, dashes);
    int i = 0;
    for (EntData* e : document.entities) {
      e->Header.Pen.Pattern = static_cast<std::uint8_t>(i % (kPatternsInUse + 1));
      if (i % 10 == 0) e->Header.Pen.SetStyle(e, 1 + i % PenStyles::kBuiltInCount);
      ++i;
    }
    file = std::tmpfile();
  }
  ~PatternDocument() {
    std::fclose(file);
    LinePattern::Free();
    gSelect = nullptr;
    gPenStyles = nullptr;
    globals = nullptr;
  }
  PatternDocument(const PatternDocument&) = delete;
  PatternDocument& operator=(const PatternDocument&) = delete;

  AppContext context;
  PenStyles styles;
  bench::LinkedDocument document;
  SelectSet select;
  std::FILE* file = nullptr;
};

void BM_LinePatternBlockAgainstWalk(benchmark::State& state) {
  PatternDocument doc;
  double walked = 0, blocked = 0;
  long sum = 0;
  for (auto _ : state) {
    const auto walkStart = Clock::now();
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) sum += e->GetEnt()->Header.Pen.GetPattern();
    benchmark::DoNotOptimize(sum);
    const auto blockStart = Clock::now();
    std::rewind(doc.file);
    LinePattern::WriteUsed(doc.file, kModelStreamBinary);
    std::fflush(doc.file);
    std::rewind(doc.file);
    if (LinePattern::ReadUsed(doc.file, kModelStreamBinary, nullptr) != 1) state.SkipWithError("block not read");
    const auto blockEnd = Clock::now();
    walked += std::chrono::duration<double>(blockStart - walkStart).count();
    blocked += std::chrono::duration<double>(blockEnd - blockStart).count();
    state.SetIterationTime(std::chrono::duration<double>(blockEnd - blockStart).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["walk_ms"] = benchmark::Counter(walked * 1e3 / n);
  state.counters["block_ms"] = benchmark::Counter(blocked * 1e3 / n);
  state.counters["ratio"] = benchmark::Counter(walked > 0 ? blocked / walked : 0);
}
BENCHMARK(BM_LinePatternBlockAgainstWalk)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UpdatePredefinedWeights(benchmark::State& state) {
  PatternDocument doc;
  short unit = kUnitMillimetre;
  for (auto _ : state) {
    doc.styles.UpdatePredefinedWeights(unit);
    unit = unit == kUnitMillimetre ? kUnitInch : kUnitMillimetre;
  }
}
BENCHMARK(BM_UpdatePredefinedWeights)->Unit(benchmark::kMillisecond);

}  // namespace
