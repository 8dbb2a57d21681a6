// Linear duplicate of one line on square grids from 10 x 10 to 100 x 100:
// copies per second (items) should stay flat from about 100 to 10,000
// copies. Each operation is undone and its copies purged between runs.
#include <benchmark/benchmark.h>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "misc/transform/DuplicateCopies.h"
#include "undo/PurgeDeleted.h"
#include "undo/UndoManager.h"

namespace {

void BM_LinearGridOfALine(benchmark::State& state) {
  AppContext context;
  UndoManager undo;
  SelectSet select;
  EntListClass list;
  globals = &context;
  gUndo = &undo;
  gSelect = &select;
  gEntList = &list;

  EntData* line = LineClass::ConstructFromTwoPoints({0, 0, 0}, {1, 0, 0});
  list.Append(line);
  zolList sources;
  sources.SetGrowStep(-1);
  sources.Add(line);

  LinearDupValues values;
  values.count1 = values.count2 = state.range(0);
  values.vector1 = {2, 0, 0};
  values.vector2 = {0, 2, 0};
  for (auto _ : state) {
    select.Select(line, 1, 1, 0);
    undo.BeginGroup("Linear Duplicate", 1);
    benchmark::DoNotOptimize(LinearDuplicateCopies(&sources, values, {0, 0, 1}));
    undo.CloseGroup();
    DoUndoCommand(1);
    state.PauseTiming();
    PurgeDeletedEntities(1, line);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * (values.count1 * values.count2 - 1));

  undo.ClearAll();
  select.DeselectAll(0);
  list.Clear(true);
  gEntList = nullptr;
  gSelect = nullptr;
  gUndo = nullptr;
  globals = nullptr;
}

}  // namespace

BENCHMARK(BM_LinearGridOfALine)->Arg(10)->Arg(32)->Arg(100)->Unit(benchmark::kMillisecond);
