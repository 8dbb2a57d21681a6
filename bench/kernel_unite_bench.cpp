// Uniting many small cylinders into a plate, and saving and restoring the
// result in both kernel data forms, each beside the modelling library doing
// the same on the same shapes; the unite also beside a plain program that
// makes the same pins and plate with the library's primitives and fuses
// them (its baseline: the unite should stay within 1.15 times of it).
#include <benchmark/benchmark.h>

#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BinTools.hxx>

#include <sstream>
#include <vector>

#include "kernel/Attributes.h"
#include "kernel/Booleans.h"
#include "kernel/Kernel.h"
#include "kernel/Primitives.h"
#include "kernel/Storage.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "library_plate.h"
#include "pinned_plate.h"

namespace {

using bench::PinnedPlate;

void BM_UnitePinsIntoPlate(benchmark::State& state) {
  kern::Start();
  for (auto _ : state) {
    kern::BodyPtr plate = PinnedPlate(static_cast<int>(state.range(0)));
    if (!plate) state.SkipWithError("unite failed");
    benchmark::DoNotOptimize(plate);
  }
}
BENCHMARK(BM_UnitePinsIntoPlate)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same pins and plate as PinnedPlate, united in the same order by the
// library alone.
void BM_UnitePinsIntoPlateLibrary(benchmark::State& state) {
  kern::Start();
  for (auto _ : state) {
    TopoDS_Shape plate = bench::LibraryPlate(static_cast<int>(state.range(0)));
    if (plate.IsNull()) state.SkipWithError("unite failed");
    benchmark::DoNotOptimize(plate);
  }
}
BENCHMARK(BM_UnitePinsIntoPlateLibrary)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_UnitePinsIntoPlatePlainProgram(benchmark::State& state) {
  for (auto _ : state) {
    TopoDS_Shape plate = bench::PlainProgramPlate(static_cast<int>(state.range(0)));
    if (plate.IsNull()) state.SkipWithError("fuse failed");
    benchmark::DoNotOptimize(plate);
  }
}
BENCHMARK(BM_UnitePinsIntoPlatePlainProgram)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The plate with ids on its faces and edges, as the program's bodies have.
kern::Body* Plate() {
  kern::Start();
  static kern::BodyPtr plate = [] {
    kern::BodyPtr body = PinnedPlate(1000);
    int id = 1;
    if (body)
      for (const auto& items : {kern::Faces(*body), kern::Edges(*body)})
        for (const kern::Ref& item : items) kern::SetId(item, id++);
    return body;
  }();
  return plate.get();
}

// Argument: 1 binary, 0 text.
void BM_SaveRestorePlate(benchmark::State& state) {
  kern::Body* plate = Plate();
  if (!plate) return state.SkipWithError("unite failed");
  const auto format = state.range(0) ? kern::DataFormat::Binary : kern::DataFormat::Text;
  for (auto _ : state) {
    std::stringstream data(std::ios::in | std::ios::out | std::ios::binary);
    std::vector<kern::BodyPtr> back;
    if (!kern::SaveBodies({plate}, data, format).ok() || !kern::RestoreBodies(data, format, back).ok())
      state.SkipWithError("save or restore failed");
    state.counters["bytes"] = static_cast<double>(data.str().size());
  }
}
BENCHMARK(BM_SaveRestorePlate)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The plate's shape written and read back by the library's own binary and
// text forms, as the kernel data holds them.
void BM_SaveRestorePlateLibrary(benchmark::State& state) {
  kern::Body* plate = Plate();
  if (!plate) return state.SkipWithError("unite failed");
  const TopoDS_Shape& shape = kern::detail::Data(*plate).shape;
  const bool binary = state.range(0) != 0;
  for (auto _ : state) {
    std::stringstream data(std::ios::in | std::ios::out | std::ios::binary);
    TopoDS_Shape back;
    if (binary) {
      BinTools::Write(shape, data, Standard_False, Standard_False, BinTools_FormatVersion_VERSION_3);
      BinTools::Read(back, data);
    } else {
      BRepTools::Write(shape, data, Standard_False, Standard_False, TopTools_FormatVersion_VERSION_2);
      BRep_Builder builder;
      BRepTools::Read(back, data, builder);
    }
    if (back.IsNull()) state.SkipWithError("save or restore failed");
    state.counters["bytes"] = static_cast<double>(data.str().size());
  }
}
BENCHMARK(BM_SaveRestorePlateLibrary)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
