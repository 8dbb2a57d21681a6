// The object counts of a document of 1,000,000 entities (points and lines), every mode counted, beside a plain walk of the list reading each
// entity's kind. Counting should stay within 3x of the walk.
#include <benchmark/benchmark.h>

#include <vector>

#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PointClass.h"
#include "dialogs/ObjectCounts.h"

namespace {

constexpr int kEntities = 1000000;

struct Document {
  Document() {
    gEntList = &list;
    for (int i = 0; i < kEntities; ++i) {
      const Pt3D at{static_cast<double>(i), 0, 0};
      EntData* e = i % 3 == 0   ? static_cast<EntData*>(PointClass::ConstructAt(at))
                   : i % 3 == 1 ? static_cast<EntData*>(LineClass::ConstructFromTwoPoints(at, {at.x, 1, 0}))
                                : static_cast<EntData*>(PointClass::ConstructAt({at.x, 2, 1}));
      e->Header.Shown = i % 7 != 0;
      e->Header.Selected = i % 5 == 0;
      list.Append(e);
    }
  }
  ~Document() {
    list.DeleteAll();
    gEntList = nullptr;
  }
  EntListClass list;
};

Document& Doc() {
  static Document doc;
  return doc;
}

void BM_Baseline_WalkReadingKinds(benchmark::State& state) {
  Document& doc = Doc();
  for (auto _ : state) {
    std::vector<std::int64_t> counts(64, 0);
    for (EntListElement* el = doc.list.Head(); el; el = el->Next())
      if (EntData* e = el->GetEnt(); e && !e->Header.Deleted) ++counts[static_cast<std::size_t>(e->Header.Kind & 63)];
    benchmark::DoNotOptimize(counts.data());
  }
}
BENCHMARK(BM_Baseline_WalkReadingKinds)->Unit(benchmark::kMillisecond);

void BM_CountObjects(benchmark::State& state) {
  Doc();
  for (auto _ : state) {
    const ObjectCountBlock block = CountObjects(0);
    benchmark::DoNotOptimize(block.counters.data());
  }
}
BENCHMARK(BM_CountObjects)->Unit(benchmark::kMillisecond);

}  // namespace
