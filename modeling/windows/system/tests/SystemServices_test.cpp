// System boxes through the answer seam, dialog-item texts, centring, view
// names, argument lists, bitmaps in streams and planes.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "base/MessageBoxDlg.h"
#include "base/SystemDescription.h"
#include "plat/message_box.h"
#include "plat/shell.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "windows/system/BitmapStreams.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/ShellServices.h"
#include "windows/system/SystemBoxes.h"
#include "windows/system/WindowUtilities.h"

namespace {

// The shell helpers are checked at their outer edge: message boxes, shell requests and folder
// dialogs go to handlers the tests install, so the request itself can be compared and the answer
// chosen. The box tests share a fixture that records what was asked and returns a preset button.
// Handlers, cursor state, the ToolChanged flag and the view name counter are process-wide, so the
// tests that touch them reset or restore them. Tests that use bitmaps, cursors or boxes call
// EnsureApplication first.
class SeenBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    // The lambda reads answer when a box is raised, so a test can change the reply between two
    // calls without installing a new answerer.
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      seen.push_back(r);
      return answer;
    });
  }
  // The installed answerer holds this fixture's address; left in place, a box raised by a later
  // test would write into a destroyed object.
  void TearDown() override { plat::SetMessageBoxAnswerer({}); }
  std::vector<plat::MessageBoxRequest> seen;
  int answer = plat::IDYES;
};

// The fixture replies IDYES to whatever is asked, yet only the question kind may return true. Kind
// 7 is none of the known kinds: it falls back to an OK box with the exclamation icon, and its
// caption replaces the one the caller passed.
TEST_F(SeenBoxes, AlertKinds) {
  using namespace plat;
  const struct {
    int kind;
    std::uint32_t buttons, icon;
    const char* caption;
    bool result;
  } cases[] = {
      {kAlertWarning, MB_OK, MB_ICONEXCLAMATION, "Cap", false},
      {kAlertQuestion, MB_YESNO, MB_ICONQUESTION, "Cap", true},
      {kAlertError, MB_OK, MB_ICONEXCLAMATION, "Cap", false},
      {kAlertInformation, MB_OK, MB_ICONINFORMATION, "Cap", false},
      {7, MB_OK, MB_ICONEXCLAMATION, "Unknown Alert Option", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    seen.clear();
    EXPECT_EQ(Alert(c.kind, "Text", "Cap"), c.result);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Text");
    EXPECT_EQ(seen[0].caption, c.caption);
    // Buttons, icon and the topmost and modal bits share one flags word, so each group is masked
    // out before it is compared.
    EXPECT_EQ(seen[0].flags & MB_TYPEMASK, c.buttons);
    EXPECT_EQ(seen[0].flags & MB_ICONMASK, c.icon);
    EXPECT_TRUE(seen[0].flags & MB_TOPMOST);
    EXPECT_TRUE(seen[0].flags & MB_TASKMODAL);
  }
}

TEST_F(SeenBoxes, TheLastErrorIsToldInEnglishWhateverTheLocale) {
  struct Case {
    int code;
    const char* text;
  } cases[] = {{ENOENT, "No such file or directory"}, {EACCES, "Permission denied"}, {0, "No error"},
               {987654, "Unknown error 987654"}};
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // The pointer setlocale returns may be invalidated by the next setlocale call, so the name is
  // copied before the loop changes the locale.
  const std::string saved = previous ? previous : "C";
  for (const char* locale : {"C", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    std::setlocale(LC_ALL, locale);  // a locale that is not installed leaves "C"
    for (const Case& c : cases) EXPECT_EQ(SystemErrorText(c.code), c.text) << locale;
  }
  std::setlocale(LC_ALL, saved.c_str());
  // The box text comes from errno, which must therefore be set right before the call; the argument
  // becomes only the caption.
  errno = EACCES;
  seen.clear();
  EXPECT_TRUE(ShowLastErrorBox("BitBlt"));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "Permission denied");
  EXPECT_EQ(seen[0].caption, "BitBlt");
  EXPECT_EQ(seen[0].flags & plat::MB_TYPEMASK, plat::MB_OK);
}

// The three answers map to 1, 2 and 4, not to consecutive numbers. A box that returns 0, which is
// no button at all, counts as a cancel and also gives 4.
TEST_F(SeenBoxes, QuestionAnswers) {
  const struct {
    int box, result;
  } cases[] = {{plat::IDYES, 1}, {plat::IDNO, 2}, {plat::IDCANCEL, 4}, {0, 4}};
  for (const auto& c : cases) {
    answer = c.box;
    EXPECT_EQ(AskYesNoCancel("Print?"), c.result);
  }
  answer = plat::IDOK;
  EXPECT_TRUE(AskOkCancel());
  answer = plat::IDCANCEL;
  EXPECT_FALSE(AskDeleteUsedLayer());
  // A null text is accepted, and the result is true although the preset answer is still IDCANCEL.
  EXPECT_TRUE(ShowErrorBox(nullptr));
  EXPECT_EQ(seen.back().flags & plat::MB_ICONMASK, plat::MB_ICONSTOP);
}

// The second argument limits the decimals, and trailing zeros go only behind the point: 12.5 with
// 4 decimals stays 12.5, while 100 keeps its zeros. -0.125 is exact in binary, so two decimals is
// a tie, which goes to the even digit, -0.12. 1e20 lies beyond a 64-bit integer, so the text
// cannot be made by way of one.
TEST(DialogItems, RealNumbersAreCompactAndDoubles) {
  EXPECT_EQ(CompactRealText(12.5, 4), "12.5");
  EXPECT_EQ(CompactRealText(100.0, 3), "100");
  EXPECT_EQ(CompactRealText(-0.125, 2), "-0.12");
  EXPECT_EQ(CompactRealText(1e20, 4), "100000000000000000000");
}

TEST(WindowPlacement, CentredAndKeptOnTheScreen) {
  // The frame is 800 wide from 100 and the window 200, so x is 100 + (800 - 200) / 2 = 400.
  EXPECT_EQ(CenteredPosition({100, 100, 900, 700}, {0, 0, 200, 100}, 1280, 1024).x, 400);
  // Plain centring would give x = 100 + (800 - 2000) / 2 = -500 and y = -350; both are pulled to 0
  // so the top left corner stays reachable.
  const plat::Point big = CenteredPosition({100, 100, 900, 700}, {0, 0, 2000, 1500}, 1280, 1024);
  EXPECT_EQ(big.x, 0);
  EXPECT_EQ(big.y, 0);
}

// The counter lives outside the test, hence the reset. A null predicate means no name is taken.
// Numbers that are skipped are used up: after 3 and 4 are refused the answer is 5, and the next
// call goes on with 6.
TEST(UserViews, NamesSkipThoseTaken) {
  ResetUserViewCounter();
  EXPECT_EQ(NextUserViewName(nullptr), "UserView1");
  EXPECT_EQ(NextUserViewName(nullptr), "UserView2");
  const auto taken = [](const std::string& n) { return n == "UserView3" || n == "UserView4"; };
  EXPECT_EQ(NextUserViewName(taken), "UserView5");
  EXPECT_EQ(NextUserViewName(taken), "UserView6");
}

// Quotes group words and are dropped, a quoted empty string still yields an argument, and
// characters such as ; and $( ) pass through as plain text.
TEST(ShellHandOffs, ArgumentsAreSplitWithoutAShell) {
  EXPECT_EQ(SplitArguments(R"(-a "two words" ;rm$(x) "")"),
            (std::vector<std::string>{"-a", "two words", ";rm$(x)", ""}));
  std::vector<plat::ShellRequest> seen;
  plat::SetShellRequestHandler([&](const plat::ShellRequest& r) {
    seen.push_back(r);
    return true;
  });
  // An empty address is refused before the handler is reached, which is why only three requests
  // are counted below.
  EXPECT_FALSE(OpenWithBrowser(""));
  EXPECT_TRUE(OpenWithBrowser("http://example.org/a b"));
  EXPECT_TRUE(ShellOpenWithParams("/bin/tool", "x \"y z\""));
  // A restart runs this very program file, without arguments.
  EXPECT_TRUE(RestartProgram());
  // The handler refers to the local vector, so it is removed before the first ASSERT that could
  // leave the test early.
  plat::SetShellRequestHandler(nullptr);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].program, GetProgramPath());
  EXPECT_TRUE(seen[2].args.empty());
  // The address is handed over as one argument and is not split at its blank, unlike the parameter
  // string of ShellOpenWithParams.
  EXPECT_EQ(seen[0].args, std::vector<std::string>{"http://example.org/a b"});
  EXPECT_EQ(seen[1].program, "/bin/tool");
  EXPECT_EQ(seen[1].args, (std::vector<std::string>{"x", "y z"}));
}

// Asking returns the flag as it stands, but only the value 2 is cleared by being read; 1 is
// reported and stays set for the next reader.
TEST(ShellFlags, AnAbortIsReadOnceAToolChangeStays) {
  struct Case {
    std::uint8_t before, answer, after;
  } const cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 0}};
  const std::uint8_t kept = ToolChanged;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    ToolChanged = c.before;
    EXPECT_EQ(AbortRequested(), c.answer);
    EXPECT_EQ(ToolChanged, c.after);
  }
  ToolChanged = kept;
}

TEST(BitmapStreams, StreamAndPlanesRoundTrip) {
  ASSERT_TRUE(plat::test::EnsureApplication());
  const plat::Bitmap b = plat::CreateBitmap(9, 4);
  const plat::Dc dc = plat::CreateMemoryDc(b);
  plat::FillRect(dc, {2, 1, 7, 3}, {plat::FillKind::Solid, plat::Rgb(10, 20, 30), 0});
  plat::DeleteDc(dc);
  std::FILE* f = std::tmpfile();
  // Four bytes in front of the bitmap show that writing and reading start at the stream's current
  // position, not at the start of the file.
  std::fputs("head", f);
  ASSERT_TRUE(WriteBitmapToStream(f, b));
  // Besides going back to the bitmap, the seek is required by the C library between writing and
  // reading the same stream.
  std::fseek(f, 4, SEEK_SET);
  plat::Bitmap back = 0;
  ASSERT_TRUE(ReadBitmapFromStream(f, &back));
  std::fclose(f);
  ColorPlane planes[3];
  ASSERT_TRUE(BitmapToRGBPlanes(back, planes, true));
  EXPECT_GE(planes[0].length, 0);
  plat::Bitmap rebuilt = 0;
  ASSERT_TRUE(CreateBitmapFromRGBPlanes(planes, 9, 4, &rebuilt, true));
  // The comparison covers the filled rectangle and the background around it; the mask leaves out
  // the top byte, which is not colour.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 9; ++x)
      EXPECT_EQ(plat::BitmapPixels(rebuilt).Pixel(x, y) & 0xFFFFFF, plat::BitmapPixels(b).Pixel(x, y) & 0xFFFFFF);
  // With the last argument false the planes are not carried over. Pixel (4, 2) lies inside the
  // filled rectangle, so it would read as Rgb(10, 20, 30) if they were.
  plat::Bitmap black = 0;
  ASSERT_TRUE(CreateBitmapFromRGBPlanes(planes, 9, 4, &black, false));
  EXPECT_EQ(plat::BitmapPixels(black).Pixel(4, 2) & 0xFFFFFF, 0u);
  for (plat::Bitmap x : {b, back, rebuilt, black}) plat::DeleteBitmap(x);
}

}  // namespace

#include "windows/system/CursorTable.h"

namespace {

// While CursorInClient is 0, a selection reports success but changes neither the shape shown nor
// the remembered one, which stays -1. The same call with the flag at 1 shows the sizing cursor.
TEST(CursorTableTest, SelectionsNeedThePointerInAClientArea) {
  ASSERT_TRUE(plat::test::EnsureApplication());
  SetCursorShape(-1);
  SetCursorShape(-3);  // nothing remembered yet: the arrow
  EXPECT_EQ(plat::CursorShapeNow(), plat::CursorShape::Arrow);
  CursorInClient = 0;
  EXPECT_EQ(SetCursorShape(117), 1);
  EXPECT_EQ(plat::CursorShapeNow(), plat::CursorShape::Arrow);
  EXPECT_EQ(RememberedCursor(), -1);
  CursorInClient = 1;
  SetCursorShape(117);
  EXPECT_EQ(plat::CursorShapeNow(), plat::CursorShape::SizeNWSE);
  SetCursorShape(0);
  SetCursorShape(-3);
  EXPECT_EQ(plat::CursorShapeNow(), plat::CursorShape::Arrow);
  // Numbers outside the table on either side, 130 and -4, are refused with 0.
  EXPECT_EQ(SetCursorShape(130), 0);
  EXPECT_EQ(SetCursorShape(-4), 0);
  SetCursorShape(-2);
  CursorInClient = 0;
}

}  // namespace

#include "base/FileSpec.h"
#include "files/stream/ModelFile.h"
#include "testing/test_env.h"
#include "windows/system/SpecStreams.h"

// A spec that cannot be opened, null or missing, returns false, and the missing one keeps a null
// stream. After a successful open the stream belongs to the caller, who closes it with
// ModelFileClose.
TEST(SpecStreams, RecordsOpenTheirFileAndBitmapsCopy) {
  ASSERT_TRUE(plat::test::EnsureApplication());
  EXPECT_FALSE(OpenSpecForReading(nullptr));
  FileSpec missing("/nonexistent-folder/", "absent.zol");
  EXPECT_FALSE(OpenSpecForReading(&missing));
  EXPECT_EQ(missing.stream, nullptr);

  const std::string path = zoltest::MakeTempFolder("spec") + "model.zol";
  double version = 0;
  ModelStream* written = ModelFileOpen(kModelStreamBinary, 21, path.c_str(), &version, 0);
  ASSERT_NE(written, nullptr);
  ModelWriteShort(written, kModelStreamBinary, 1234);
  ModelFileClose(written, kModelStreamBinary);
  FileSpec present(path.c_str());
  ASSERT_TRUE(OpenSpecForReading(&present));
  ASSERT_NE(present.stream, nullptr);
  // The first value read is the first one written after ModelFileOpen, so opening the spec leaves
  // the stream at the start of the content.
  EXPECT_EQ(ModelReadShort(present.stream, kModelStreamBinary), 1234);
  ModelFileClose(present.stream, kModelStreamBinary);
  std::remove(path.c_str());

  // Both start at a value other than 0, so the zeros checked below must have been written by the
  // call.
  short volume = -255;
  long folder = -255;
  EXPECT_TRUE(ClearSpecLocation(&volume, &folder));
  EXPECT_EQ(volume, 0);
  EXPECT_EQ(folder, 0);

  const plat::Bitmap big = plat::CreateBitmap(20, 10);
  const plat::Bitmap part = CopyBitmapRect(big, 5, 4);
  int w = 0, h = 0;
  ASSERT_TRUE(plat::GetBitmapSize(part, &w, &h));
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 4);
  // A zero width or a null bitmap gives the handle 0, so there is nothing to delete for these two
  // calls.
  EXPECT_EQ(CopyBitmapRect(big, 0, 4), 0);
  EXPECT_EQ(CopyBitmapRect(0, 5, 4), 0);
  plat::DeleteBitmap(part);
  plat::DeleteBitmap(big);
}

// A path of 1100 characters is answered with an empty string, the same as a cancelled dialog,
// rather than cut short to a folder the user did not choose.
TEST(ShellHandOffs, FolderBrowserAnswersTheChosenFolder) {
  struct Case {
    std::string chosen;
    std::string answer;
  };
  const Case cases[] = {{"/home/user/models", "/home/user/models"}, {"", ""}, {std::string(1100, 'a'), ""}};
  for (const Case& c : cases) {
    // The lambda refers to this round's case, so it is replaced in each round and removed after
    // the loop.
    plat::SetFolderDialogAnswerer([&](plat::Wnd) { return c.chosen; });
    EXPECT_EQ(::BrowseForFolder(0), c.answer);
  }
  plat::SetFolderDialogAnswerer(nullptr);
}
