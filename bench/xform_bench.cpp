// The transform engine on a large selection: translating (moving) and
// copying the first 10,000 and all 100,000 lines of the linked document,
// each step undone at once, with warm caches and (the Cold twins) from
// cold ones; and the walk that tells whether a selected parent carries a
// solid, over deep chains in which every level shares both parents of the
// level before it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "cold_cache.h"
#include "linked_document.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/SelectSet.h"
#include "misc/transform/XformEntities.h"
#include "undo/PurgeDeleted.h"
#include "undo/UndoManager.h"

namespace {

Xform3D Move(double x, double y, double z) {
  Xform3D t;
  t.SetIdentity();
  t.Translate(x, y, z);
  t.SetType(XformType::kTranslation);
  t.SetOrigin({x, y, z});
  return t;
}

struct XformDocument {
  XformDocument() {
    globals = &context;
    gUndo = &undo;
    gSelect = &select;
  }
  ~XformDocument() {
    undo.ClearAll();
    gSelect = nullptr;
    gUndo = nullptr;
    globals = nullptr;
  }
  XformDocument(const XformDocument&) = delete;
  XformDocument& operator=(const XformDocument&) = delete;

  AppContext context;
  UndoManager undo;
  SelectSet select;
  bench::LinkedDocument document;
};

void XformLines(benchmark::State& state, std::int16_t copy, bool cold) {
  XformDocument doc;
  const int n = static_cast<int>(state.range(0));
  zolList list;
  list.SetGrowStep(-1);
  int lines = 0;
  for (EntData* e : doc.document.entities) {
    if (lines == n) break;
    if (e->Header.Kind != EntKind::kUnclassed) continue;
    doc.select.Select(e, 0, 1, 0);
    list.Add(e);
    ++lines;
  }
  EntData* last = doc.document.list.LastEntity();
  const auto step = [&] {
    doc.undo.BeginGroup("Move", 1);
    benchmark::DoNotOptimize(XformEntities(&list, Move(1, 2, 0), copy, 0, nullptr));
    doc.undo.CloseGroup();
    DoUndoCommand(1);
  };
  // The copies an undone step leaves deleted go for good between runs,
  // and their records with them: the sources are selected anew.
  const auto again = [&] {
    doc.select.DeselectAll(0);
    if (copy) PurgeDeletedEntities(1, last);
    for (int i = 0; i < list.Count(); ++i) doc.select.Select(static_cast<EntData*>(list.Get(i)), 0, 1, 0);
  };
  // The selection list and its indices keep the room they grew to; the
  // first step, which grows them, runs before the timing.
  step();
  again();
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      bench::EvictCaches();
      state.ResumeTiming();
    }
    step();
    state.PauseTiming();
    again();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_TranslateAndUndo(benchmark::State& state) { XformLines(state, 0, false); }
void BM_CopyAndUndo(benchmark::State& state) { XformLines(state, 1, false); }
void BM_TranslateAndUndoCold(benchmark::State& state) { XformLines(state, 0, true); }
void BM_CopyAndUndoCold(benchmark::State& state) { XformLines(state, 1, true); }

BENCHMARK(BM_TranslateAndUndo)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAndUndo)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslateAndUndoCold)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(bench::kColdSteps);
BENCHMARK(BM_CopyAndUndoCold)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(bench::kColdSteps);

// A solid that counts how often a walk asks whether it is visible: the walk
// asks each parent it looks at once.
class CountedSolid : public EntData {
 public:
  explicit CountedSolid(long* asked) : asked_(asked) { Header.SetKind(EntKind::kSolid); }
  bool IsVisible() const override {
    ++*asked_;
    return EntData::IsVisible();
  }

 private:
  long* asked_;
};

// Levels of two solids each; both of a level depend on both of the level
// before: 2^depth paths lead to the top, 2 x depth parents. "visits" counts
// the parents looked at per walk, which must equal "parents".
void BM_CarriedByParentSharedChains(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  long asked = 0;
  std::vector<std::unique_ptr<EntData>> solids;
  std::vector<EntData*> previous;
  for (int level = 0; level <= depth; ++level) {
    std::vector<EntData*> current;
    for (int k = 0; k < 2; ++k) {
      solids.push_back(std::make_unique<CountedSolid>(&asked));
      EntData* solid = solids.back().get();
      for (EntData* parent : previous) LINK_AddLink(parent, solid, LINK_SPATIAL, 0, LinkFlag::kDependency);
      current.push_back(solid);
    }
    previous = current;
  }
  EntData* bottom = previous.front();
  for (auto _ : state) benchmark::DoNotOptimize(IsCarriedByParent(bottom, 0));
  state.counters["parents"] = 2.0 * depth;
  state.counters["visits"] = static_cast<double>(asked) / static_cast<double>(state.iterations());
  for (auto& s : solids) LINK_RemoveLinks(s.get(), false, false);
}

BENCHMARK(BM_CarriedByParentSharedChains)->Arg(16)->Arg(64)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
