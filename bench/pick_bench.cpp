// Window and click picks over a large document: a window over a tenth of
// the entities at 10,000 and 100,000 entities (the growth shows whether the
// walk stays linear), against the plain walk of the list; and one click
// pick in the 100,000-entity linked document, which has to fit one 16 ms
// timer tick.
#include <benchmark/benchmark.h>

#include <memory>

#include "linked_document.h"
#include "line_square.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/WindowPick.h"
#include "display/view/View.h"

namespace {

// The top view and the selection.
struct PickView {
  PickView() { gSelect = &select; }
  ~PickView() {
    select.DeselectAll(0);
    gSelect = nullptr;
  }
  PickView(const PickView&) = delete;
  PickView& operator=(const PickView&) = delete;

  bench::TopView top;
  ViewClass& view = top.view;
  SelectSet select;
};

// Short lines spread evenly over the model square.
struct LineDocument {
  explicit LineDocument(int count) {
    gEntList = &list;
    for (int i = 0; i < count; ++i) list.Append(bench::NewSpreadLine(i));
  }
  ~LineDocument() {
    list.Clear(true);
    gEntList = nullptr;
  }
  LineDocument(const LineDocument&) = delete;
  LineDocument& operator=(const LineDocument&) = delete;
  EntListClass list;
};

void BM_WalkList(benchmark::State& state) {
  PickView view;
  LineDocument doc(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    long shown = 0;
    for (EntListElement* e = doc.list.Tail(); e; e = e->Prev()) shown += e->GetEnt()->IsVisible();
    benchmark::DoNotOptimize(shown);
  }
  state.SetComplexityN(state.range(0));
}

void BM_WindowPick(benchmark::State& state) {
  PickView view;
  LineDocument doc(static_cast<int>(state.range(0)));
  double rect[4];
  ScreenRectToPick(&view.view, 0, 900, 1000, 1000, rect);
  const SelectRequest request;
  std::int32_t picked = 0;
  for (auto _ : state) {
    WindowPick(rect, request);
    picked = view.select.Count();
    state.PauseTiming();
    view.select.DeselectAll(0);
    state.ResumeTiming();
  }
  state.counters["picked"] = picked;
  state.SetComplexityN(state.range(0));
}

void BM_ClickPickLinkedDocument(benchmark::State& state) {
  PickView view;
  bench::LinkedDocument doc;
  for (EntData* e : doc.entities) e->ComputeExtents(17);
  const SelectRequest request;
  double rect[4];
  ScreenRectToPick(&view.view, 496, 971, 504, 979, rect);
  for (auto _ : state) {
    PointPick(496, 971, rect, request, 1, 0, "");
    state.PauseTiming();
    view.select.DeselectAll(0);
    state.ResumeTiming();
  }
}

#define SIZES RangeMultiplier(10)->Range(10000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)
BENCHMARK(BM_WalkList)->SIZES;
BENCHMARK(BM_WindowPick)->SIZES;
BENCHMARK(BM_ClickPickLinkedDocument)->Unit(benchmark::kMillisecond);

}  // namespace
