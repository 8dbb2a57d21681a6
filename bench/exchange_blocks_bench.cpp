// 1,000 blocks, each a solid of the document, exported as STEP and as IGES
// through the program's exports and imported back through its imports (the
// reader program's run included), against the modelling library's bare
// writers and readers on the same shapes and files, in the same run.
#include <benchmark/benchmark.h>

#include <BRep_Builder.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESControl_Writer.hxx>
#include <Interface_Static.hxx>
#include <STEPControl_Controller.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <TopoDS_Compound.hxx>

#include <cstdio>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/KernelImport.h"
#include "acis/ReaderProcess.h"
#include "base/FileSpec.h"
#include "base/MessageBoxDlg.h"
#include "bench_document.h"
#include "cad_entities/core/EntList.h"
#include "files/filters/IgesExport.h"
#include "files/filters/IgesImport.h"
#include "files/filters/StepExport.h"
#include "files/filters/StepImport.h"
#include "files/filters/zolIGSFilterC.h"
#include "kernel/Primitives.h"
#include "kernel/src/BodyData.h"
#include "test_paths.h"

namespace {

// Each format is timed four ways: the library writing, the program exporting, the library reading
// and the program importing. One document of blocks is built on first use and shared by them all;
// the writers take its shapes directly, while the exports work from the document itself. Both
// kinds of read load the same file, which the program's own export writes once before the timed
// loop. Imports add entities to the shared document, so each pass removes what it added before the
// next begins.
constexpr int kBlocks = 1000;

std::string TempPath(const char* name) { return std::string(P_tmpdir) + "/" + name; }

bench::BenchDocument& BlocksDocument() {
  // The filling function runs only on the first call; later calls get the same document back.
  static bench::BenchDocument document([] {
    for (int i = 0; i < kBlocks; ++i) {
      kern::BodyPtr block;
      // Forty blocks to a row, with gaps of 1 between neighbours both ways so none touch. Block 41
      // has x = 3 * 1 and y = 2 * 1 (integer division), so it spans 3 to 5 by 2 to 3.
      const double x = 3.0 * (i % 40), y = 2.0 * (i / 40);
      if (kern::Block({x, y, 0}, {x + 2, y + 1, 0.5}, block).ok()) ImportKernelEntity(std::move(block));
    }
  });
  document.Publish();
  return document;
}

std::vector<TopoDS_Shape> Shapes() {
  // Called for its effect: the walk below goes through gEntList, which must hold the blocks by
  // then.
  BlocksDocument();
  std::vector<TopoDS_Shape> shapes;
  // Entities without a kernel body are passed over. Copying a TopoDS_Shape shares its geometry, so
  // the list costs little memory.
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (const kern::Body* body = GetAcisEntity(e->GetEnt())) shapes.push_back(kern::detail::Data(*body).shape);
  return shapes;
}

// The first call writes both files, whichever format was asked for, since both statics are set
// before the return. A failed export is kept as an empty path and not tried again, so callers must
// test for empty before reading.
const std::string& Exported(bool step) {
  static const std::string stepFile = [] {
    BlocksDocument();
    const std::string path = TempPath("zol_blocks_read.stp");
    return ExportStep(FileSpec(path.c_str()), 2) == 1 ? path : std::string();
  }();
  static const std::string igesFile = [] {
    BlocksDocument();
    const std::string path = TempPath("zol_blocks_read.igs");
    return ExportIges(FileSpec(path.c_str()), 2, nullptr) == 1 ? path : std::string();
  }();
  return step ? stepFile : igesFile;
}

void BM_BlocksStepWriteLibraryAlone(benchmark::State& state) {
  const std::vector<TopoDS_Shape> shapes = Shapes();
  STEPControl_Controller::Init();
  // Must follow Init, which defines this parameter. The setting is global to the process, not tied
  // to one writer.
  Interface_Static::SetCVal("write.step.unit", "INCH");
  // One transfer of them all: shape by shape the writer's model is searched
  // anew for each, some sixty times slower for a thousand.
  TopoDS_Compound all;
  BRep_Builder builder;
  builder.MakeCompound(all);
  for (const TopoDS_Shape& shape : shapes) builder.Add(all, shape);
  for (auto _ : state) {
    // A writer keeps the model it has built, so a new one each pass stops the shapes of earlier
    // passes from piling up in the file.
    STEPControl_Writer writer;
    writer.Transfer(all, STEPControl_AsIs);
    if (writer.Write(TempPath("zol_blocks_library.stp").c_str()) != IFSelect_RetDone)
      state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_BlocksStepWriteLibraryAlone)->Unit(benchmark::kMillisecond);

void BM_BlocksStepExport(benchmark::State& state) {
  BlocksDocument();
  const FileSpec file(TempPath("zol_blocks_export.stp").c_str());
  for (auto _ : state)
    if (ExportStep(file, 2) != 1) state.SkipWithError("export failed");
}
BENCHMARK(BM_BlocksStepExport)->Unit(benchmark::kMillisecond);

void BM_BlocksIgesWriteLibraryAlone(benchmark::State& state) {
  const std::vector<TopoDS_Shape> shapes = Shapes();
  IGESControl_Controller::Init();
  for (auto _ : state) {
    // Units are inches, and the 1 asks for BRep entities instead of separate faces.
    IGESControl_Writer writer("IN", 1);
    for (const TopoDS_Shape& shape : shapes) writer.AddShape(shape);
    writer.ComputeModel();
    if (!writer.Write(TempPath("zol_blocks_library.igs").c_str())) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_BlocksIgesWriteLibraryAlone)->Unit(benchmark::kMillisecond);

void BM_BlocksIgesExport(benchmark::State& state) {
  BlocksDocument();
  const FileSpec file(TempPath("zol_blocks_export.igs").c_str());
  for (auto _ : state)
    if (ExportIges(file, 2, nullptr) != 1) state.SkipWithError("export failed");
}
BENCHMARK(BM_BlocksIgesExport)->Unit(benchmark::kMillisecond);

// Both library readers offer the same calls, so one body serves STEP and IGES. The file is made by
// Exported before the loop and stays out of the timing.
template <typename Reader>
void ReadLibraryAlone(benchmark::State& state, bool step) {
  const std::string& path = Exported(step);
  if (path.empty()) return state.SkipWithError("no file");
  for (auto _ : state) {
    // Reader and shape are both created and destroyed within the pass, so freeing them is part of
    // the measured time.
    Reader reader;
    if (reader.ReadFile(path.c_str()) != IFSelect_RetDone || reader.TransferRoots() == 0)
      return state.SkipWithError("read failed");
    TopoDS_Shape shape = reader.OneShape();
    benchmark::DoNotOptimize(shape);
  }
}

void BM_BlocksStepReadLibraryAlone(benchmark::State& state) {
  // Done ahead of the loop so that setting up the controller is not counted.
  STEPControl_Controller::Init();
  ReadLibraryAlone<STEPControl_Reader>(state, true);
}
// Wall-clock time, to match the import benchmarks, whose work is partly done in another process.
BENCHMARK(BM_BlocksStepReadLibraryAlone)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BlocksIgesReadLibraryAlone(benchmark::State& state) {
  IGESControl_Controller::Init();
  ReadLibraryAlone<IGESControl_Reader>(state, false);
}
BENCHMARK(BM_BlocksIgesReadLibraryAlone)->UseRealTime()->Unit(benchmark::kMillisecond);

void Import(benchmark::State& state, bool step) {
  const std::string& path = Exported(step);
  if (path.empty()) return state.SkipWithError("no file");
  SetSilentMessages(true);
  // The path is joined at compile time, so ZOL_STAGE_DIR must be a string literal.
  SetReaderProgramPath(ZOL_STAGE_DIR "/bin/exchread");
  zolIGSFilterC iges;
  iges.AutoHeal = 0;
  const FileSpec file(path.c_str());
  for (auto _ : state) {
    // Marks the end of the list before the import; whatever comes after it is what this pass
    // added.
    EntData* last = gEntList->LastEntity();
    if ((step ? ImportStep(file, nullptr, true) : ImportIges(file, &iges, true)) != 1)
      return state.SkipWithError("import failed");
    // Clearing up is not part of an import, so the clock stops for it. Without the removal every
    // pass would work in a larger document than the one before.
    state.PauseTiming();
    bench::RemoveEntitiesAfter(last);
    state.ResumeTiming();
  }
}

void BM_BlocksStepImport(benchmark::State& state) { Import(state, true); }
// The reader program's processor time does not show in this process's own, so only the wall clock
// covers the whole import.
BENCHMARK(BM_BlocksStepImport)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BlocksIgesImport(benchmark::State& state) { Import(state, false); }
BENCHMARK(BM_BlocksIgesImport)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
