// Naming the 10,001st driving dimension, which reads the name of every
// dimension before it, against one plain walk of the same list that only
// looks at each entity's kind.
#include <benchmark/benchmark.h>

#include <string>

#include "cad_entities/core/DimensionVariableName.h"
#include "cad_entities/core/EntList.h"

namespace {

constexpr int kDimensions = 10000;

struct DimensionDocument {
  DimensionDocument() {
    gEntList = &list;
    for (int i = 1; i <= kDimensions; ++i) {
      auto* dimension = new EntData;
      dimension->Header.SetKind(EntKind::kDimension);
      dimension->SetName(("D" + std::to_string(i)).c_str());
      list.Append(dimension);
    }
    fresh.Header.SetKind(EntKind::kDimension);
  }
  ~DimensionDocument() {
    list.Clear(true);
    gEntList = nullptr;
  }
  DimensionDocument(const DimensionDocument&) = delete;
  DimensionDocument& operator=(const DimensionDocument&) = delete;
  EntListClass list;
  EntData fresh;
};

void BM_WalkList(benchmark::State& state) {
  DimensionDocument doc;
  for (auto _ : state) {
    long dimensions = 0;
    for (EntListElement* e = doc.list.Head(); e; e = e->Next())
      dimensions += e->GetEnt()->Header.Kind == EntKind::kDimension;
    benchmark::DoNotOptimize(dimensions);
  }
}
BENCHMARK(BM_WalkList);

void BM_NameNextDimension(benchmark::State& state) {
  DimensionDocument doc;
  for (auto _ : state) {
    benchmark::DoNotOptimize(VariableName(&doc.fresh));
  }
  if (std::string(doc.fresh.Name) != "D10001") state.SkipWithError("wrong name");
}
BENCHMARK(BM_NameNextDimension);

}  // namespace
