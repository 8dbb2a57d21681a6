// Primitive solids at working sizes: moving 1,000 blocks beside moving their
// bodies in the kernel layer alone, and saving and loading 10,000 solids in
// the full record (compact on and off) beside the body-only record.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/KernelRecordData.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "kernel/Primitives.h"
#include "kernel/Transform.h"
#include "preferences/PrefsMgr.h"

namespace {

constexpr int kBlocks = 1000;
constexpr int kSavedSolids = 10000;

struct Setting {
  AppContext context;
  Setting() {
    KernelStart();
    globals = &context;
  }
};

void Start() { static Setting setting; }

std::vector<std::unique_ptr<BlockClass>> Blocks(int count) {
  std::vector<std::unique_ptr<BlockClass>> blocks;
  for (int i = 0; i < count; ++i) {
    const Pt3D base{2.0 * i, 0, 0};
    blocks.push_back(std::make_unique<BlockClass>(&base, 1.0, 1.0, 1.0));
  }
  return blocks;
}

void BM_MoveBlocks(benchmark::State& state) {
  Start();
  auto blocks = Blocks(kBlocks);
  Xform3D step;
  step.Translate(0, 0.5, 0);
  step.SetType(XformType::kTranslation);
  for (auto _ : state)
    for (auto& b : blocks) b->Transform(XformRequest{kXformAllPoints, step});
}
BENCHMARK(BM_MoveBlocks)->Unit(benchmark::kMillisecond);

void BM_MoveBodiesInTheKernel(benchmark::State& state) {
  Start();
  std::vector<kern::BodyPtr> bodies(kBlocks);
  for (auto& b : bodies) kern::Block(1, 1, 1, b);
  kern::Xform step;
  step.t = {0, 0.5, 0};
  for (auto _ : state)
    for (auto& b : bodies) kern::Transform(*b, step);
}
BENCHMARK(BM_MoveBodiesInTheKernel)->Unit(benchmark::kMillisecond);

// Saves and loads the solids in the stream kind of the argument (binary or
// text); form 0 the body-only record, 1 the full record with compact files
// off, 2 with compact files on.
void SaveAndLoad(benchmark::State& state, int form) {
  const auto kind = static_cast<short>(state.range(0));
  Start();
  PrefsMgr prefs;
  prefs.filePrefs.CompactFile = form == 2 ? 1 : 0;
  auto blocks = Blocks(kSavedSolids);
  for (auto& b : blocks) {
    b->data.edgeIds.assign(12, 1);
    b->data.faceIds.assign(6, 2);
  }
  for (auto _ : state) {
    std::FILE* stream = std::tmpfile();
    for (auto& b : blocks) {
      if (form == 0) WriteBodyOnlyRecord(b.get(), stream, kind, 10, true);
      else b->SaveData(stream, kind, 10);
    }
    std::rewind(stream);
    for (int i = 0; i < kSavedSolids; ++i) {
      SolidClass loaded;
      loaded.Header.SetSubType(120);
      benchmark::DoNotOptimize(loaded.LoadData(stream, kind));
    }
    std::fclose(stream);
  }
}

void BM_SaveLoadBodyOnlyRecords(benchmark::State& state) { SaveAndLoad(state, 0); }
void BM_SaveLoadFullRecords(benchmark::State& state) { SaveAndLoad(state, 1); }
void BM_SaveLoadFullRecordsCompact(benchmark::State& state) { SaveAndLoad(state, 2); }
BENCHMARK(BM_SaveLoadBodyOnlyRecords)->Arg(kModelStreamBinary)->Arg(kModelStreamText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveLoadFullRecords)->Arg(kModelStreamBinary)->Arg(kModelStreamText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveLoadFullRecordsCompact)->Arg(kModelStreamBinary)->Arg(kModelStreamText)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
