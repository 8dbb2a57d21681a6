// The commands on a selection of every entity of a document, against one
// walk over the same list with its links: selecting by window, deleting
// (with its undo records), undoing the deletion, and purging once the
// history is gone (also entities still selected); selecting all, adding a
// record per entity, deselecting and counting. Each runs at 10,000 and
// 100,000 entities so that the growth shows. The AgainstWalk forms give each step's ratio to a walk timed
// beside it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <span>
#include <vector>

#include "base/MessageBoxDlg.h"
#include "cold_cache.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/commands/DeleteSelection.h"
#include "misc/SelectSet.h"
#include "undo/PurgeDeleted.h"
#include "undo/UndoManager.h"

namespace {

// Every tenth line depends on the one before it.
constexpr int kLinkEvery = 10;

// Each body runs warm and, as its Cold form, from main memory; the cold
// forms are registered first.
#define SIZES RangeMultiplier(10)->Range(10000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)

struct Document {
  explicit Document(int count) {
    globals = &context;
    gEntList = &list;
    gUndo = &undo;
    gSelect = &select;
    SetMessageBoxDlgAnswerer([](const char*, const char*, int) { return 1; });
    EntData* previous = nullptr;
    for (int i = 0; i < count; ++i) {
      auto* line = new EntData;
      line->Header.SetKind(EntKind::kLine);
      const Pt3D points[2] = {{i * 0.01, 0, 0}, {i * 0.01 + 1, 1, 0}};
      line->AssignPoints(points, 2);
      line->Extents = new EntExtents;
      line->Extents->ScreenMinX = static_cast<short>(i % 1000);
      line->Extents->ScreenMaxX = static_cast<short>(i % 1000 + 5);
      line->Extents->ScreenMinY = static_cast<short>(i % 700);
      line->Extents->ScreenMaxY = static_cast<short>(i % 700 + 5);
      list.Append(line);
      if (previous && i % kLinkEvery == 0) LINK_AddLink(previous, line, LINK_SPATIAL, 0, LinkFlag::kDependency);
      previous = line;
    }
  }
  ~Document() {
    SetMessageBoxDlgAnswerer(nullptr);
    undo.ClearAll();
    list.Clear(true);
    gSelect = nullptr;
    gUndo = nullptr;
    gEntList = nullptr;
    globals = nullptr;
  }
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  void SelectAll() { select.SelectInScreenBox(SelectRequest{}, 0, 0, 2000, 2000, false); }

  AppContext context;
  EntListClass list;
  UndoManager undo;
  SelectSet select;
};

void WalkWithLinks(const EntListClass& list) {
  long touched = 0;
  for (EntListElement* e = list.Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    touched += x->Header.Selected + x->IsVisible();
    for (const LinkRecord* r = x->Links; r; r = r->next) touched += r->kind;
  }
  benchmark::DoNotOptimize(touched);
}

template <bool Cold>
void BM_WalkWithLinks(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    bench::EvictIfCold<Cold>(state);
    WalkWithLinks(doc.list);
  }
  state.SetComplexityN(state.range(0));
}

// The list keeps the room it grew to; the first selection, which grows it,
// runs before the timing, as for Select All.
template <bool Cold>
void BM_SelectByWindow(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  doc.SelectAll();
  doc.select.DeselectAll(0);
  for (auto _ : state) {
    bench::EvictIfCold<Cold>(state);
    doc.SelectAll();
    state.PauseTiming();
    doc.select.DeselectAll(0);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

template <bool Cold>
void BM_DeleteSelection(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    doc.SelectAll();
    bench::EvictIfCold<Cold>();
    state.ResumeTiming();
    benchmark::DoNotOptimize(DeleteSelection(false));
    state.PauseTiming();
    DoUndoCommand(0);
    doc.undo.ClearAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

template <bool Cold>
void BM_UndoDeletion(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    doc.SelectAll();
    DeleteSelection(false);
    bench::EvictIfCold<Cold>();
    state.ResumeTiming();
    DoUndoCommand(0);
    state.PauseTiming();
    doc.undo.ClearAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

// Times the purge of a fresh document each step, prepared outside the
// timing.
template <bool Cold, class Prepare>
void TimePurge(benchmark::State& state, Prepare prepare) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<Document>(count);
    prepare(*doc);
    bench::EvictIfCold<Cold>();
    state.ResumeTiming();
    benchmark::DoNotOptimize(PurgeDeletedEntities(1, nullptr));
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(count);
}

// Every entity deleted and the history gone: all wait for the purge.
void DeleteAllForGood(Document& doc) {
  doc.SelectAll();
  DeleteSelection(false);
  doc.undo.ClearAll();
}

template <bool Cold>
void BM_PurgeDeleted(benchmark::State& state) {
  TimePurge<Cold>(state, DeleteAllForGood);
}

// The same purge of entities that are still selected (copies undone while
// selected): the selection, told as the shell tells it, lets go of all
// their records at once.
template <bool Cold>
void BM_PurgeSelected(benchmark::State& state) {
  SetPurgeForgetHooks({[](const EntData* entity) { return gSelect->Contains(entity); },
                       [](std::span<const EntData* const> entities) { gSelect->Forget(entities); }});
  TimePurge<Cold>(state, [](Document& doc) {
    doc.SelectAll();
    for (EntListElement* e = doc.list.Head(); e; e = e->Next()) e->GetEnt()->Header.Deleted = 2;
  });
  SetPurgeForgetHooks({});
}

// Select All over the whole list, with its filter test and one record per
// entity.
// The list keeps the room it grew to; the first fill, which grows it, runs
// before the timing.
template <bool Cold>
void BM_SelectAll(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  doc.select.SelectAll(1, 0);
  doc.select.DeselectAll(0);
  for (auto _ : state) {
    bench::EvictIfCold<Cold>(state);
    doc.select.SelectAll(1, 0);
    state.PauseTiming();
    doc.select.DeselectAll(0);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

// One unforced add per entity: each is checked against every record before
// it for a duplicate.
template <bool Cold>
void BM_AddRecords(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  doc.select.SelectAll(1, 0);
  doc.select.DeselectAll(0);
  for (auto _ : state) {
    bench::EvictIfCold<Cold>(state);
    PickRecord record;
    for (EntListElement* e = doc.list.Head(); e; e = e->Next()) {
      PickRecord::Init(&record);
      record.Entity = e->GetEnt();
      record.Kind = 3;
      doc.select.AddRecord(record, 1, 0);
    }
    state.PauseTiming();
    doc.select.DeselectAll(0);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

template <bool Cold>
void BM_DeselectAll(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    doc.select.SelectAll(1, 0);
    bench::EvictIfCold<Cold>();
    state.ResumeTiming();
    doc.select.DeselectAll(1);
  }
  state.SetComplexityN(state.range(0));
}

template <bool Cold>
void BM_CountSelected(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  doc.select.SelectAll(1, 0);
  for (auto _ : state) {
    bench::EvictIfCold<Cold>(state);
    benchmark::DoNotOptimize(CountSelected(1));
  }
  state.SetComplexityN(state.range(0));
}

// Each step from main memory against the walk of the same document taken
// from main memory just before it: the "ratio" counter compares adjacent
// timings, so that it holds on a machine whose memory speed wanders between
// runs. The time shown is the step's. A fresh document is built for each
// step that frees it.
struct StepAgainstWalk {
  bool freshDocument = false;
  void (*prepare)(Document&);
  void (*step)();
  void (*after)(Document&);
};

void BM_AgainstWalk(benchmark::State& state, StepAgainstWalk how) {
  using Clock = std::chrono::steady_clock;
  const int count = static_cast<int>(state.range(0));
  std::unique_ptr<Document> doc;
  double walked = 0;
  double stepped = 0;
  for (auto _ : state) {
    if (!doc || how.freshDocument) {
      doc.reset();
      doc = std::make_unique<Document>(count);
    }
    how.prepare(*doc);
    bench::EvictCaches();
    const auto walkStart = Clock::now();
    WalkWithLinks(doc->list);
    const auto walkEnd = Clock::now();
    bench::EvictCaches();
    const auto stepStart = Clock::now();
    how.step();
    const auto stepEnd = Clock::now();
    how.after(*doc);
    const double walk = std::chrono::duration<double>(walkEnd - walkStart).count();
    const double step = std::chrono::duration<double>(stepEnd - stepStart).count();
    state.SetIterationTime(step);
    walked += walk;
    stepped += step;
  }
  doc.reset();
  state.counters["walk_ms"] = benchmark::Counter(walked * 1e3 / static_cast<double>(state.iterations()));
  state.counters["ratio"] = benchmark::Counter(walked > 0 ? stepped / walked : 0);
  state.SetComplexityN(count);
}

// Selecting again after a deselect finds the list grown already.
const StepAgainstWalk kSelectByWindow{false,
                                      [](Document& doc) {
                                        doc.SelectAll();
                                        doc.select.DeselectAll(0);
                                      },
                                      [] { gSelect->SelectInScreenBox(SelectRequest{}, 0, 0, 2000, 2000, false); },
                                      [](Document&) {}};
const StepAgainstWalk kDelete{false, [](Document& doc) { doc.SelectAll(); },
                              [] { benchmark::DoNotOptimize(DeleteSelection(false)); },
                              [](Document& doc) {
                                DoUndoCommand(0);
                                doc.undo.ClearAll();
                              }};
const StepAgainstWalk kUndoDeletion{false,
                                    [](Document& doc) {
                                      doc.SelectAll();
                                      DeleteSelection(false);
                                    },
                                    [] { DoUndoCommand(0); }, [](Document& doc) { doc.undo.ClearAll(); }};
const StepAgainstWalk kPurge{true, DeleteAllForGood,
                             [] { benchmark::DoNotOptimize(PurgeDeletedEntities(1, nullptr)); }, [](Document&) {}};

BENCHMARK_CAPTURE(BM_AgainstWalk, SelectByWindow, kSelectByWindow)->SIZES->UseManualTime()->Iterations(bench::kColdSteps);
BENCHMARK_CAPTURE(BM_AgainstWalk, Delete, kDelete)->SIZES->UseManualTime()->Iterations(bench::kColdSteps);
BENCHMARK_CAPTURE(BM_AgainstWalk, UndoDeletion, kUndoDeletion)->SIZES->UseManualTime()->Iterations(bench::kColdSteps);
BENCHMARK_CAPTURE(BM_AgainstWalk, Purge, kPurge)->SIZES->UseManualTime()->Iterations(bench::kColdSteps);

BENCHMARK_TEMPLATE(BM_WalkWithLinks, true)->Name("BM_WalkWithLinksCold")->SIZES->Iterations(bench::kColdSteps);
BENCHMARK_TEMPLATE(BM_SelectByWindow, true)->Name("BM_SelectByWindowCold")->SIZES->Iterations(bench::kColdSteps);
BENCHMARK_TEMPLATE(BM_DeleteSelection, true)->Name("BM_DeleteSelectionCold")->SIZES->Iterations(bench::kColdSteps);
BENCHMARK_TEMPLATE(BM_UndoDeletion, true)->Name("BM_UndoDeletionCold")->SIZES->Iterations(bench::kColdSteps);
BENCHMARK_TEMPLATE(BM_PurgeDeleted, true)->Name("BM_PurgeDeletedCold")->SIZES->Iterations(bench::kColdSteps);
BENCHMARK_TEMPLATE(BM_PurgeSelected, true)->Name("BM_PurgeSelectedCold")->SIZES->Iterations(bench::kColdSteps);
BENCHMARK_TEMPLATE(BM_SelectAll, true)->Name("BM_SelectAllCold")->SIZES->Iterations(bench::kColdSteps);
BENCHMARK_TEMPLATE(BM_AddRecords, true)->Name("BM_AddRecordsCold")->SIZES->Iterations(bench::kColdSteps);
BENCHMARK_TEMPLATE(BM_DeselectAll, true)->Name("BM_DeselectAllCold")->SIZES->Iterations(bench::kColdSteps);
BENCHMARK_TEMPLATE(BM_CountSelected, true)->Name("BM_CountSelectedCold")->SIZES->Iterations(bench::kColdSteps);
BENCHMARK_TEMPLATE(BM_WalkWithLinks, false)->Name("BM_WalkWithLinks")->SIZES;
BENCHMARK_TEMPLATE(BM_SelectByWindow, false)->Name("BM_SelectByWindow")->SIZES;
BENCHMARK_TEMPLATE(BM_DeleteSelection, false)->Name("BM_DeleteSelection")->SIZES;
BENCHMARK_TEMPLATE(BM_UndoDeletion, false)->Name("BM_UndoDeletion")->SIZES;
BENCHMARK_TEMPLATE(BM_PurgeDeleted, false)->Name("BM_PurgeDeleted")->SIZES;
BENCHMARK_TEMPLATE(BM_PurgeSelected, false)->Name("BM_PurgeSelected")->SIZES;
BENCHMARK_TEMPLATE(BM_SelectAll, false)->Name("BM_SelectAll")->SIZES;
BENCHMARK_TEMPLATE(BM_AddRecords, false)->Name("BM_AddRecords")->SIZES;
BENCHMARK_TEMPLATE(BM_DeselectAll, false)->Name("BM_DeselectAll")->SIZES;
BENCHMARK_TEMPLATE(BM_CountSelected, false)->Name("BM_CountSelected")->SIZES;

}  // namespace
