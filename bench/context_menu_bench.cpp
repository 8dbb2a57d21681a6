// Hiding everything but a few targets of the 100,000-entity document as one
// undo group, then undoing it, beside deleting every entity and undoing that
// (the same walk and records the deletion benchmark of the document makes);
// hiding, showing and selecting a family of entities from the menu of the
// empty view, beside the list extents of the same document measured here
// too (BM_ListExtents, as the document benchmarks make it).
#include <benchmark/benchmark.h>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/commands/ContextDisplay.h"
#include "cad_entities/core/commands/EmptyViewMenu.h"
#include "linked_document.h"
#include "list_extents_loop.h"
#include "misc/SelectSet.h"
#include "undo/UndoManager.h"

namespace {

using bench::LinkedDocument;

struct Session {
  Session() {
    globals = &context;
    gUndo = &undo;
    gSelect = &select;
  }
  ~Session() {
    undo.ClearAll();
    gSelect = nullptr;
    gUndo = nullptr;
    globals = nullptr;
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  AppContext context;
  UndoManager undo;
  SelectSet select;
};

void BM_HideOthersAndUndo(benchmark::State& state) {
  LinkedDocument document;
  Session session;
  const ContextTargets targets{document.entities[10], document.entities[5000], document.entities[90000]};
  for (auto _ : state) {
    benchmark::DoNotOptimize(HideOthers(targets));
    session.undo.PerformUndo(0);
    state.PauseTiming();
    session.undo.ClearAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HideOthersAndUndo)->Unit(benchmark::kMillisecond);

void BM_DeleteAllAndUndo(benchmark::State& state) {
  LinkedDocument document;
  Session session;
  for (auto _ : state) {
    session.undo.BeginGroup("Delete", 1);
    for (EntData* e : document.entities) session.undo.RecordFlag(e, UndoFlag::kDelete);
    session.undo.CloseGroup();
    session.undo.PerformUndo(0);
    state.PauseTiming();
    session.undo.ClearAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeleteAllAndUndo)->Unit(benchmark::kMillisecond);

// Item 1 of the family sub-menus: every entity.
constexpr int kEveryFamily = 1;

void BM_HideFamily(benchmark::State& state) {
  LinkedDocument document;
  Session session;
  for (auto _ : state) {
    state.counters["hidden"] = HideFamily(kEveryFamily);
    state.PauseTiming();
    session.undo.PerformUndo(0);
    session.undo.ClearAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HideFamily)->Unit(benchmark::kMillisecond);

void BM_ShowFamily(benchmark::State& state) {
  LinkedDocument document;
  Session session;
  for (auto _ : state) {
    state.PauseTiming();
    HideFamily(kEveryFamily);
    session.undo.ClearAll();
    state.ResumeTiming();
    state.counters["shown"] = ShowFamily(kEveryFamily);
    state.PauseTiming();
    session.undo.ClearAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShowFamily)->Unit(benchmark::kMillisecond);

void BM_SelectFamily(benchmark::State& state) {
  LinkedDocument document;
  Session session;
  for (auto _ : state) {
    state.counters["selected"] = SelectFamily(kEveryFamily);
    state.PauseTiming();
    session.select.DeselectAll(0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SelectFamily)->Unit(benchmark::kMillisecond);

void BM_ListExtents(benchmark::State& state) {
  LinkedDocument document;
  Session session;
  bench::MeasureListExtents(state, document);
}
BENCHMARK(BM_ListExtents)->Unit(benchmark::kMillisecond);

}  // namespace
