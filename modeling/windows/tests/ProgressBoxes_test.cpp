// A progress box, of whichever job, opens in front of the main window with
// the keyboard, so that an Escape the user presses right after it shows
// reaches the program and stops the job; every line of the box stands whole
// in its label, measured in the label's own font. Once it has gone the
// keyboard is the drawing window's again.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "acis/ReaderProcess.h"
#include "base/FileSpec.h"
#include "base/ProgressReport.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/Regenerate.h"
#include "dialogs/zolProgressDlgC.h"
#include "files/filters/StepImport.h"
#include "plat/window.h"
#include "ui/commands/Progress.h"
#include "ui/zolDialog.h"
#include "windows/tests/ShellFixture.h"

namespace {

// What the user found on a progress box: how it first showed, its last
// texts and every text that did not stand whole while it was up.
struct SeenProgressBox {
  std::string message, subMessage;
  plat::Wnd keptAbove = 0;
  bool activated = false, active = false;
  std::vector<std::string> cut;
};

// The user's hand: at a box's first show, look at it and press Escape
// wherever the keyboard is; at every later report read its lines again.
struct ProgressHand {
  static ProgressHand& Get() {
    static ProgressHand hand;
    return hand;
  }
  std::vector<SeenProgressBox> seen;
  std::vector<plat::Wnd> looked;  // the boxes seen while they stay up, as seen

  static void Look() {
    ProgressHand& h = Get();
    for (zolDialog* dialog : zolDialog::AllDialogs()) {
      auto* box = dynamic_cast<zolProgressDlgC*>(dialog);
      if (!box || !box->IsShown()) continue;
      const plat::Wnd wnd = box->GetSysObj();
      plat::test::ProcessToolkitEvents();
      const auto at = std::find(h.looked.begin(), h.looked.end(), wnd);
      const bool first = at == h.looked.end();
      if (first) {
        h.looked.push_back(wnd);
        SeenProgressBox s;
        s.keptAbove = plat::test::KeptAbove(wnd);
        s.activated = !plat::test::ShownWithoutActivating(wnd);
        s.active = plat::GetForegroundWindow() == wnd;
        h.seen.push_back(s);
      }
      SeenProgressBox& s = h.seen[first ? h.seen.size() - 1 : static_cast<std::size_t>(at - h.looked.begin())];
      s.message = box->GetMessage();
      s.subMessage = box->GetSubMessage();
      for (const std::string& text : plat::test::CutTexts(wnd)) s.cut.push_back(text);
      if (!first) continue;
      // Keys go to the focused control, else to the active window itself.
      plat::Wnd keyboard = plat::GetFocusWindow();
      if (!keyboard) keyboard = plat::GetForegroundWindow();
      if (keyboard) plat::test::Key(keyboard, plat::VK_ESCAPE, "\x1b");
    }
  }
  // Boxes hidden since are new boxes at their next show.
  static void Forget() {
    ProgressHand& h = Get();
    for (std::size_t i = 0; i < h.looked.size(); ++i)
      if (h.looked[i] && !plat::IsWindowVisible(h.looked[i])) h.looked[i] = 0;
  }
};

void ShowWatched(std::int16_t kind, const char* message, std::int32_t total, std::int32_t step,
                 std::int32_t current) {
  ShowProgress(kind, message, total, step, current);
  ProgressHand::Look();
}

void ShowLinesWatched(const char* message, double progress, const char* subMessage, double subProgress) {
  ShowProgressLines(message, progress, subMessage, subProgress);
  ProgressHand::Look();
}

void EndWatched(std::int16_t kind) {
  StatusLine::Update(kind);
  ProgressHand::Forget();
}

// A line whose rebuild fails, so that Resolve Links has work to show; it
// counts its rebuilds.
int gRebuilds = 0;
class FailingLine : public EntData {
 public:
  FailingLine() {
    Header.SetKind(EntKind::kLine);
    Header.OutOfDate = 1;
  }
  bool Regenerate() override {
    ++gRebuilds;
    return false;
  }
};

class ProgressBoxesTest : public StagedShellTest {
 protected:
  void SetUp() override {
    StagedShellTest::SetUp();
    StatusLine_Create();
    ProgressHand::Get() = ProgressHand{};
    SetProgressHooks({ShowWatched, EndWatched, ShowLinesWatched, ProgressCancelPressed});
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& box) {
      boxes_.push_back(box.text);
      return plat::IDOK;
    });
  }
  void TearDown() override {
    SetReaderProgramPath("");
    ProgressHand::Get() = ProgressHand{};
    StagedShellTest::TearDown();
  }
  static bool AProgressBoxIsUp() {
    for (zolDialog* dialog : zolDialog::AllDialogs())
      if (auto* box = dynamic_cast<zolProgressDlgC*>(dialog); box && box->IsShown()) return true;
    return false;
  }
  static void ExpectTakesTheKeyboardAndStandsWhole(const SeenProgressBox& s) {
    SCOPED_TRACE(s.message + " / " + s.subMessage);
    EXPECT_EQ(s.keptAbove, FrameWindow()) << "owned by the main window";
    EXPECT_TRUE(s.activated) << "shown activated, so that the window manager gives it the keyboard";
    EXPECT_TRUE(s.active) << "it holds the keyboard";
    EXPECT_EQ(s.message.find('\n'), std::string::npos) << "one line to a label";
    EXPECT_TRUE(s.cut.empty()) << ::testing::PrintToString(s.cut);
  }
  std::vector<std::string> boxes_;
};

// The STEP read waits on the reader program: here one whose work takes a
// minute.
TEST_F(ProgressBoxesTest, EscapeRightAfterTheStepReadsBoxOpensStopsTheRead) {
  const std::string folder = zoltest::MakeTempFolder("slowstep");
  const std::string reader = folder + "/slowreader";
  // It tells the program the work's process, which takes a minute unless
  // stopped, and then how that process ended.
  std::ofstream(reader) << "#!/bin/sh\nexec 2>/dev/null\nsleep 60 &\necho $! >&0\nwait $!\necho $? >&0\n";
  ASSERT_EQ(chmod(reader.c_str(), 0755), 0);
  SetReaderProgramPath(reader);
  std::ofstream(folder + "/part.stp") << "ISO-10303-21;\nEND-ISO-10303-21;\n";
  const int before = gEntList->Count();

  EXPECT_EQ(ImportStep(FileSpec((folder + "/").c_str(), "part.stp"), nullptr, true), 0);

  ProgressHand& hand = ProgressHand::Get();
  ASSERT_EQ(hand.seen.size(), 1u) << "one box for the read";
  ExpectTakesTheKeyboardAndStandsWhole(hand.seen[0]);
  EXPECT_NE(hand.seen[0].subMessage.find("Esc"), std::string::npos)
      << "the seconds and the key that stops stand on the second line: " << hand.seen[0].subMessage;
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("stopped with Esc"), std::string::npos) << "the key stopped the read: " << boxes_[0];
  EXPECT_EQ(gEntList->Count(), before);
  EXPECT_FALSE(AProgressBoxIsUp()) << "the box went with the read";
}

// A job with a Cancel button: Escape on its box is Cancel.
TEST_F(ProgressBoxesTest, EscapeRightAfterTheResolveLinksBoxOpensCancelsTheRun) {
  gRebuilds = 0;
  for (int i = 0; i < 20; ++i) gEntList->Append(new FailingLine);

  RegenerateOutOfDate(false);

  ProgressHand& hand = ProgressHand::Get();
  ASSERT_EQ(hand.seen.size(), 1u);
  ExpectTakesTheKeyboardAndStandsWhole(hand.seen[0]);
  EXPECT_TRUE(RegenerationCancelled()) << "Escape stopped the run";
  EXPECT_LT(gRebuilds, 20);
  EXPECT_FALSE(AProgressBoxIsUp());
}

// A box shown and hidden at once (a document read, a model's rebuild) may
// still hold the window system's keyboard: what is typed then reaches the
// drawing window in front, which ends its tool by Esc, and the box stays
// hidden.
TEST_F(ProgressBoxesTest, KeysStillSentToAHiddenBoxReachTheDrawingWindow) {
  for (const std::int16_t kind : {kProgressDialog, kProgressCancelDialog}) {
    SCOPED_TRACE(kind == kProgressDialog ? "plain box" : "box with Cancel");
    ShowProgress(kind, "Reading", 10, 1, 5);
    zolProgressDlgC* box = kind == kProgressDialog ? GetProgressDialog() : GetCancelProgressDialog();
    ASSERT_TRUE(box && box->IsShown());
    const plat::Wnd boxWindow = box->GetSysObj();
    StatusLine::Update(kProgressDialog);
    Drain();
    ASSERT_FALSE(plat::IsWindowVisible(boxWindow));
    for (const auto& [vk, text] : {std::pair<int, const char*>{'2', "2"}, {plat::VK_ESCAPE, "\x1b"}}) {
      globals->LastKey = 0;
      plat::test::Key(boxWindow, vk, text);
      plat::test::KeyUp(boxWindow, vk);
      Drain();
      EXPECT_EQ(globals->LastKey, static_cast<std::int8_t>(text[0])) << "the drawing window heard the key";
      EXPECT_EQ(plat::GetFocusWindow(), wnd) << "and holds the keyboard";
    }
    EXPECT_FALSE(plat::IsWindowVisible(boxWindow));
    EXPECT_FALSE(box->IsCancelled()) << "the hidden box took no Esc";
  }
}

}  // namespace
