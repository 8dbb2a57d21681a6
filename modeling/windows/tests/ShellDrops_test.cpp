// Dropped files, the menu bar that follows the documents, window geometry by
// index and the keys that interrupt a tool.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/document/FileCommands.h"
#include "base/Log.h"
#include "CommandLoop.h"
#include "MenuCommands.h"
#include "misc/SelectSet.h"
#include "plat/drop.h"
#include "testing/test_env.h"
#include "ui/commands/MenuBars.h"
#include "ui/commands/ToolInput.h"
#include "windows/tests/ShellFixture.h"

using namespace plat;

namespace {

// The open dispatcher logs what it was asked to open.
std::vector<std::string> gOpened;
// The tests judge an open by its log line, so this appender turns the log into a list. It stores
// text and nothing else: gOpened.size() is the number of opens attempted, whether or not the file
// could be read.
struct OpenedPaths : Log::IAppender {
  void SetLevel(int) override {}
  void Append(Log::IFormatter&, const Log::Record& r) override {
    // Searching backwards from position 0 can match at the start alone, so a record with these
    // words further in is not counted.
    if (r.text.rfind("Opening ", 0) == 0) gOpened.push_back(r.text);
  }
};
void Quiet(const char*) {}

class ShellDropTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // gOpened outlives a test, so what an earlier one logged must go before the first drop.
    gOpened.clear();
    FILE_SetReportHandler(Quiet);
    sink = new Log::Sink(new OpenedPaths, new Log::LineFormatter);
    Log::Manager::Instance()->AddAppender(sink);
    // Paths are compared as text and a link is reported under its target's path. With the
    // temporary folder itself reached through a link, the two spellings would differ; canonical
    // settles that beforehand.
    dir = std::filesystem::canonical(zoltest::MakeTempFolder("drops")).string() + "/";
    ASSERT_TRUE(zoltest::WriteFile(dir + "one.pn", "x"));
    ASSERT_TRUE(zoltest::WriteFile(dir + "two.pn", "x"));
  }
  void TearDown() override {
    FILE_SetReportHandler(nullptr);
    // The appender goes before the base class closes the windows, so their log records no longer
    // reach gOpened.
    Log::Manager::Instance()->RemoveAppender(sink);
    ShellTest::TearDown();
  }
  bool Reported(const std::string& path) const {
    for (const std::string& text : gOpened)
      if (text.find(path) != std::string::npos) return true;
    return false;
  }
  std::string dir;
  Log::Sink* sink = nullptr;
};

TEST_F(ShellDropTest, OnlyExistingRegularFilesReachTheDrawingWindow) {
  std::filesystem::create_symlink(dir + "one.pn", dir + "link.pn");
  // The folder carries the .pn ending too, so a test of the extension alone would let it through.
  std::filesystem::create_directory(dir + "folder.pn");
  const short before = Window::Count();
  ASSERT_TRUE(test::DropFiles(wnd, {dir + "link.pn", dir + "missing.pn", dir + "folder.pn", dir + "two.pn"}));
  // The drop waits in the queue as a message; nothing is opened until the events are pumped.
  Drain();
  ASSERT_EQ(gOpened.size(), 2u) << "the link and the file; the missing name and the folder are dropped";
  EXPECT_TRUE(Reported(dir + "one.pn")) << "a link is opened as the file it names";
  EXPECT_TRUE(Reported(dir + "two.pn"));
  EXPECT_EQ(Window::Count(), before) << "a drop on a drawing window imports into it";

  gOpened.clear();
  ASSERT_TRUE(test::DropFiles(wnd, {dir + "missing.pn"}));
  Drain();
  EXPECT_TRUE(gOpened.empty());
}

TEST_F(ShellDropTest, DropOnTheFrameOpensEachFileInANewWindow) {
  const short before = Window::Count();
  ASSERT_TRUE(test::DropFiles(MdiClientWindow(), {dir + "one.pn", dir + "two.pn"}));
  Drain();
  EXPECT_EQ(Window::Count(), before + 2);
  EXPECT_TRUE(Reported(dir + "one.pn"));
  EXPECT_TRUE(Reported(dir + "two.pn"));
}

TEST_F(ShellDropTest, ImportingAllIntoOneWindowKeepsItUntitled) {
  ASSERT_TRUE(test::DropFiles(MdiClientWindow(), {dir + "one.pn"}));
  // Take the drop before the frame sees it, to open it the Shift way.
  Msg msg;
  std::uintptr_t drop = 0;
  // The handle arrives in wParam. Removing the message keeps the frame from opening the files and
  // releasing the handle first.
  for (int i = 0; i < 50 && !drop; ++i)
    if (PeekMessage(msg, WM_DROPFILES, WM_DROPFILES, true)) drop = msg.wParam;
  ASSERT_NE(drop, 0u);
  const short before = Window::Count();
  OpenDroppedFiles(drop, 1);
  EXPECT_EQ(Window::Count(), before + 1);
  const Window* rec = Window::Get(globals->CurDrawWindow);
  ASSERT_NE(rec, nullptr);
  EXPECT_TRUE(rec->file.Name().empty());
  EXPECT_EQ(DragFileCount(drop), 0u) << "the drop is released";
}

TEST_F(ShellDropTest, MenuBarFollowsTheDrawingWindows) {
  BuildMenuBars(DoMenuCommand);
  ASSERT_TRUE(ShowMenuBar(gMenuBar));
  EXPECT_TRUE(CloseDocumentWindow(id));
  EXPECT_EQ(ShownMenuBar(), gNoDocumentMenuBar) << "the last drawing window closed";
  const short again = Window::OpenNew(0);
  ASSERT_GE(again, 0);
  EXPECT_EQ(ShownMenuBar(), gMenuBar);
  // With a second window open, closing the first of the two must leave the document bar in place.
  Window::OpenNew(0);
  EXPECT_TRUE(CloseDocumentWindow(again));
  EXPECT_EQ(ShownMenuBar(), gMenuBar) << "another drawing window is still open";
  // Closing the last drawing window switches the bar, so the windows go while the bars still
  // exist.
  DestroyWindowRecords();
  DestroyMenuBars();
}

TEST_F(ShellDropTest, WindowGeometryByIndex) {
  SizeViewWindow(id, 300, 200);
  short width = 0, height = 0;
  GetViewWindowSize(id, &width, &height);
  EXPECT_EQ(width, 300);
  EXPECT_EQ(height, 200);
  short left = 0, top = 0, right = 0, bottom = 0;
  GetViewWindowRect(id, &left, &top, &right, &bottom);
  EXPECT_EQ(right - left, 300) << "the client area";
  // Two size pairs are commands instead of sizes: 0, 0 zooms the window and -1, -1 makes it an
  // icon.
  SizeViewWindow(id, 0, 0);
  EXPECT_TRUE(IsViewWindowZoomed(id));
  SizeViewWindow(id, -1, -1);
  EXPECT_TRUE(IsViewWindowIconic(id));

  short count = 0;
  GetWorkArea(1, &left, &top, &right, &bottom, &count);
  EXPECT_EQ(count, 1);
  EXPECT_GT(right, left);

  // Paints left by the resizing are worked off here, so the pending paint found below comes from
  // InvalidateViewRect.
  Drain();
  EXPECT_FALSE(HasPendingPaint(kFrameWindowIndex + 5));
  InvalidateViewRect(kMdiClientIndex, 10, 0, 5, 0);
  EXPECT_TRUE(HasPendingPaint(kMdiClientIndex)) << "right left of left: the whole window";
}

TEST_F(ShellDropTest, ClientAreaProcPassesOnToTheClientsOwnProcedure) {
  // The MDI client's own class procedure answers this message, so the right handle shows that the
  // replacement procedure forwards what it does not handle.
  EXPECT_EQ(SendMessage(MdiClientWindow(), WM_MDIGETACTIVE, 0, 0), wnd);
}

TEST_F(ShellDropTest, EscapeInterruptsTheToolAndReturnsToTheSelectionTool) {
  gSelect = new SelectSet;
  PostMessage(wnd, WM_KEYDOWN, VK_ESCAPE, 1);
  // The key is queued before the wait starts and the flag is cleared, so it is Esc that ends the
  // wait.
  ToolChanged = 0;
  WaitForToolChange();
  EXPECT_EQ(ToolChanged, 1) << "Esc ends the tool's wait";
  EXPECT_EQ(globals->EscapePressed, 1);

  // EscapePressed is still 1 from the wait above; dispatching the running group 130 uses it up and
  // falls back to group 100.
  globals->CommandGroup = 130;
  DispatchCommand(130, 2);
  EXPECT_EQ(globals->CommandGroup, 100) << "nothing selected: the selection tool";
  EXPECT_EQ(globals->EscapePressed, 0);

  PostMessage(wnd, WM_KEYDOWN, 'A', 1);
  EXPECT_FALSE(CheckEscape()) << "another key is taken and dropped";
  // The A has left the queue, so this Esc is the next key CheckEscape meets.
  PostMessage(wnd, WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_TRUE(CheckEscape());
  EXPECT_EQ(globals->EscapePressed, 1);
  delete gSelect;
  gSelect = nullptr;
}

}  // namespace
