// The shell's side of the file dialog: waiting repaints but keeps every
// other message, and the converter's arguments never pass through a shell.
#include "windows/PathRequest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "plat/shell.h"
#include "plat/window.h"
#include "testing/test_env.h"
#include "windows/tests/ShellFixture.h"

namespace {

class PathRequestShellTest : public ShellTest {};

TEST_F(PathRequestShellTest, WaitingKeepsEveryMessageButPaint) {
  const std::uint32_t kHandOver = plat::WM_USER + 0x70;
  ASSERT_TRUE(plat::PostMessage(FrameWindow(), kHandOver, 1, 2));
  ASSERT_TRUE(plat::PostMessage(FrameWindow(), plat::WM_CLOSE, 0, 0));
  plat::InvalidateRect(wnd, nullptr, true);
  dispatchPeekOpenDlg();
  plat::Msg msg;
  EXPECT_FALSE(plat::PeekMessage(msg, plat::WM_PAINT, plat::WM_PAINT, false)) << "the window was repainted";
  ASSERT_TRUE(plat::PeekMessage(msg, kHandOver, kHandOver, true)) << "a hand-over stays queued";
  EXPECT_EQ(msg.wParam, 1u);
  EXPECT_TRUE(plat::PeekMessage(msg, plat::WM_CLOSE, plat::WM_CLOSE, true)) << "a close request stays queued";
}

// The exported request: the reply is emptied (a stale, unterminated one
// too) and always terminated; -1 only when no socket can be made.
TEST_F(PathRequestShellTest, ExportedRequestAnswersInItsRecord) {
  auto record = std::make_unique<plat::PathRequestRecord>();
  std::memset(record.get(), 'x', sizeof *record);  // every field unterminated
  record->mode = 'S';
  std::strcpy(record->helperPath, "/nonexistent/comdialog");
  const std::int32_t owner = 7;
  // Fields read to their 1023 bytes make a request too long: a cancel.
  EXPECT_EQ(xGetPath(record.get(), &owner), 1);
  EXPECT_EQ(record->reply[0], '\0');
  EXPECT_EQ(xGetPath(nullptr, &owner), -1);
  for (char* text : {record->initialFolder, record->fileName, record->auxText, record->filterText}) text[0] = '\0';
  std::memset(record->reply, 'x', sizeof record->reply);
  EXPECT_EQ(xGetPath(record.get(), &owner), 1);  // no program to ask
  EXPECT_EQ(record->reply[0], '\0');

  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string keep = saved ? saved : "";
  // A private runtime folder whose socket names cannot fit a socket address.
  const std::string longFolder = zoltest::TempHome() + "/" + std::string(120, 'r');
  ::mkdir(longFolder.c_str(), 0700);
  ::chmod(longFolder.c_str(), 0700);
  setenv("XDG_RUNTIME_DIR", longFolder.c_str(), 1);
  std::memset(record->reply, 'x', sizeof record->reply);
  EXPECT_EQ(xGetPath(record.get(), nullptr), -1);
  EXPECT_EQ(record->reply[0], '\0');
  if (saved)
    setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
}

TEST(ParasolidConverter, ArgumentsAreAListNotAQuotedLine) {
  struct Case {
    std::string path;
    int version;
    bool flag;
    std::vector<std::string> expected;
  } cases[] = {
      {"/tmp/a b/part.x_t", 8, true, {"/tmp/a b/part.x_t", "111", "1"}},
      {"/tmp/\"quoted\" ; rm -rf x", 0, false, {"/tmp/\"quoted\" ; rm -rf x", "70", "0"}},
      {"/tmp/p.x_b", 42, false, {"/tmp/p.x_b", "110", "0"}},
      {"/tmp/p.x_b", -1, true, {"/tmp/p.x_b", "110", "1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParasolidConverterArguments(c.path, c.version, c.flag), c.expected);

  std::vector<plat::ShellRequest> started;
  plat::SetShellRequestHandler([&](const plat::ShellRequest& r) {
    started.push_back(r);
    return true;
  });
  EXPECT_TRUE(LaunchParasolidConverter("/tmp/a b.x_t", 9, true));
  plat::SetShellRequestHandler(nullptr);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_NE(started[0].program.find("Brisel/Brisel"), std::string::npos) << started[0].program;
  EXPECT_EQ(started[0].args, (std::vector<std::string>{"/tmp/a b.x_t", "120", "1"}));
}

}  // namespace
