// A section view cutting a plate with pins: its content (profiles, one
// section hatch per profile list, the half-solids for shading) against the
// cut and the slice alone on the same body and plane.
#include <benchmark/benchmark.h>

#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/AcisSplits.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/SurfaceSections.h"
#include "cad_entities/solids/SolidClass.h"
#include "display/view/View.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/AuxViewSection.h"
#include "pinned_plate.h"

namespace {

// Both benchmarks cut the same pinned plate at the plane y = 3.75, one by generating the content
// of a section view, the other by calling the body split and the slice directly. Sheet sets up the
// kernel, the globals, the solid, a drawing view linked to it and a section view linked to that,
// in this order because each step uses the one before.
constexpr int kPins = 100;
// Through the middle row of pins, along x.
const Pt3D kCutStart(-5, 3.75, 0), kCutEnd(105, 3.75, 0);

struct Sheet {
  explicit Sheet(bool hatch) {
    KernelStart();
    if (!globals) globals = &context;
    gEntList = &list;
    solid = new SolidClass;
    ReplaceAcisEntity(solid, bench::PinnedPlate(kPins).release(), 1);
    list.Append(solid);
    // The camera looks straight down from z = 100 with +y up, so the cut line runs horizontally in
    // the view.
    ViewClass camera;
    camera.LookAt({50, 3.75, 100}, {50, 3.75, 0}, {0, 1, 0});
    parent = new AuxViewClass(camera, {-60, 60, 0}, {60, -60, 0});
    const Pt3D frame[2] = {{10, 60, 0}, {50, 20, 0}};
    parent->AssignPoints(frame, 2);
    parent->Header.SetSubType(AuxSubType::kDrawing);
    list.Append(parent);
    LINK_AddLink(solid, parent, LINK_AUXVIEW_PARENT, 0, 1);
    view = static_cast<AuxViewClass*>(parent->CopyAs(Xform3D(), AuxSubType::kSection));
    // The first two points repeat the parent's frame; the last two give the cut line, from x = -5
    // to x = 105.
    const Pt3D points[4] = {frame[0], frame[1], kCutStart, kCutEnd};
    view->AssignPoints(points, 4);
    view->data.CutOrientation = 1;
    view->data.HatchSection = hatch ? 1 : 0;
    view->data.Mode = 5;
    view->data.PassIndex = 0;
    view->data.LineStyles = {255, 255, 0, 255, 255};
    list.Append(view);
    LINK_AddLink(parent, view, LINK_AUXVIEW_PARENT, 0, 1);
  }
  ~Sheet() {
    // Done while gEntList still points at this list, which is cleared only afterwards.
    list.DeleteAll();
    gEntList = nullptr;
  }
  AppContext context;
  EntListClass list;
  SolidClass* solid = nullptr;
  AuxViewClass* parent = nullptr;
  AuxViewClass* view = nullptr;
};

// Each run replaces the content of the run before, as a rebuild does.
void BM_SectionViewContent(benchmark::State& state) {
  // Argument 0 runs without the section hatch, 1 with it.
  Sheet sheet(state.range(0) != 0);
  for (auto _ : state) {
    if (GenerateSectionViewContent(*sheet.view) != 1) state.SkipWithError("the run failed");
    state.counters["halves"] = sheet.view->Content.Count();
  }
  zolList content;
  // Collected after the loop, so gathering the links is not timed and the count describes the
  // content left by the last run.
  sheet.view->ForEachLink(LINK_AUXVIEW_CHILD, &content);
  state.counters["profiles"] = content.Count();
}
BENCHMARK(BM_SectionViewContent)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CutAndSliceAlone(benchmark::State& state) {
  Sheet sheet(false);
  // The cut line runs along x, so its plane faces along y.
  const Pt3D normal(0, 1, 0);
  for (auto _ : state) {
    std::vector<kern::BodyPtr> halves;
    if (AcisSeparateBody(sheet.solid, kCutStart, normal, halves, 1, 1) != 1) state.SkipWithError("no cut");
    zolList curves;
    SliceEntityByPlane(sheet.solid, kCutStart, normal, 0.0001, &curves);
    state.counters["profiles"] = curves.Count();
    // zolList holds untyped pointers, so the curves are cast back and deleted one by one, inside
    // the timed loop.
    for (int i = 0; i < curves.Count(); ++i) delete static_cast<EntData*>(curves.Get(i));
  }
}
BENCHMARK(BM_CutAndSliceAlone)->Unit(benchmark::kMillisecond);

}  // namespace
