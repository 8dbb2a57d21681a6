// A session recorded into a journal file through the shell's input readers
// and played back through them: the same tool run on the replayed input
// makes the same model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JournalShell.h"
#include "base/FileSpec.h"
#include "base/document/FileDialog.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/LineTools.h"
#include "misc/DataEntryBar.h"
#include "testing/test_env.h"
#include "ui/zolToolTip.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"
#include "windows/system/Journal.h"
#include "windows/system/JournalServices.h"
#include "test_paths.h"

namespace {

class JournalReplayTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    CreateDataEntryBar();
    InstallJournalShell();
    folder = zoltest::MakeTempFolder("replay");
    FileDialog::SetChooser([this](bool, short, FileSpec& spec) {
      spec.SetFromPath((folder + "session.mj").c_str());
      return true;
    });
  }
  void TearDown() override {
    FileDialog::SetChooser(nullptr);
    SetJournalServices({});
    DataEntryBar_Clear();
    gLastLine.Clear();
    DataEntryBar_SetHandler(nullptr, 1);
    DestroyDataEntryBar();
    ToolInputTest::TearDown();
  }
  std::vector<Pt3D> LinePoints() const {
    std::vector<Pt3D> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* line = dynamic_cast<LineClass*>(e->GetEnt()); line && !line->Header.Deleted)
        for (int i = 0; i < line->NumDefPts; ++i) out.push_back(line->Pts[i]);
    return out;
  }
  std::string folder;
};

TEST_F(JournalReplayTest, ARecordedLineIsDrawnAgainFromItsJournal) {
  JournalStartRecording();
  ASSERT_EQ(JournalIsRecording(), 1);
  LineBar_Setup();
  Post(plat::WM_MOUSEMOVE, 100, 200);
  Click(100, 200);
  Post(plat::WM_MOUSEMOVE, 130, 160);
  Click(130, 160);
  ASSERT_EQ(SingleLineToolOnce(), 1);
  JournalStop();
  const std::vector<Pt3D> recorded = LinePoints();
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_NEAR(recorded[1].x, 13, 1e-9);
  EXPECT_NEAR(recorded[1].y, 14, 1e-9);

  // The replay asks before it deletes the line; the user agrees.
  int asked = 0;
  plat::SetMessageBoxAnswerer([&](const plat::MessageBoxRequest&) {
    ++asked;
    return plat::IDYES;
  });
  DataEntryBar_Clear();
  gLastLine.Clear();
  ASSERT_EQ(JournalPlayFile("session.mj", folder), 1);
  EXPECT_TRUE(LinePoints().empty()) << "the drawing was cleared";
  JournalPlaybackDelay = 0;
  LineBar_Setup();
  ASSERT_EQ(SingleLineToolOnce(), 1);
  JournalStopPlayback();
  const std::vector<Pt3D> replayed = LinePoints();
  ASSERT_EQ(replayed.size(), recorded.size());
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    EXPECT_DOUBLE_EQ(replayed[i].x, recorded[i].x);
    EXPECT_DOUBLE_EQ(replayed[i].y, recorded[i].y);
    EXPECT_DOUBLE_EQ(replayed[i].z, recorded[i].z);
  }
  EXPECT_EQ(asked, 1);
}

// The shipped welcome journal through the shell: its note window, note and
// tooltip come and go, and the note is drawn into the drawing window.
TEST_F(JournalReplayTest, WelcomeJournalShowsItsNotes) {
  JournalServices services = GetJournalServices();
  std::vector<std::string> seen;
  std::vector<std::vector<std::uint32_t>> pictures;
  services.wait = [&](int n) {
    seen.push_back(std::string(plat::FindWindow("JournalNote") ? "note window " : "") +
                   (*LastToolTip() ? "tooltip " : "") + std::to_string(n));
    pictures.push_back(Pixels());
  };
  SetJournalServices(services);
  ASSERT_EQ(JournalPlayFile("Welcome.mj", std::string(ZOL_DATA_SOURCE_DIR) + "/JournalDemos/Common/"), 1);
  JournalRecord record;
  EXPECT_FALSE(JournalPlayNext(record)) << "no events, only commands";
  EXPECT_EQ(JournalState(), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"note window 300", "200", "tooltip 150"}));
  EXPECT_EQ(plat::FindWindow("JournalNote"), 0);
  EXPECT_STREQ(LastToolTip(), "");
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_NE(pictures[1], pictures[0]) << "the note is drawn over the drawing";
}

}  // namespace
