// Marking equal attribute sets: 10,000 sets of 50 distinct kinds against
// the baseline of comparing each set once with each kind (500,000 IsEqual
// calls). Compare the two times of one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "drafting/AttributeClass.h"
#include "drafting/bom/BomSets.h"

namespace {

constexpr int kSets = 10000;
constexpr int kKinds = 50;

// A parts-list set: description, material, qty, weight, sum, index.
std::unique_ptr<AttributeClass> PartSet(int kind) {
  auto set = std::make_unique<AttributeClass>();
  set->SetSetName("Parts List");
  set->AddItem("Description", AttrType::kString);
  set->AddItem("Material", AttrType::kMaterial);
  set->AddItem("Qty", AttrType::kQty);
  set->AddItem("Unit Weight", AttrType::kWeight);
  set->AddItem("Total", AttrType::kSum);
  set->AddItem("No.", AttrType::kIndex);
  set->SetItemText(0, "Bracket type " + std::to_string(kind));
  set->SetItemText(1, "Steel");
  set->Item(3).Value = 0.125 * (kind % 7);
  return set;
}

struct Sets {
  std::vector<std::unique_ptr<AttributeClass>> owned, kinds;
  BomSetList list;
  Sets() {
    for (int k = 0; k < kKinds; ++k) kinds.push_back(PartSet(k));
    for (int i = 0; i < kSets; ++i) {
      owned.push_back(PartSet((i * 7) % kKinds));
      list.push_back(owned.back().get());
    }
  }
};

void BM_IsEqualEachSetWithEachKind(benchmark::State& state) {
  const Sets sets;
  for (auto _ : state) {
    int equal = 0;
    for (const AttributeClass* set : sets.list)
      for (const auto& kind : sets.kinds) equal += set->IsEqual(*kind) ? 1 : 0;
    benchmark::DoNotOptimize(equal);
  }
  state.SetItemsProcessed(state.iterations() * kSets * kKinds);
}
BENCHMARK(BM_IsEqualEachSetWithEachKind)->Unit(benchmark::kMillisecond);

void BM_MarkEqualSets(benchmark::State& state) {
  const Sets sets;
  for (auto _ : state) {
    MarkEqualSets(sets.list);
    benchmark::DoNotOptimize(sets.list.back()->Header.MarkedPoint);
  }
  state.SetItemsProcessed(state.iterations() * kSets);
}
BENCHMARK(BM_MarkEqualSets)->Unit(benchmark::kMillisecond);

}  // namespace
