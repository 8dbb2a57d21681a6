// The Equations palette on 5,000 equations: a paint of its grid scrolled to
// the last rows beside one walk of the records (BM_BaselineRecordWalk); the
// highlight that follows a selection of 100,000 named entities, none of
// which names a row, beside one walk of the entities and the records
// (BM_BaselineSelectionWalk); and the cycle check of a 25-level diamond of
// dependencies, whose chains are 2^25, beside one walk of its pairs
// (BM_BaselinePairWalk).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/DocumentVariables.h"
#include "base/EquationDependencies.h"
#include "dialogs/EquationDlg.h"
#include "dialogs/EquationRows.h"
#include "dialogs/zolEquationDlgC.h"
#include "dialogs/zolGridControl.h"
#include "linked_document.h"
#include "plat/test.h"
#include "ui/zolEvent.h"

namespace {

constexpr int kEquations = 5000;
constexpr int kLevels = 25;

// Publishes its own list through the global gVarList, so only one may be alive at a time. The list
// is filled and published before the dialog opens, and the rows are recounted once the grid
// exists.
struct Palette {
  Palette() {
    plat::test::EnsureApplication();
    for (int i = 0; i < kEquations; ++i) {
      auto record = std::make_unique<Equation>(kEquationVariable);
      record->name = "V" + std::to_string(i);
      record->expression = std::to_string(i) + "*2";
      record->value = i * 2.0;
      variables.Append(std::move(record));
    }
    gVarList = &variables;
    EquationDlgCommand(1);
    grid = EquationDlg()->Grid();
    grid->RecountRows();
  }
  // The dialog is closed while the list is still published and alive; the members are destroyed
  // only after this body has run.
  ~Palette() {
    EquationDlgCommand(0);
    gVarList = nullptr;
  }
  EquationList variables;
  zolGridControl* grid = nullptr;
};

void BM_GridPaint(benchmark::State& state) {
  Palette palette;
  // The position is the height of all the rows together, the bottom edge of the last one.
  palette.grid->SetVScrollPos(zolGridControl::kRowHeight * kEquations);
  zolEventOwnerDraw paint(OWNERDRAW_PAINT);
  paint.erase = 1;
  for (auto _ : state) palette.grid->OnPaint(EquationDlg(), &paint);
}
BENCHMARK(BM_GridPaint)->Unit(benchmark::kMicrosecond);

void BM_BaselineRecordWalk(benchmark::State& state) {
  Palette palette;
  for (auto _ : state) {
    std::size_t characters = 0;
    for (int i = 0; i < palette.variables.Count(); ++i) {
      const Equation* record = palette.variables.At(i);
      characters += record->name.size() + record->expression.size();
    }
    benchmark::DoNotOptimize(characters);
  }
}
BENCHMARK(BM_BaselineRecordWalk)->Unit(benchmark::kMicrosecond);

// The names "Part 0", "Part 1" and so on can't equal the equations' "V0", "V1", so no entity
// matches a row and a search can't stop early at a hit. Selection is set straight in the entity's
// header.
void NameAndSelect(bench::LinkedDocument& doc) {
  for (std::size_t i = 0; i < doc.entities.size(); ++i) {
    doc.entities[i]->SetName(("Part " + std::to_string(i)).c_str());
    doc.entities[i]->Header.Selected = 1;
  }
}

void BM_SelectionHighlight(benchmark::State& state) {
  bench::LinkedDocument doc;
  // Names and selection marks are in place before the palette opens, so the loop times the refresh
  // alone.
  NameAndSelect(doc);
  Palette palette;
  for (auto _ : state) RefreshEquationDlg(2);
  benchmark::DoNotOptimize(palette.grid->HighlightedRow);
}
BENCHMARK(BM_SelectionHighlight)->Unit(benchmark::kMillisecond);

void BM_BaselineSelectionWalk(benchmark::State& state) {
  bench::LinkedDocument doc;
  NameAndSelect(doc);
  Palette palette;
  for (auto _ : state) {
    // Adding up name lengths and first characters gives the walk a result that depends on each
    // record and each selected, named entity, so it can't be optimised away.
    std::size_t named = 0;
    for (int i = 0; i < palette.variables.Count(); ++i) named += palette.variables.At(i)->name.size();
    for (EntListElement* e = doc.list.Head(); e; e = e->Next())
      if (const EntData* x = e->GetEnt(); x->Header.Selected && x->Name) named += static_cast<unsigned char>(x->Name[0]);
    benchmark::DoNotOptimize(named);
  }
}
BENCHMARK(BM_BaselineSelectionWalk)->Unit(benchmark::kMillisecond);

// X leads to both names of level 1, and each name of a level leads to both names of the next. That
// makes 2 + 24 * 4 = 98 pairs, but 2 * 2^24 = 2^25 chains from X to the last level. Every pair
// goes one level down and none leads back, so there is no cycle to find and the check can't end
// early on one.
EquationDependencies Diamond() {
  EquationDependencies map;
  auto name = [](int level, char side) { return "L" + std::to_string(level) + side; };
  map.Add("X", name(1, 'a'));
  map.Add("X", name(1, 'b'));
  for (int level = 1; level < kLevels; ++level)
    for (char from : {'a', 'b'})
      for (char to : {'a', 'b'}) map.Add(name(level, from), name(level + 1, to));
  return map;
}

void BM_DiamondCycleCheck(benchmark::State& state) {
  const EquationDependencies map = Diamond();
  // The map is built once outside the loop, and only the search from X is timed.
  for (auto _ : state) benchmark::DoNotOptimize(map.FindCycle("X", nullptr));
}
BENCHMARK(BM_DiamondCycleCheck)->Unit(benchmark::kMicrosecond);

void BM_BaselinePairWalk(benchmark::State& state) {
  const EquationDependencies map = Diamond();
  for (auto _ : state) {
    std::size_t characters = 0;
    for (const auto& [key, value] : map.All()) characters += key.size() + value.size();
    benchmark::DoNotOptimize(characters);
  }
}
BENCHMARK(BM_BaselinePairWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
