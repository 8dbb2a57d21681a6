// The IGES import of a file of 64 filleted blocks (written here, about
// 5 MB), without joining, against the modelling library's own reading and
// transfer of the same file in this process, in the same run.
#include <benchmark/benchmark.h>

#include <IFSelect_ReturnStatus.hxx>
#include <IGESCAFControl_Reader.hxx>
#include <IGESControl_Controller.hxx>
#include <TDocStd_Document.hxx>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "acis/ReaderProcess.h"
#include "base/FileSpec.h"
#include "base/MessageBoxDlg.h"
#include "bench_document.h"
#include "cad_entities/core/EntList.h"
#include "files/filters/IgesImport.h"
#include "files/filters/zolIGSFilterC.h"
#include "kernel/Attributes.h"
#include "kernel/Blends.h"
#include "kernel/Iges.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"
#include "test_paths.h"

namespace {

// A filleted block takes some 80 KB of IGES: 64 of them make the 5 MB file.
constexpr int kBlocks = 64;

const std::string& BlocksFile() {
  static const std::string path = [] {
    kern::Start();
    const std::string file = std::string(P_tmpdir) + "/iges_import_bench_blocks.igs";
    kern::BodyPtr block, rounded;
    if (!kern::Block({0, 0, 0}, {2, 1, 0.5}, block).ok()) return std::string();
    std::vector<kern::FilletEdge> edges;
    for (const kern::Ref& edge : kern::Edges(*block)) edges.push_back({edge, 0.1, 0.1});
    if (!kern::Fillet(*block, edges, rounded).ok()) return std::string();
    kern::SetBodyColour(*rounded, kern::Rgb{0.2, 0.4, 0.8});
    std::vector<kern::BodyPtr> blocks;
    for (int i = 0; i < kBlocks; ++i) {
      kern::BodyPtr copy;
      if (!kern::Copy(*rounded, copy).ok()) return std::string();
      kern::Xform shift;
      shift.t = {3.0 * (i % 8), 2.0 * (i / 8), 0};
      kern::Transform(*copy, shift);
      blocks.push_back(std::move(copy));
    }
    std::vector<const kern::Body*> written;
    for (const kern::BodyPtr& b : blocks) written.push_back(b.get());
    if (!kern::WriteIges(written, file, {}).ok()) return std::string();
    return file;
  }();
  return path;
}

bool Ready(benchmark::State& state) {
  if (!BlocksFile().empty()) {
    state.SetLabel(std::to_string(std::filesystem::file_size(BlocksFile()) >> 10) + " KB");
    return true;
  }
  state.SkipWithError("the blocks file could not be written");
  return false;
}

// The library's reader and transfer into a document, colours kept: the
// least any import of the file does.
void BM_IgesReadLibraryAlone(benchmark::State& state) {
  if (!Ready(state)) return;
  IGESControl_Controller::Init();
  for (auto _ : state) {
    IGESCAFControl_Reader reader;
    reader.SetColorMode(Standard_True);
    reader.SetNameMode(Standard_False);
    reader.SetLayerMode(Standard_False);
    if (reader.ReadFile(BlocksFile().c_str()) != IFSelect_RetDone) return state.SkipWithError("read failed");
    Handle(TDocStd_Document) document = new TDocStd_Document("MDTV-XCAF");
    if (!reader.Transfer(document)) return state.SkipWithError("transfer failed");
    benchmark::DoNotOptimize(document);
  }
}
BENCHMARK(BM_IgesReadLibraryAlone)->UseRealTime()->Unit(benchmark::kMillisecond);

// The whole import into a document: the reader program's run, the items
// handed back and made into 64 solids inside one undo group.
void BM_IgesImport(benchmark::State& state) {
  if (!Ready(state)) return;
  SetSilentMessages(true);
  static bench::BenchDocument document([] {});
  document.Publish();
  SetReaderProgramPath(ZOL_STAGE_DIR "/bin/exchread");
  zolIGSFilterC filter;
  filter.AutoHeal = 0;
  const FileSpec file(BlocksFile().c_str());
  for (auto _ : state) {
    EntData* last = gEntList->LastEntity();
    if (ImportIges(file, &filter, true) != 1) return state.SkipWithError("import failed");
    state.PauseTiming();
    bench::RemoveEntitiesAfter(last);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_IgesImport)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
