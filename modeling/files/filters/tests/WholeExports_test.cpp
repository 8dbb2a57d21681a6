// Every writer of the Export dialog and of the save road, cut off at its
// write: killed there, or refused by the system (a full disk, a file size
// limit). The old file stays whole, nothing is left beside it, and a
// refusal says the system's reason in the box.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "acis/KernelImport.h"
#include "base/DataFolders.h"
#include "base/WholeFileWrite.h"
#include "base/document/FileSaveDispatcher.h"
#include "drafting/TextClass.h"
#include "files/filters/tests/drawing_exchange_fixture.h"
#include "files/filters/tests/filters_fixture.h"
#include "files/filters/IgesImport.h"
#include "files/filters/StepExport.h"
#include "files/filters/zolAutocadFilterC.h"
#include "files/filters/zolIGSFilterC.h"
#include "files/filters/zolNativeFilters.h"
#include "files/filters/zolSTEPFilterC.h"
#include "files/filters/zolSTLFilterC.h"
#include "files/filters/zolTRXFilterC.h"
#include "files/filters/zolVRMLFilterC.h"
#include "kernel/Primitives.h"
#include "testing/test_env.h"

namespace {

constexpr const char* kOldContent = "the old file, which must stay whole\n";
// Past the first bytes every writer here writes more.
constexpr rlim_t kCutAt = 64;

struct WholeExportCase {
  const char* name;
  const char* file;
  // Writes through a stream of the road (else through a path, as an outside
  // library does).
  bool stream;
  std::function<std::int16_t(FileSpec&)> run;
};

void PrintTo(const WholeExportCase& c, std::ostream* out) { *out << c.name; }

template <typename Filter>
std::int16_t ThroughFilter(Filter&& filter, FileSpec& file) {
  filter.modeFlag = 0;
  return filter.Export(file);
}

const std::vector<WholeExportCase>& WholeExportCases() {
  static const std::vector<WholeExportCase> cases = {
      {"STEP", "out.stp", false, [](FileSpec& f) { return ThroughFilter(zolSTEPFilterC(nullptr, 0), f); }},
      {"IGES", "out.igs", false, [](FileSpec& f) { return ThroughFilter(zolIGSFilterC(), f); }},
      {"STL", "out.stl", true, [](FileSpec& f) { return ThroughFilter(zolSTLFilterC(nullptr, 0), f); }},
      {"VRML", "out.wrl", true, [](FileSpec& f) { return ThroughFilter(zolVRMLFilterC(nullptr, 0), f); }},
      {"DXF", "out.dxf", true, [](FileSpec& f) { return ThroughFilter(zolDXFFilterC(), f); }},
      {"older 3D", "out.trx", false, [](FileSpec& f) { return ThroughFilter(zolTRXFilterC(nullptr, 0, "TRX"), f); }},
      {"older drafting", "out.td", false, [](FileSpec& f) { return ThroughFilter(zolDraftFilterC(nullptr), f); }},
      {"native", "out.pn", false, [](FileSpec& f) { return FILE_SaveFile(f, 1, kSaveBackupCopy); }},
      {"native text", "out.asc", false, [](FileSpec& f) { return FILE_SaveFile(f, 2, kSaveBackupCopy); }},
      {"Illustrator", "out.ai", true, [](FileSpec& f) { return FILE_SaveFile(f, 32, kSaveDocument); }},
      {"CGM", "out.cgm", true, [](FileSpec& f) { return FILE_SaveFile(f, 36, kSaveDocument); }},
      {"plain text", "out.txt", true, [](FileSpec& f) { return FILE_SaveFile(f, 43, kSaveDocument); }},
      {"facets", "out.fac", true, [](FileSpec& f) { return FILE_SaveFile(f, 7, kSaveDocument); }},
      {"raw triangles", "out.raw", true, [](FileSpec& f) { return FILE_SaveFile(f, 31, kSaveDocument); }},
  };
  return cases;
}

// In the child of a death test: the run with the file size limit at the cut
// and the system's default for a write past it (the process is killed). The
// writers' own logs go to the null device, which has no size, so that the
// kill comes at a write of the export's file.
void RunUnderASizeLimit(const std::function<std::int16_t(FileSpec&)>& run, FileSpec& file) {
  for (const char* log : {kStepWriteLogName, kIgesWriteLogName, "Export.txt"}) {
    const std::string path = FILE_GetTempFilePath(log);
    std::filesystem::remove(path);
    std::filesystem::create_symlink("/dev/null", path);
  }
  const rlimit noCore{0, 0};
  const rlimit cut{kCutAt, RLIM_INFINITY};
  ::setrlimit(RLIMIT_CORE, &noCore);
  ::signal(SIGXFSZ, SIG_DFL);
  ::setrlimit(RLIMIT_FSIZE, &cut);
  run(file);
  ::_exit(0);
}

class WholeExportTest : public DrawingExchangeTest, public ::testing::WithParamInterface<WholeExportCase> {
 protected:
  void SetUp() override {
    DrawingExchangeTest::SetUp();
    kern::BodyPtr block;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 2, 3}, block).ok());
    ASSERT_EQ(ImportKernelEntity(std::move(block)), 1);
    for (int i = 0; i < 8; ++i) AddLine({{0, double(i), 0}, {5, double(i) + 1, 0}});
    auto* text = new TextClass(Pt3D{0, 9, 0}, "A text of the drawing, long enough to matter");
    gEntList->Append(text);
  }

  std::string Target() const { return dir + GetParam().file; }
  void PutOldFile() const { std::ofstream(Target(), std::ios::binary) << kOldContent; }
  // The folder holds the target alone: no temporary file stayed beside it.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    return names;
  }
  std::string BoxesText() const {
    std::string all;
    for (const std::string& box : boxes) all += box + "\n";
    return all;
  }
};

// The writer writes more than the cut: a cut file would show.
TEST_P(WholeExportTest, WritesMoreThanTheCut) {
  FileSpec file = Spec(GetParam().file);
  ASSERT_EQ(GetParam().run(file), 1) << BoxesText();
  EXPECT_GT(std::filesystem::file_size(Target()), kCutAt);
}

TEST_P(WholeExportTest, KilledAtItsWriteLeavesTheOldFileWhole) {
  // The child forks off this process: it writes in this test's folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  PutOldFile();
  FileSpec file = Spec(GetParam().file);
  const auto run = GetParam().run;
  // The system kills the writer at its first write past the limit.
  EXPECT_EXIT(RunUnderASizeLimit(run, file), ::testing::KilledBySignal(SIGXFSZ), "");
  EXPECT_EQ(zoltest::ReadFile(Target()), kOldContent);
  EXPECT_EQ(FolderNames(), std::vector<std::string>{GetParam().file});
}

TEST_P(WholeExportTest, ARefusedWriteKeepsTheOldFileAndSaysTheSystemsReason) {
  PutOldFile();
  FileSpec file = Spec(GetParam().file);
  int expected = 0;
  std::int16_t result = 0;
  if (GetParam().stream) {
    // A full disk.
    expected = ENOSPC;
    SetWholeFileWriteFault(kCutAt, ENOSPC);
    result = GetParam().run(file);
    ClearWholeFileWriteFault();
  } else {
    // An outside library's writer, refused past a file size limit.
    expected = EFBIG;
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    const rlimit cut{kCutAt, before.rlim_max};
    const auto previous = ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &cut);
    result = GetParam().run(file);
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, previous);
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(zoltest::ReadFile(Target()), kOldContent);
  EXPECT_EQ(FolderNames(), std::vector<std::string>{GetParam().file});
  ASSERT_FALSE(boxes.empty()) << "the failure is told";
  EXPECT_NE(BoxesText().find(std::strerror(expected)), std::string::npos) << BoxesText();
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, WholeExportTest, ::testing::ValuesIn(WholeExportCases()),
                         [](const ::testing::TestParamInfo<WholeExportCase>& info) {
                           std::string name;
                           for (const char c : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
