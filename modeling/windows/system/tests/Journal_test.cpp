// Journal files recorded and played back: events in order, command lines with
// their effects seen through the shell's services, nesting bounded to ten
// levels, Escape, Stop, and damaged files that play what they can.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/FileSpec.h"
#include "base/MessageBoxDlg.h"
#include "base/document/FileDialog.h"
#include "testing/test_env.h"
#include "windows/system/Journal.h"
#include "windows/system/JournalServices.h"

namespace {

class JournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = zoltest::MakeTempFolder("journal");
    JournalPlaybackDelay = 1;
    JournalServices s;
    s.escapePressed = [this] { return escapeAfter >= 0 && played >= escapeAfter; };
    s.beep = [this] { seen.push_back("beep"); };
    s.wait = [this](int n) { seen.push_back("wait " + std::to_string(n)); };
    s.drawingHasEntities = [this] { return entities; };
    s.clearDrawing = [this] {
      seen.push_back("clear");
      entities = false;
      return true;
    };
    s.openNoteWindow = [this](const JournalNoteWindow& n) {
      std::string text;
      for (const std::string& l : n.lines) text += "[" + l + "]";
      seen.push_back("window " + std::to_string(n.rect.Width()) + "x" + std::to_string(n.rect.Height()) + " " + text);
    };
    s.closeNoteWindow = [this] { seen.push_back("close window"); };
    s.drawNote = [this](int x, int y, const std::string& text, const std::string&, int size) {
      seen.push_back("note " + std::to_string(x) + " " + std::to_string(y) + " " + text + " " + std::to_string(size));
    };
    s.loadModel = [this](const std::string& path) {
      seen.push_back("load " + path.substr(folder.size()));
      return true;
    };
    SetJournalServices(s);
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      seen.push_back(std::string("box ") + text);
      return answer;
    });
  }
  void TearDown() override {
    JournalStopPlayback();
    JournalStopRecording();
    SetJournalServices({});
    SetMessageBoxDlgAnswerer(nullptr);
    FileDialog::SetChooser(nullptr);
  }
  void Write(const std::string& name, const std::string& text) { ASSERT_TRUE(zoltest::WriteFile(folder + name, text)); }
  // Plays the file to its end; the x of each event played.
  std::vector<int> Play(const std::string& name) {
    std::vector<int> xs;
    if (!JournalPlayFile(name, folder)) return xs;
    JournalRecord r;
    for (int guard = 0; guard < 10000 && JournalState(); ++guard) {
      if (JournalPlayNext(r)) {
        xs.push_back(r.x);
        ++played;
      }
    }
    return xs;
  }
  static std::string Unended(std::string line) {
    line.pop_back();
    return line;
  }
  static std::string Event(int x) { return "1 0 512 100 0  " + std::to_string(x) + " 5 \n"; }
  int Count(const std::string& what) const { return static_cast<int>(std::count(seen.begin(), seen.end(), what)); }

  std::string folder;
  std::vector<std::string> seen;
  bool entities = false;
  int answer = 1;
  int played = 0;
  int escapeAfter = -1;
};

constexpr const char* kComplete = "box #9343";

TEST_F(JournalTest, PlaysEventsAndCommandsInOrder) {
  Write("a.mj", Event(1) + "NOTE:-1 40:0:Title\n" + "NOTE:CLEARFILE is only words\n" +
                    "WINDOWNOTE:10 10 210 60:-100:First/Second\n" + "DELAY:7\n" + Event(2) + "NODELAY\n" + Event(3) +
                    "RESTOREDELAY\n" + Event(4) + "LOADTW:part.zol\n" + "LOADTW:../outside.zol\n" + Unended(Event(5)));
  EXPECT_EQ(Play("a.mj"), (std::vector<int>{1, 2, 3, 4}))
      << "the last line has no line end and is not played";
  const std::vector<std::string> want = {
      "wait 1",
      "note -1 40 Title 10",  // time 0: no wait
      "note 1 5 CLEARFILE is only words 10",
      "wait 60",
      "window 200x50 [First][Second]",
      "wait 100",
      "close window",
      "wait 7",
      "wait 7",
      "load part.zol",
      kComplete,
      "beep",
  };
  EXPECT_EQ(seen, want) << "delay 0 waits nothing; the delay comes back; no path leaves the folder";
  EXPECT_EQ(Count("clear"), 0);
  EXPECT_EQ(JournalEventCount(), 4);
}

TEST_F(JournalTest, AsksBeforeDeletingADrawing) {
  Write("a.mj", Event(1) + Event(2));
  entities = true;
  answer = 0;
  EXPECT_EQ(JournalPlayFile("a.mj", folder), 0) << "No keeps the drawing";
  EXPECT_EQ(Count("clear"), 0);
  answer = 1;
  EXPECT_EQ(Play("a.mj"), (std::vector<int>{1, 2}));
  EXPECT_EQ(Count("clear"), 1);
  EXPECT_EQ(Count("box #9342"), 2);
  EXPECT_EQ(JournalPlayFile("missing.mj", folder), 0) << "a file that cannot be opened leaves the journal idle";
  EXPECT_EQ(JournalState(), 0);
}

TEST_F(JournalTest, NestedJournalsReturnToTheOuterFile) {
  Write("sub/inner.mj", Event(2) + Event(3));
  Write("outer.mj", Event(1) + "LOADJOURN:sub\\inner.mj\n" + "LOADJOURN:nowhere.mj\n" + Event(4));
  EXPECT_EQ(Play("outer.mj"), (std::vector<int>{1, 2, 3, 4})) << "backslashes as separators; a missing file is passed";
  EXPECT_EQ(Count(kComplete), 1) << "only the outermost file announces its end";
}

TEST_F(JournalTest, NestingStopsAtTheTenthLevel) {
  // A journal that loads itself before its event would nest without end.
  Write("self.mj", "LOADJOURN:self.mj\n" + Event(7));
  EXPECT_EQ(Play("self.mj"), std::vector<int>(10, 7));
  EXPECT_EQ(Count(kComplete), 1);
}

TEST_F(JournalTest, EscapeEndsThePlayback) {
  const struct {
    const char* what;
    const char* file;
    int completions;
  } cases[] = {
      {"in the outermost file", "outer.mj", 1},
      {"in a nested file", "nests.mj", 0},
  };
  Write("outer.mj", Event(1) + Event(2) + Event(3));
  Write("nests.mj", Event(0) + "LOADJOURN:outer.mj\n" + Event(9));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    seen.clear();
    played = 0;
    escapeAfter = 2;
    Play(c.file);
    EXPECT_EQ(played, 2);
    EXPECT_EQ(JournalState(), 0);
    EXPECT_EQ(JournalLevel(), 0) << "every level closed";
    EXPECT_EQ(Count(kComplete), c.completions);
    EXPECT_EQ(Count("beep"), 1);
  }
}

TEST_F(JournalTest, DamagedFilesPlayWhatTheyCan) {
  std::string damaged = Event(1);
  damaged += std::string(100000, 'A') + "\n";            // any length
  damaged += "1 0 512 99999999999 0  5 5\n";             // beyond 32 bits
  damaged += "1 0 512 one 0  5 5\n";                     // not a number
  damaged += "WINDOWNOTE:10 10 5 5:100:inside out\n";    // empty rectangle
  damaged += "WINDOWNOTE:10 10:100:two numbers\n";       // field count
  damaged += "DELAY:70000\nFONTSIZE:-4\nNOTE:x y:1:t\n";  // out of range, unreadable
  damaged += std::string("\0\xff\x01 1 2", 8) + "\r\n";
  damaged += Event(2);
  Write("bad.wj", damaged);
  EXPECT_EQ(Play("bad.wj"), (std::vector<int>{1, 2}));
  EXPECT_EQ(Count("wait 1"), 2) << "the bad DELAY changed nothing";
  EXPECT_EQ(Count(kComplete), 1);
}

TEST_F(JournalTest, RecordsOneLinePerChange) {
  const std::string path = folder + "rec.mj";
  FileDialog::SetChooser([&](bool open, short type, FileSpec& spec) {
    EXPECT_FALSE(open);
    EXPECT_EQ(type, kJournalFileType);
    spec.SetFromPath(path.c_str());
    return true;
  });
  JournalStartRecording();
  ASSERT_EQ(JournalIsRecording(), 1);
  JournalRecord menu;
  menu.lParam = JOURNAL_MENU_MARK;
  menu.message = 130 * 256 + 3;
  menu.time = 1;
  JournalRecord move;
  move.window = 1;
  move.message = 512;
  move.x = 30;
  move.y = 40;
  move.time = 5;
  EXPECT_TRUE(JournalWriteRecord(menu));
  EXPECT_TRUE(JournalWriteRecord(menu)) << "the same command twice: one line";
  JournalWriteNoDelay();
  EXPECT_TRUE(JournalWriteRecord(move));
  move.time = 9;
  EXPECT_TRUE(JournalWriteRecord(move)) << "an unmoved cursor: one line";
  JournalWriteRestoreDelay();
  JournalStop();
  EXPECT_EQ(JournalIsRecording(), 0);
  EXPECT_EQ(Count(kComplete), 0) << "stopping a recording says nothing";
  EXPECT_EQ(zoltest::ReadFile(path),
            "0 22226 33283 1 0  0 0  \nNODELAY\n1 0 512 5 0  30 40  \nRESTOREDELAY\n");
  EXPECT_EQ(Play("rec.mj"), (std::vector<int>{0, 30}));
  EXPECT_EQ(Count("wait 1"), 1) << "the replay skips the pause inside NODELAY";
}

TEST_F(JournalTest, StopDuringPlaybackAnnouncesTheEndOnce) {
  Write("a.mj", Event(1) + Event(2));
  ASSERT_EQ(JournalPlayFile("a.mj", folder), 1);
  JournalRecord r;
  ASSERT_TRUE(JournalPlayNext(r));
  JournalStop();
  EXPECT_EQ(JournalState(), 0);
  EXPECT_FALSE(JournalPlayNext(r));
  EXPECT_EQ(Count(kComplete), 1);
}

}  // namespace
