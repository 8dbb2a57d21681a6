// The translator side log: its states, a refused second start, a file that
// cannot be opened, and the offer to view it at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/DataFolders.h"
#include "base/MessageBoxDlg.h"
#include "base/msglog.h"
#include "base/ShellOpen.h"
#include "base/winfutls.h"
#include "folder_fixture.h"
#include "testing/log_capture.h"

namespace {

// One message box as the answerer received it, kept so that a test can check it after the call.
struct Box {
  std::string text, title;
  int style;
};

class SideLogTest : public FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    boxes.clear();
    opened.clear();
    // The lambda captures this, so TearDown must clear the answerer before the fixture is
    // destroyed. A test picks the reply by setting answer first.
    SetMessageBoxDlgAnswerer([this](const char* text, const char* title, int style) {
      boxes.push_back({text, title, style});
      return answer;
    });
  }
  void TearDown() override {
    // Closes a log that a test left open, such as later.txt. Only one side log may be open at a
    // time, so a leftover one would make the next test's start fail.
    LOGGER_EndLog();
    SetMessageBoxDlgAnswerer({});
    SetShellOpenService(nullptr);
    SetShellCanOpenService(nullptr);
    FolderFixture::TearDown();
  }
  std::string Path(const char* name) const { return root_ + name; }

  std::vector<Box> boxes;
  int answer = 1;
  // Static because the shell service lambdas capture nothing and so cannot reach members of the
  // fixture object. SetUp empties it, since it outlives each test.
  static inline std::vector<std::string> opened;
};

TEST_F(SideLogTest, OpensEmptyThenHoldsOutputUntilItEnds) {
  EXPECT_FALSE(LOGGER_IsOpen());
  EXPECT_FALSE(LOGGER_Write("lost")) << "no side log yet";
  EXPECT_FALSE(LOGGER_EndLog());

  zoltest::WriteFile(Path("a.txt"), "earlier content");
  ASSERT_TRUE(LOGGER_StartLog(Path("a.txt")));
  EXPECT_FALSE(LOGGER_IsOpen()) << "open, but nothing written";
  EXPECT_TRUE(LOGGER_Write(""));
  EXPECT_TRUE(LOGGER_IsOpen()) << "an empty text counts as output";
  EXPECT_TRUE(LOGGER_Write("face 3 "));
  EXPECT_TRUE(LOGGER_Write("skipped\n"));

  zoltest::LogCapture log;
  EXPECT_FALSE(LOGGER_StartLog(Path("b.txt"))) << "one side log at a time";
  EXPECT_TRUE(log.Contains("Cannot start a log file. Use LOGGER_EndLog() to close previous log file."));
  EXPECT_TRUE(LOGGER_Write("still the first"));
  EXPECT_TRUE(LOGGER_EndLog());
  EXPECT_FALSE(LOGGER_EndLog());
  // The earlier content is gone because starting a log empties the file. Texts are joined exactly
  // as written, and the write made after the refused start still lands in the first file.
  EXPECT_EQ(zoltest::ReadFile(Path("a.txt")), "face 3 skipped\nstill the first");
  EXPECT_EQ(zoltest::ReadFile(Path("b.txt")), "");
}

TEST_F(SideLogTest, AFileThatCannotBeOpenedIsReportedOnceAndWritesGoNowhere) {
  zoltest::LogCapture log(Log::Level::Error);
  const std::string path = Path("missing/folder/log.txt");
  EXPECT_FALSE(LOGGER_StartLog(path));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("File: " + path + "Cannot be opened for writing. Canceling logging..."));
  EXPECT_FALSE(LOGGER_Write("x"));
  EXPECT_FALSE(LOGGER_IsOpen());
  // After the failed start nothing is open, so ending the log shows no box and adds no second
  // error line.
  LOGGER_EndLogAndOffer(path, "View?", "Import");
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(LOGGER_StartLog(Path("later.txt"))) << "a later start works";
}

TEST_F(SideLogTest, TheEndOffersOnlyALogThatHoldsSomething) {
  SetShellOpenService([](const std::string& path) {
    opened.push_back(path);
    return true;
  });
  SetShellCanOpenService([](const std::string&) { return true; });
  struct Case {
    bool write;
    int answer;
    std::size_t questions;
    bool opens;
  };
  // With nothing written there is no question. With output, answer 1 asks once and opens the file,
  // while answer 0 asks once and opens nothing.
  const Case cases[] = {{false, 1, 0, false}, {true, 1, 1, true}, {true, 0, 1, false}};
  for (const Case& c : cases) {
    boxes.clear();
    opened.clear();
    answer = c.answer;
    const std::string path = Path("offer.txt");
    // Every round starts the same path again, which works only because the offer at the end of the
    // round before closed the log.
    ASSERT_TRUE(LOGGER_StartLog(path));
    if (c.write) LOGGER_Write("bad edge");
    LOGGER_EndLogAndOffer(path, "View the log?", "Import");
    EXPECT_FALSE(LOGGER_EndLog()) << "closed either way";
    EXPECT_TRUE(IsRegularFile(path)) << "an empty log stays on disk";
    ASSERT_EQ(boxes.size(), c.questions);
    if (c.questions) {
      EXPECT_NE(boxes[0].text.find(path), std::string::npos) << "the one box says where the log is";
      EXPECT_NE(boxes[0].text.find("View the log?"), std::string::npos) << "and asks to open it";
      EXPECT_EQ(boxes[0].title, "Import");
      // Style 4 goes with the box that asks a question; a box that only names the file has style
      // 1.
      EXPECT_EQ(boxes[0].style, 4);
    }
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{path} : std::vector<std::string>{});
  }
}

// The system may have nothing to open a text file with: one box tells the
// user where the log is, and asks nothing it cannot do.
TEST_F(SideLogTest, ALogTheShellCannotOpenIsNamedInABox) {
  SetShellOpenService([](const std::string& path) {
    opened.push_back(path);
    return true;
  });
  SetShellCanOpenService([](const std::string&) { return false; });
  const std::string path = Path("unopened.txt");
  ASSERT_TRUE(LOGGER_StartLog(path));
  LOGGER_Write("3D solid left out");
  LOGGER_EndLogAndOffer(path, "View the log?", "Export");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find(path), std::string::npos);
  EXPECT_EQ(boxes[0].text.find("View the log?"), std::string::npos);
  EXPECT_EQ(boxes[0].title, "Export");
  EXPECT_EQ(boxes[0].style, 1);
  // The can-open service said no, so the open service must not be called, although it would have
  // accepted the path and answer is still 1.
  EXPECT_TRUE(opened.empty());
}

TEST_F(SideLogTest, ASessionKeepsItsLogInTheUserTemporaryFolderAndNamesItWithoutAShell) {
  std::string path;
  {
    // The session starts the log, and its destructor ends it and shows the box. That is why the
    // file and the box are checked after the inner block, with the path copied out before the
    // session is gone.
    LogSession session("SatImport.txt", "View the log?", "Kernel Import");
    path = session.Path();
    EXPECT_EQ(path, User() + "temp/SatImport.txt");
    LOGGER_Write("unknown entity\n");
  }
  EXPECT_EQ(zoltest::ReadFile(path), "unknown entity\n");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find(path), std::string::npos) << "without a shell the box names the file";
  EXPECT_EQ(boxes[0].style, 1);
}

}  // namespace
