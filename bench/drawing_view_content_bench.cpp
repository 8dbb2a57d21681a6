// A base view filling itself with the exact hidden lines of a plate with
// pins (curves made, marked, replacing the old content, owned), against the
// hidden-line driver alone on the same body and camera.
#include <benchmark/benchmark.h>

#include <memory>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "display/view/View.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/AuxViewGenerate.h"
#include "hlm/d3ehl.h"
#include "pinned_plate.h"

namespace {

constexpr int kPins = 100;
const Pt3D kEye(200, -150, 250), kTarget(50, 50, 0);

struct Sheet {
  Sheet() {
    KernelStart();
    if (!globals) globals = &context;
    gEntList = &list;
    solid = new SolidClass;
    ReplaceAcisEntity(solid, bench::PinnedPlate(kPins).release(), 1);
    list.Append(solid);
    ViewClass camera;
    camera.LookAt(kEye, kTarget, {0, 0, 1});
    view = new AuxViewClass(camera, {-60, 60, 0}, {60, -60, 0});
    const Pt3D frame[2] = {{10, 60, 0}, {50, 20, 0}};
    view->AssignPoints(frame, 2);
    view->Header.SetSubType(AuxSubType::kDrawing);
    view->data.Mode = 7;
    view->data.LineStyles = {255, 255, 0, 255, 255};
    view->data.Camera->hiddenLineKit = 1;
    list.Append(view);
    LINK_AddLink(solid, view, LINK_AUXVIEW_PARENT, 0, 1);
  }
  ~Sheet() {
    list.DeleteAll();
    gEntList = nullptr;
  }
  AppContext context;
  EntListClass list;
  SolidClass* solid = nullptr;
  AuxViewClass* view = nullptr;
};

void BM_BaseViewContent(benchmark::State& state) {
  Sheet sheet;
  for (auto _ : state) {
    if (GenerateBaseViewContent(*sheet.view) != 1) {
      state.SkipWithError("the run failed");
      break;
    }
    // Each run starts from a view without content, as the driver does.
    state.PauseTiming();
    zolList content;
    sheet.view->ForEachLink(LINK_AUXVIEW_CHILD, &content);
    state.counters["curves"] = content.Count();
    for (int i = 0; i < content.Count(); ++i) {
      auto* e = static_cast<EntData*>(content.Get(i));
      LINK_RemoveLinks(e, false, false);
      sheet.list.RemoveEnt(e);
      delete e;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BaseViewContent)->Unit(benchmark::kMillisecond);

// A rebuild with unchanged sources: the new curves are matched against the
// old ones.
void BM_BaseViewRebuild(benchmark::State& state) {
  Sheet sheet;
  GenerateBaseViewContent(*sheet.view);
  for (auto _ : state)
    if (GenerateBaseViewContent(*sheet.view) != 1) state.SkipWithError("the run failed");
}
BENCHMARK(BM_BaseViewRebuild)->Unit(benchmark::kMillisecond);

void BM_DriverAlone(benchmark::State& state) {
  Sheet sheet;
  zolList sources;
  sources.Add(sheet.solid);
  for (auto _ : state) {
    zolList results;
    if (HLM_ComputeDrawingView(sheet.view->data.Camera, 7, 0, 0, &sources, &results,
                               sheet.view->data.LineStyles.data(), 0) != 1)
      state.SkipWithError("the run failed");
    state.counters["curves"] = results.Count();
    for (int i = 0; i < results.Count(); ++i) delete static_cast<EntData*>(results.Get(i));
  }
}
BENCHMARK(BM_DriverAlone)->Unit(benchmark::kMillisecond);

}  // namespace

