// Convert Files over a folder of 100 small STEP files into IGES, each file
// read into a drawing window of its own that is closed once written
// (BM_ConvertFolderStepToIges), against the kernel's STEP reader and IGES
// writer called alone on the same files in the same run
// (BM_KernelStepToIgesAlone). The conversion's own share (a window and a
// document per file, the reader run outside the program, the entities made
// and dropped) should keep it within 1.5 times the kernel calls.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "acis/AcisKernel.h"
#include "acis/ReaderProcess.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "dialogs/ConversionRun.h"
#include "files/filters/zolIGSFilterC.h"
#include "files/filters/zolSTEPFilterC.h"
#include "kernel/Iges.h"
#include "kernel/Primitives.h"
#include "kernel/Step.h"
#include "plat/shell.h"
#include "plat/test.h"
#include "shell_start.h"
#include "test_paths.h"
#include "windows/ShellHooks.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"
#include "windows/WindowProcs.h"

namespace {

namespace fs = std::filesystem;
constexpr int kFiles = 100;

std::string Folder(const char* name) {
  const std::string folder = std::string(P_tmpdir) + "/" + name + "/";
  fs::create_directories(folder);
  return folder;
}

// 100 blocks of different sizes, one STEP file each.
const std::string& Inputs() {
  static const std::string folder = [] {
    const std::string in = Folder("zol_bench_convert_in");
    for (int i = 0; i < kFiles; ++i) {
      kern::BodyPtr block;
      if (!kern::Block(1.0 + i, 2.0, 3.0, block).ok()) continue;
      kern::WriteStep({block.get()}, in + "block" + std::to_string(i) + ".stp");
    }
    return in;
  }();
  return folder;
}

struct Shell {
  Shell() {
    bench::StartShellWithOneWindow();
    SetReaderProgramPath(ZOL_STAGE_DIR "/bin/exchread");
    SetMessageBoxDlgShower([](const char*, const char*, int) { return 1; });
  }
};

void BM_ConvertFolderStepToIges(benchmark::State& state) {
  static Shell shell;
  const std::string in = Inputs(), out = Folder("zol_bench_convert_out");
  zolSTEPFilterC input(nullptr, 0);
  zolIGSFilterC output;
  ConversionOrder order;
  order.input = &input;
  order.output = &output;
  order.folderMode = true;
  for (auto _ : state) {
    int asked = 0;
    plat::SetFolderDialogAnswerer([&](plat::Wnd) { return asked++ == 0 ? in : out; });
    if (RunConversion(order) != 1) state.SkipWithError("conversion failed");
  }
  plat::SetFolderDialogAnswerer({});
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ConvertFolderStepToIges)->Unit(benchmark::kMillisecond);

void BM_KernelStepToIgesAlone(benchmark::State& state) {
  const std::string in = Inputs(), out = Folder("zol_bench_convert_kernel");
  for (auto _ : state)
    for (int i = 0; i < kFiles; ++i) {
      const std::string name = "block" + std::to_string(i);
      std::vector<kern::BodyPtr> bodies;
      if (!kern::ReadStep(in + name + ".stp", {}, bodies).ok()) state.SkipWithError("read failed");
      std::vector<const kern::Body*> written;
      for (const kern::BodyPtr& body : bodies) written.push_back(body.get());
      if (!kern::WriteIges(written, out + name + ".igs", {}).ok()) state.SkipWithError("write failed");
    }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_KernelStepToIgesAlone)->Unit(benchmark::kMillisecond);

}  // namespace
