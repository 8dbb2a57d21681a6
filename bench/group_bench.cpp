// One group of 100,000 lines against the same lines ungrouped, in the same
// run: drawn (through a display that only touches each entity's points),
// click-picked where nothing lies (every member is tried), measured for
// their box, and moved.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "line_square.h"

namespace {

constexpr int kLines = 100000;

double gTouched = 0;

// The top view and a display that reads the points it would draw.
struct Scene {
  Scene() {
    saved = GetEntityDrawing();
    EntityDrawing drawing;
    drawing.drawGeometry = [](EntData* e, short) {
      for (int i = 0; i < e->NumDispPts; ++i) gTouched += e->DispPts[i].x;
    };
    SetEntityDrawing(drawing);
  }
  ~Scene() { SetEntityDrawing(saved); }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  bench::TopView top;
  EntityDrawing saved;
};

// The spread lines; grouped, one group holds them.
struct Document {
  explicit Document(bool grouped) {
    gEntList = &list;
    std::vector<EntData*> lines;
    for (int i = 0; i < kLines; ++i) {
      lines.push_back(bench::NewSpreadLine(i));
      list.Append(lines.back());
    }
    if (!grouped) return;
    group = new GroupClass;
    group->Header.SubType = GroupClass::kPlain;
    group->AddMembers(lines);
    group->Regenerate();
    list.Append(group);
  }
  ~Document() {
    list.Clear(true);
    gEntList = nullptr;
  }
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  template <class Visit>
  void ForEachShown(Visit visit) {
    for (EntListElement* e = list.Head(); e; e = e->Next())
      if (EntData* x = e->GetEnt(); x->IsVisible()) visit(x);
  }

  EntListClass list;
  GroupClass* group = nullptr;
};

void Draw(benchmark::State& state) {
  Scene scene;
  Document doc(state.range(0) != 0);
  for (auto _ : state) doc.ForEachShown([](EntData* e) { e->DrawGeometry(1); });
  benchmark::DoNotOptimize(gTouched);
}

void Pick(benchmark::State& state) {
  Scene scene;
  Document doc(state.range(0) != 0);
  const SelectRequest request;
  const double rect[4] = {-50, -50, -40, -40};
  PickRecord record;
  long hits = 0;
  for (auto _ : state) doc.ForEachShown([&](EntData* e) { hits += e->Pick(&request, rect, &record); });
  benchmark::DoNotOptimize(hits);
}

void Box(benchmark::State& state) {
  Scene scene;
  Document doc(state.range(0) != 0);
  for (auto _ : state) {
    Pt3D min{1e12, 1e12, 1e12}, max{-1e12, -1e12, -1e12};
    doc.ForEachShown([&](EntData* e) {
      e->ComputeExtents(17);
      min.x = std::min(min.x, e->Extents->Min.x);
      max.x = std::max(max.x, e->Extents->Max.x);
    });
    benchmark::DoNotOptimize(min);
    benchmark::DoNotOptimize(max);
  }
}

void Move(benchmark::State& state) {
  Scene scene;
  Document doc(state.range(0) != 0);
  Xform3D shift;
  shift.Translate(0.001, 0, 0);
  for (auto _ : state) doc.ForEachShown([&](EntData* e) { e->Transform(XformRequest{kXformAllPoints, shift}); });
}

// Argument 0: the lines ungrouped; 1: one group of them.
#define PAIR ArgName("grouped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
BENCHMARK(Draw)->PAIR;
BENCHMARK(Pick)->PAIR;
BENCHMARK(Box)->PAIR;
BENCHMARK(Move)->PAIR;

}  // namespace
