// Exchange models named on the command line or handed to the running
// program open as File > Import reads them: their objects come in, the
// window stays untitled, and no box calls them no model file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "acis/ReaderProcess.h"
#include "base/document/FileCommands.h"
#include "cad_entities/core/EntData.h"
#include "files/RhinoModel.h"
#include "files/filters/tests/drawing_exchange_fixture.h"
#include "files/filters/tests/filters_fixture.h"
#include "kernel/Iges.h"
#include "kernel/Primitives.h"
#include "kernel/Step.h"
#include "base/ChildProcess.h"
#include "base/tests/staged_strings.h"
#include "test_paths.h"

namespace {

class OpenedByNameTest : public DrawingExchangeTest {
 protected:
  void SetUp() override {
    DrawingExchangeTest::SetUp();
    ASSERT_TRUE(strings_.Loaded());
  }
  // The live entities of a kind (any kind for 0).
  static int Count(int kind) {
    int count = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if ((kind == 0 || e->GetEnt()->Header.Kind == kind) && !e->GetEnt()->Header.Deleted) ++count;
    return count;
  }
  void ExpectOpenedAsAModel(const char* name, int kind) {
    SCOPED_TRACE(name);
    gEntList->Clear(true);
    boxes.clear();
    FILE_OpenNamedFile(dir.c_str(), name, 0);
    EXPECT_GE(Count(kind), 1);
    EXPECT_EQ(CurrentFileSpec().Untitled, 1) << "a Save cannot write over the exchange file";
    for (const std::string& box : boxes) {
      EXPECT_EQ(box.find("Not a Model File"), std::string::npos) << box;
      EXPECT_EQ(box.find("could not be read"), std::string::npos) << box;
    }
  }

  // A block written as part.stp and part.igs.
  void WriteBlockFiles() {
    kern::BodyPtr block;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 2, 3}, block).ok());
    const std::vector<const kern::Body*> bodies{block.get()};
    ASSERT_TRUE(kern::WriteStep(bodies, dir + "part.stp").ok());
    ASSERT_TRUE(kern::WriteIges(bodies, dir + "part.igs", kern::IgesWriteOptions{}).ok());
  }

  StagedStrings strings_;
};

TEST_F(OpenedByNameTest, StepAndIgesFilesOpenWithTheirSolids) {
  ASSERT_NO_FATAL_FAILURE(WriteBlockFiles());
  ExpectOpenedAsAModel("part.stp", EntKind::kSolid);
  ExpectOpenedAsAModel("part.igs", EntKind::kSolid);
}

TEST_F(OpenedByNameTest, LongAndCapitalExtensionsOpenAsTheShortOnes) {
  ASSERT_NO_FATAL_FAILURE(WriteBlockFiles());
  const std::pair<const char*, const char*> names[] = {
      {"part.stp", "a.step"}, {"part.stp", "B.STEP"}, {"part.stp", "c.Step"}, {"part.stp", "D.STP"},
      {"part.igs", "e.iges"}, {"part.igs", "F.IGES"}, {"part.igs", "g.Iges"}, {"part.igs", "H.IGS"},
  };
  for (const auto& [written, name] : names) {
    std::filesystem::copy_file(dir + written, dir + name);
    ExpectOpenedAsAModel(name, EntKind::kSolid);
  }
}

// Where Node.js and the format's library are installed.
TEST_F(OpenedByNameTest, RhinoModelsOpenWithTheirObjects) {
  const std::string stage = ZOL_STAGE_DIR "/bin/read3dm";
  if (!std::filesystem::exists(stage + "/node_modules/rhino3dm") || std::system("node --version > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "Node.js or the 3DM library is not installed";
  const ChildResult made = RunChildProcess(
      "/bin/sh", {"-c", "node \"$0\" \"$1\" \"$2\"", ZOL_DATA_SOURCE_DIR "/../modeling/files/tests/read3dm/make3dm.js",
                  stage + "/node_modules", dir},
      std::chrono::seconds(60));
  ASSERT_EQ(made.outcome, ChildOutcome::Exited);
  ASSERT_EQ(made.exitCode, 0);
  SetRhinoReaderScript(stage + "/read3dm.js");
  // Its curves, surfaces, box and mesh.
  ExpectOpenedAsAModel("parts.3dm", 0);
  SetRhinoReaderScript("");
}

}  // namespace
