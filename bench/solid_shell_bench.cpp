// The shell feature rebuilt from its base beside the same hollow made by
// the modelling library alone: a 25-sided prism opened at its top.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepOffsetAPI_MakeThickSolid.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Vec.hxx>

#include <cmath>
#include <memory>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidShells.h"
#include "kernel/FaceQueries.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"

namespace {

constexpr std::uint8_t kStateLink = 4;
constexpr int kSides = 25;
// Shared by both benchmarks, as the feature's first parameter and as the offset of the raw hollow,
// so the two must keep hollowing to the same thickness.
constexpr double kWall = 1;

// Each benchmark holds one of these as a static. Whichever is built first sets globals and the
// second leaves it alone, so the pointer stays valid between benchmarks.
struct Context {
  Context() {
    KernelStart();
    if (!globals) globals = &context;
  }
  AppContext context;
};

struct Shelled {
  Shelled() {
    BRepBuilderAPI_MakePolygon outline;
    for (int i = 0; i < kSides; ++i) {
      const double a = 2 * M_PI * i / kSides;
      outline.Add(gp_Pnt(20 * std::cos(a), 20 * std::sin(a), 0));
    }
    // Adds the 25th side, from the last corner back to the first, which the loop does not repeat.
    outline.Close();
    BRepBuilderAPI_MakeFace base(outline.Wire(), Standard_True);
    BRepPrimAPI_MakePrism swept(base.Face(), gp_Vec(0, 0, 10));
    base_.reset(new SolidClass);
    ReplaceAcisEntity(base_.get(), kern::detail::MakeBody(swept.Shape()).release(), 1);
    shell.reset(new SolidClass);
    shell->Header.SubType = kShellSubtype;
    shell->data.params[0] = kWall;
    LINK_AddLink(base_.get(), shell.get(), LINK_SOLID_SHELL, 0, kStateLink);
    for (const kern::Ref& face : kern::Faces(*GetAcisEntity(base_.get()))) {
      kern::Box box;
      kern::ItemBox(face, true, box);
      // The prism runs from z = 0 to z = 10. Its sides and bottom have a box starting near 0, so
      // only the top face, starting near 10, passes; the 0.001 of slack absorbs box tolerance.
      if (box.low.z > 9.999) {
        top = face;
        shell->SetShellParams(GetTopologyId(face), 0.0, 0);
      }
    }
  }
  const TopoDS_Shape& Shape() const { return kern::detail::Data(*GetAcisEntity(base_.get())).shape; }
  std::unique_ptr<SolidClass> base_, shell;
  kern::Ref top;
};

void BM_RebuildShellPrism(benchmark::State& state) {
  static Context context;
  // Built after the context, since making the solids needs the kernel started.
  Shelled s;
  for (auto _ : state)
    if (ShellFeature(s.base_.get(), s.shell.get()) != 1) state.SkipWithError("rebuild failed");
}
BENCHMARK(BM_RebuildShellPrism)->Unit(benchmark::kMillisecond);

void BM_RawShellPrism(benchmark::State& state) {
  static Context context;
  Shelled s;
  for (auto _ : state) {
    BRepBuilderAPI_Copy copy(s.Shape());
    TopTools_ListOfShape open;
    // The face to open must belong to the copied shape, so the base's top face is mapped to its
    // copy. The copying is part of the measured time.
    open.Append(copy.ModifiedShape(kern::detail::Resolve(s.top)));
    BRepOffsetAPI_MakeThickSolid maker;
    // The negative offset grows the wall inwards, leaving the outer radius of 20 as it was.
    maker.MakeThickSolidByJoin(copy.Shape(), open, -kWall, 1e-6);
    if (!maker.IsDone()) state.SkipWithError("hollow failed");
    benchmark::DoNotOptimize(maker.Shape());
  }
}
BENCHMARK(BM_RawShellPrism)->Unit(benchmark::kMillisecond);

}  // namespace
