// A view of 50,000 content lines flattened to sheet geometry, against
// copying and transforming the same lines once each.
#include <benchmark/benchmark.h>

#include <cmath>

#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "display/view/View.h"
#include "drafting/views/AuxViewClass.h"

namespace {

constexpr int kCurves = 50000;

struct Sheet {
  Sheet() {
    if (!globals) globals = &context;
    gEntList = &list;
    window.LookAt({50, 37.5, 100}, {50, 37.5, 0}, {0, 1, 0});
    window.screenLeft = 0;
    window.screenRight = 800;
    window.screenTop = 0;
    window.screenBottom = 600;
    window.windowMin = Pt3D(-50, -37.5, 0);
    window.windowMax = Pt3D(50, 37.5, 0);
    gWinView = &window;
    gCurView = &window;
    ViewClass camera;
    camera.LookAt({200, -150, 250}, {0, 0, 0}, {0, 0, 1});
    view = new AuxViewClass(camera, {-60, 60, 0}, {60, -60, 0});
    const Pt3D frame[2] = {{10, 60, 0}, {50, 20, 0}};
    view->AssignPoints(frame, 2);
    view->Header.SetSubType(AuxSubType::kDrawing);
    view->data.Scale = 0.5;
    list.Append(view);
    for (int i = 0; i < kCurves; ++i) {
      LineClass* line = LineClass::ConstructEmpty();
      const double a = i * 0.001;
      const Pt3D ends[2] = {{std::cos(a) * 40, std::sin(a) * 40, static_cast<double>(i % 7)}, {std::cos(a) * 45, std::sin(a) * 45, static_cast<double>(i % 5)}};
      line->AssignPoints(ends, 2);
      line->Regenerate();
      line->Header.Owner = view->Header.EntityId;
      list.Append(line);
      LINK_AddLink(view, line, LINK_AUXVIEW_CHILD, 0, 1);
    }
  }
  ~Sheet() {
    list.DeleteAll();
    gEntList = nullptr;
    gWinView = gCurView = nullptr;
  }
  AppContext context;
  EntListClass list;
  ViewClass window;
  AuxViewClass* view = nullptr;
};

void Release(zolList* list) {
  for (int i = 0; i < list->Count(); ++i) delete static_cast<EntData*>(list->Get(i));
}

void BM_FlattenToSheet(benchmark::State& state) {
  Sheet sheet;
  for (auto _ : state) {
    zolList out;
    sheet.view->FlattenToSheet(&out, 1);
    state.counters["entities"] = out.Count();
    state.PauseTiming();
    Release(&out);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FlattenToSheet)->Unit(benchmark::kMillisecond);

// The baseline: each content curve copied and moved once.
void BM_CopyAndTransformOnce(benchmark::State& state) {
  Sheet sheet;
  zolList content;
  sheet.view->ForEachLink(LINK_AUXVIEW_CHILD, &content);
  Xform3D move;
  move.Translate(30, 40, 0);
  move.SetType(XformType::kTranslation);
  for (auto _ : state) {
    zolList out;
    for (int i = 0; i < content.Count(); ++i) {
      EntData* copy = static_cast<EntData*>(content.Get(i))->Copy(Xform3D());
      copy->Transform({kXformAllPoints, move});
      out.Add(copy);
    }
    state.counters["entities"] = out.Count();
    state.PauseTiming();
    Release(&out);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CopyAndTransformOnce)->Unit(benchmark::kMillisecond);

}  // namespace
