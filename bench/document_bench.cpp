// The roads of a linked document of 100,000 entities: the whole load with
// the link check and the passes after it, the link check alone, the
// regeneration of out-of-date chains, the list extents, and deleting every
// entity with its undo.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "base/FileSpec.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkSection.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/Regenerate.h"
#include "files/NativeModel.h"
#include "files/stream/ModelFile.h"
#include "linked_document.h"
#include "list_extents_loop.h"
#include "undo/UndoManager.h"

namespace {

using bench::kEntities;
using bench::LinkedDocument;

// One fixed path, so the save, the timed load and the final removal all name the same file.
std::string ModelPath() { return std::string(P_tmpdir) + "/zol_bench_linked_model.bin"; }

void SaveDocument() {
  ModelStream* stream = ModelFileOpen(kModelStreamBinary, kModelFileWrite, ModelPath().c_str(), nullptr, 1);
  FILE_WriteModel(false, stream, kModelStreamBinary);
}

// Publishes its own context for as long as it lives. Each benchmark declares it first, and since
// locals are destroyed in reverse order, globals stays set until the document and lists after it
// are gone.
struct Globals {
  Globals() { globals = &context; }
  ~Globals() { globals = nullptr; }
  AppContext context;
};

void BM_LoadLinkedDocument(benchmark::State& state) {
  Globals g;
  {
    // The inner block ends the source document's life before the timed part, so only the saved
    // file carries its content into the load.
    LinkedDocument document(false);
    SaveDocument();
  }
  EntListClass list;
  LayerClass layers(true, false);
  // The load is given no list, so the receiving list and layer table are published here, after the
  // source document has gone.
  gEntList = &list;
  gLayers = &layers;
  long links = 0, entities = 0;
  for (auto _ : state) {
    // A document opened from a file starts from an empty layer table.
    state.PauseTiming();
    layers.Reset(false, false);
    state.ResumeTiming();
    FileSpec spec(ModelPath().c_str());
    // SkipWithError does not leave the loop by itself, hence the break. The cleanup after the loop
    // still runs.
    if (!FILE_ReadModel(&spec, 1, kOpenNewDocument)) {
      state.SkipWithError("the document could not be read");
      break;
    }
    // Counting and emptying stay off the clock. DeleteAll lets the next pass load into an empty
    // list, and the counters report the last pass.
    state.PauseTiming();
    links = bench::CountLinkRecords(list);
    entities = list.Count();
    list.DeleteAll();
    state.ResumeTiming();
  }
  state.counters["links"] = static_cast<double>(links);
  state.counters["entities"] = static_cast<double>(entities);
  gEntList = nullptr;
  gLayers = nullptr;
  std::remove(ModelPath().c_str());
}
BENCHMARK(BM_LoadLinkedDocument)->Unit(benchmark::kMillisecond);

void BM_CheckLinks(benchmark::State& state) {
  Globals g;
  LinkedDocument document;
  for (auto _ : state) benchmark::DoNotOptimize(LINK_CheckLinks(nullptr, 8.0));
}
BENCHMARK(BM_CheckLinks)->Unit(benchmark::kMillisecond);

void BM_LoadPassDisplay(benchmark::State& state) {
  Globals g;
  LinkedDocument document;
  for (auto _ : state) FILE_LoadPassDisplay(kModelStreamBinary, nullptr);
}
BENCHMARK(BM_LoadPassDisplay)->Unit(benchmark::kMillisecond);

void BM_RegenerateOutOfDateChains(benchmark::State& state) {
  Globals g;
  LinkedDocument document(true);
  long regenerated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // One entity is marked per step of kChainLength, and the last kGroups indices are left out.
    // The marks are set again in each pass, off the clock.
    for (int i = 0; i < kEntities - bench::kGroups; i += bench::kChainLength)
      LINK_MarkOutOfDate(1, document.entities[static_cast<std::size_t>(i)]);
    int n = 0;
    // Counted before the regeneration, so the counter tells how many entities were waiting for it.
    CountOutOfDate(&n);
    regenerated = n;
    state.ResumeTiming();
    RegenerateOutOfDate(false);
  }
  state.counters["out of date"] = static_cast<double>(regenerated);
}
BENCHMARK(BM_RegenerateOutOfDateChains)->Unit(benchmark::kMillisecond);

void BM_ListExtents(benchmark::State& state) {
  Globals g;
  LinkedDocument document;
  bench::MeasureListExtents(state, document);
}
BENCHMARK(BM_ListExtents)->Unit(benchmark::kMillisecond);

// Deleting every entity as one undo group, then undoing it.
void BM_DeleteAllAndUndo(benchmark::State& state) {
  Globals g;
  LinkedDocument document;
  UndoManager undo;
  gUndo = &undo;
  for (auto _ : state) {
    undo.BeginGroup("Delete", 1);
    for (EntData* e : document.entities) undo.RecordFlag(e, UndoFlag::kDelete);
    undo.CloseGroup();
    // The undo is part of the timed work and brings the entities back for the next pass to delete.
    undo.PerformUndo(0);
    state.PauseTiming();
    undo.ClearAll();
    state.ResumeTiming();
  }
  // Cleared while undo still exists, so the global never points at a destroyed manager.
  gUndo = nullptr;
}
BENCHMARK(BM_DeleteAllAndUndo)->Unit(benchmark::kMillisecond);

}  // namespace
