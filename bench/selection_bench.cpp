// The commands on a selection of every entity of a document, against one
// walk over the same list with its links: selecting by window, deleting
// (with its undo records), undoing the deletion, and purging once the
// history is gone; selecting all, adding a record per entity, deselecting
// and counting. Each runs at 10,000 and 100,000 entities so that the
// growth shows.
#include <benchmark/benchmark.h>

#include <memory>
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

// Cold twins are registered beside their bodies, the warm ones at the end.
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

void BM_WalkWithLinks(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    long touched = 0;
    for (EntListElement* e = doc.list.Head(); e; e = e->Next()) {
      EntData* x = e->GetEnt();
      touched += x->Header.Selected + x->IsVisible();
      for (const LinkRecord* r = x->Links; r; r = r->next) touched += r->kind;
    }
    benchmark::DoNotOptimize(touched);
  }
  state.SetComplexityN(state.range(0));
}

void BM_WalkWithLinksCold(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    bench::EvictCaches();
    state.ResumeTiming();
    long touched = 0;
    for (EntListElement* e = doc.list.Head(); e; e = e->Next()) {
      EntData* x = e->GetEnt();
      touched += x->Header.Selected + x->IsVisible();
      for (const LinkRecord* r = x->Links; r; r = r->next) touched += r->kind;
    }
    benchmark::DoNotOptimize(touched);
  }
  state.SetComplexityN(state.range(0));
}

// The list keeps the room it grew to; the first selection, which grows it,
// runs before the timing, as for Select All.
void BM_SelectByWindow(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  doc.SelectAll();
  doc.select.DeselectAll(0);
  for (auto _ : state) {
    doc.SelectAll();
    state.PauseTiming();
    doc.select.DeselectAll(0);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void BM_SelectByWindowCold(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  doc.SelectAll();
  doc.select.DeselectAll(0);
  for (auto _ : state) {
    state.PauseTiming();
    bench::EvictCaches();
    state.ResumeTiming();
    doc.SelectAll();
    state.PauseTiming();
    doc.select.DeselectAll(0);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SelectByWindowCold)->SIZES->Iterations(bench::kColdSteps);

void BM_DeleteSelection(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    doc.SelectAll();
    state.ResumeTiming();
    benchmark::DoNotOptimize(DeleteSelection(false));
    state.PauseTiming();
    DoUndoCommand(0);
    doc.undo.ClearAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void BM_DeleteSelectionCold(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    doc.SelectAll();
    bench::EvictCaches();
    state.ResumeTiming();
    benchmark::DoNotOptimize(DeleteSelection(false));
    state.PauseTiming();
    DoUndoCommand(0);
    doc.undo.ClearAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DeleteSelectionCold)->SIZES->Iterations(bench::kColdSteps);

void BM_UndoDeletion(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    doc.SelectAll();
    DeleteSelection(false);
    state.ResumeTiming();
    DoUndoCommand(0);
    state.PauseTiming();
    doc.undo.ClearAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void BM_UndoDeletionCold(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    doc.SelectAll();
    DeleteSelection(false);
    bench::EvictCaches();
    state.ResumeTiming();
    DoUndoCommand(0);
    state.PauseTiming();
    doc.undo.ClearAll();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UndoDeletionCold)->SIZES->Iterations(bench::kColdSteps);

void BM_PurgeDeleted(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<Document>(count);
    doc->SelectAll();
    DeleteSelection(false);
    doc->undo.ClearAll();
    state.ResumeTiming();
    benchmark::DoNotOptimize(PurgeDeletedEntities(1, nullptr));
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(count);
}

void BM_PurgeDeletedCold(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<Document>(count);
    doc->SelectAll();
    DeleteSelection(false);
    doc->undo.ClearAll();
    bench::EvictCaches();
    state.ResumeTiming();
    benchmark::DoNotOptimize(PurgeDeletedEntities(1, nullptr));
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_PurgeDeletedCold)->SIZES->Iterations(bench::kColdSteps);

// Select All over the whole list, with its filter test and one record per
// entity.
// The list keeps the room it grew to; the first fill, which grows it, runs
// before the timing.
void BM_SelectAll(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  doc.select.SelectAll(1, 0);
  doc.select.DeselectAll(0);
  for (auto _ : state) {
    doc.select.SelectAll(1, 0);
    state.PauseTiming();
    doc.select.DeselectAll(0);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void BM_SelectAllCold(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  doc.select.SelectAll(1, 0);
  doc.select.DeselectAll(0);
  for (auto _ : state) {
    state.PauseTiming();
    bench::EvictCaches();
    state.ResumeTiming();
    doc.select.SelectAll(1, 0);
    state.PauseTiming();
    doc.select.DeselectAll(0);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SelectAllCold)->SIZES->Iterations(bench::kColdSteps);

// One unforced add per entity: each is checked against every record before
// it for a duplicate.
void BM_AddRecords(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  doc.select.SelectAll(1, 0);
  doc.select.DeselectAll(0);
  for (auto _ : state) {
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

void BM_AddRecordsCold(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  doc.select.SelectAll(1, 0);
  doc.select.DeselectAll(0);
  for (auto _ : state) {
    state.PauseTiming();
    bench::EvictCaches();
    state.ResumeTiming();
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
BENCHMARK(BM_AddRecordsCold)->SIZES->Iterations(bench::kColdSteps);

void BM_DeselectAll(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    doc.select.SelectAll(1, 0);
    state.ResumeTiming();
    doc.select.DeselectAll(1);
  }
  state.SetComplexityN(state.range(0));
}

void BM_DeselectAllCold(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    doc.select.SelectAll(1, 0);
    bench::EvictCaches();
    state.ResumeTiming();
    doc.select.DeselectAll(1);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DeselectAllCold)->SIZES->Iterations(bench::kColdSteps);

void BM_CountSelected(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  doc.select.SelectAll(1, 0);
  for (auto _ : state) benchmark::DoNotOptimize(CountSelected(1));
  state.SetComplexityN(state.range(0));
}

void BM_CountSelectedCold(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  doc.select.SelectAll(1, 0);
  for (auto _ : state) {
    state.PauseTiming();
    bench::EvictCaches();
    state.ResumeTiming();
    benchmark::DoNotOptimize(CountSelected(1));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CountSelectedCold)->SIZES->Iterations(bench::kColdSteps);

BENCHMARK(BM_WalkWithLinks)->SIZES;
BENCHMARK(BM_WalkWithLinksCold)->SIZES->Iterations(bench::kColdSteps);
BENCHMARK(BM_SelectByWindow)->SIZES;
BENCHMARK(BM_DeleteSelection)->SIZES;
BENCHMARK(BM_UndoDeletion)->SIZES;
BENCHMARK(BM_PurgeDeleted)->SIZES;
BENCHMARK(BM_SelectAll)->SIZES;
BENCHMARK(BM_AddRecords)->SIZES;
BENCHMARK(BM_DeselectAll)->SIZES;
BENCHMARK(BM_CountSelected)->SIZES;

}  // namespace
