// The solid booleans and healing beside the same modelling-library calls
// alone: uniting pins one by one into a plate (ids carried) and healing a
// body read from a shape file.
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepLib.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <ShapeFix_Shape.hxx>
#include <TopTools_ListOfShape.hxx>

#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisHealing.h"
#include "acis/AcisKernel.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/solids/SolidBooleans.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/src/BodyData.h"
#include "pinned_plate.h"

namespace {

// A fixed path outside the source tree: on a machine without this file both healing benchmarks
// skip themselves.
constexpr const char* kHealedShape = "/usr/share/opencascade/data/occ/Bottom.brep";

// A static Context in each benchmark starts the kernel before any solid is built. It fills globals
// only when that is null, so the first instance stays the shared one.
struct Context {
  Context() {
    KernelStart();
    if (!globals) globals = &context;
  }
  AppContext context;
};

// The plate and pins as solids, every face and edge with an id.
struct PinnedSolids {
  explicit PinnedSolids(int count) {
    std::vector<kern::BodyPtr> bodies = bench::Pins(count);
    plate.reset(new SolidClass);
    ReplaceAcisEntity(plate.get(), bench::PlateBlock(count).release(), 1);
    // Ownership of each body leaves its handle through release(). The tools list only borrows the
    // pins, whose addresses stay put while the pins vector grows because the vector holds pointers
    // to them.
    for (kern::BodyPtr& body : bodies) {
      pins.emplace_back(new SolidClass);
      ReplaceAcisEntity(pins.back().get(), body.release(), 1);
      tools.push_back(pins.back().get());
    }
  }
  std::unique_ptr<SolidClass> plate;
  std::vector<std::unique_ptr<SolidClass>> pins;
  std::vector<EntData*> tools;
};

void BM_AcisUnitePinsOneByOne(benchmark::State& state) {
  static Context context;
  PinnedSolids solids(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A fresh target receives the union and is destroyed at the end of the pass, so its
    // destruction is timed as well.
    SolidClass target;
    if (AcisUniteBodies(solids.plate.get(), solids.tools, &target) != 1) state.SkipWithError("unite failed");
  }
}
// A single pass, since it already contains the uniting of all 100 pins; the raw benchmark is
// registered with the same argument and count.
BENCHMARK(BM_AcisUnitePinsOneByOne)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same copies and fuses, one tool at a time, without the layers above.
void BM_RawFusePinsOneByOne(benchmark::State& state) {
  static Context context;
  PinnedSolids solids(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    BRepBuilderAPI_Copy plateCopy(kern::detail::Data(*GetAcisEntity(solids.plate.get())).shape);
    TopoDS_Shape result = plateCopy.Shape();
    // The result of one fuse is the argument of the next, so with 100 pins there are 100 fuses,
    // and the last one works on a plate that already carries 99 pins.
    for (EntData* pin : solids.tools) {
      BRepBuilderAPI_Copy pinCopy(kern::detail::Data(*GetAcisEntity(pin)).shape);
      BRepAlgoAPI_Fuse fuse;
      TopTools_ListOfShape arguments, tools;
      arguments.Append(result);
      tools.Append(pinCopy.Shape());
      fuse.SetArguments(arguments);
      fuse.SetTools(tools);
      // Keeps the library's own parallel mode off for the fuse, whatever the process-wide default
      // is.
      fuse.SetRunParallel(Standard_False);
      fuse.Build();
      if (fuse.HasErrors()) state.SkipWithError("fuse failed");
      result = fuse.Shape();
    }
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_RawFusePinsOneByOne)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

// When the file cannot be opened the shape stays null, which both callers test before they start
// their loops.
TopoDS_Shape ReadShape() {
  TopoDS_Shape shape;
  BRep_Builder builder;
  BRepTools::Read(shape, kHealedShape, builder);
  return shape;
}

void BM_HealAcisBody(benchmark::State& state) {
  static Context context;
  const TopoDS_Shape shape = ReadShape();
  if (shape.IsNull()) {
    state.SkipWithError("no shape to heal");
    return;
  }
  for (auto _ : state) {
    std::vector<kern::BodyPtr> input, output;
    // The input list is rebuilt on each pass from the shape read once, so file reading stays out
    // of the timing.
    input.push_back(kern::detail::MakeBody(shape));
    HealOptions options;
    // Matches the precision given to ShapeFix_Shape in BM_RawSewAndFix; the two have to be changed
    // together for the comparison to hold.
    options.geometryTolerance = 0.01;
    options.checkResult = static_cast<short>(state.range(0));
    if (HealAcisBody(input, output, options) == 0) state.SkipWithError("healing failed");
  }
}
BENCHMARK(BM_HealAcisBody)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Needs no Context, because only library calls are made on the shape.
void BM_RawSewAndFix(benchmark::State& state) {
  const TopoDS_Shape shape = ReadShape();
  if (shape.IsNull()) {
    state.SkipWithError("no shape to heal");
    return;
  }
  for (auto _ : state) {
    // The later steps can change tolerances in data the shape shares, so without a copy a second
    // pass would start from an already healed shape.
    BRepBuilderAPI_Copy copy(shape);
    // The sewing tolerance of 0.1 is also the ceiling for the fixing below, ten times its working
    // precision of 0.01.
    BRepBuilderAPI_Sewing sewing(0.1);
    sewing.Add(copy.Shape());
    sewing.Perform();
    ShapeFix_Shape fix(sewing.SewedShape());
    fix.SetPrecision(0.01);
    fix.SetMaxTolerance(0.1);
    fix.Perform();
    TopoDS_Shape healed = fix.Shape();
    BRepLib::UpdateTolerances(healed, Standard_False);
    // Argument 0 leaves the check out altogether, so the difference between the two arguments is
    // the cost of the check.
    if (state.range(0)) benchmark::DoNotOptimize(BRepCheck_Analyzer(healed).IsValid());
    benchmark::DoNotOptimize(healed);
  }
}
// The same steps the healing road takes: copy, sew, fix, widen tolerances,
// and with argument 1 the check of the result.
BENCHMARK(BM_RawSewAndFix)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
