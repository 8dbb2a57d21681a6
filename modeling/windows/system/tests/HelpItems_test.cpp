// The help file's items as the desktop sees them: what is opened or started,
// with which arguments, and what is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/HelpMenuFile.h"
#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "base/ShellOpen.h"
#include "base/tests/folder_fixture.h"
#include "plat/shell.h"
#include "preferences/PrefsMgr.h"
#include "windows/system/HelpItems.h"
#include "windows/system/ShellServices.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

// One section for each help item. Key names vary in case on purpose, as in Type and type.
// WinTypeExe names two kinds, and the test expects winType to win over Type. Mail has str1 and
// str3 but no str2, to show that the numbered lines end at the first gap.
constexpr const char* kHelpIni = R"([MenuText]
Www=Web
[Www]
Type=www
www=https://example.org/a?b=c&d
[Url]
type=URL
url=https://example.org/%CURRENT%/x/%CURRENT%
[EmptyWww]
Type=www
www=
[NotWeb]
Type=www
www=file:///etc/passwd
[WinTypeExe]
winType=exe
Type=chm
exe=tool.sh
cmdline=-a "b c" d;rm
[Chm]
Type=chm
chm=guide.html
[ChmMissing]
Type=chm
chm=none.html
[FileParent]
Type=file
file=..\Manual.pdf
[FileHere]
Type=file
file=\doc.pdf
[FileGone]
Type=file
file=gone.html
[FileOut]
Type=file
file=..\..\secret.txt
[FileAbsolute]
Type=file
file=/etc/passwd
[ExeOut]
Type=exe
exe=..\bin\duzevuru
[ExeAbsolute]
Type=exe
exe=/bin/sh
[NoKind]
www=https://example.org/
[Unknown]
Type=video
[Mail]
Type=item
EMailAddress=support@example.org
TicketSubject=Help me?
str1=Line one & more
str3=never
)";

// Gives each test a help folder with real files and records what would reach the desktop in seen
// and what would be shown to the user in boxes. Nothing is really opened, and no box waits for an
// answer.
class HelpItemsTest : public FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    help_ = Installed() + "Help/";
    ASSERT_TRUE(zoltest::WriteFile(help_ + "help.ini", kHelpIni));
    ASSERT_TRUE(zoltest::WriteFile(help_ + "guide.html", "<html></html>"));
    ASSERT_TRUE(zoltest::WriteFile(help_ + "doc.pdf", "d"));
    ASSERT_TRUE(zoltest::WriteFile(Installed() + "Manual.pdf", "m"));
    ASSERT_TRUE(zoltest::WriteFile(root_ + "secret.txt", "s"));
    // The previous service is kept so that TearDown can put it back. With DesktopOpen in place,
    // opening a document or address arrives at the request handler set next, like starting a
    // program.
    previousOpen_ = SetShellOpenService(DesktopOpen);
    plat::SetShellRequestHandler([this](const plat::ShellRequest& r) {
      seen.push_back(r);
      return true;
    });
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return 1;
    });
  }
  void TearDown() override {
    // The handlers hold a pointer to this fixture, so they are removed before it is destroyed.
    plat::SetShellRequestHandler(nullptr);
    SetShellOpenService(previousOpen_);
    SetMessageBoxDlgAnswerer({});
    FolderFixture::TearDown();
  }
  // Works on the text of the path alone, without touching the disk: Help/../Manual.pdf becomes
  // Manual.pdf, so paths compare equal however they were joined.
  static std::string Normal(const std::string& path) { return fs::path(path).lexically_normal().string(); }

  std::string help_;
  std::vector<plat::ShellRequest> seen;
  std::vector<std::string> boxes;
  ShellOpenFn previousOpen_ = nullptr;
};

// The arguments of WinTypeExe are split at blanks outside quotes, and the semicolon stays an
// ordinary character: -a "b c" d;rm arrives as three arguments.
TEST_F(HelpItemsTest, EachKindOpensOrStartsOnlyWhatIsInside) {
  const std::string help = Normal(help_), installed = Normal(Installed());
  const struct {
    const char* section;
    bool result;
    std::string program;  // empty: a desktop open
    std::vector<std::string> args;
  } cases[] = {
      {"Www", true, "", {"https://example.org/a?b=c&d"}},
      {"Url", true, "", {"https://example.org/glv8_2_863/x/glv8_2_863"}},
      {"WinTypeExe", true, help + "tool.sh", {"-a", "b c", "d;rm"}},
      {"Chm", true, "", {help + "guide.html"}},
      {"FileParent", true, "", {installed + "Manual.pdf"}},
      {"FileHere", true, "", {help + "doc.pdf"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    seen.clear();
    EXPECT_EQ(ExecuteHelpItem(c.section), c.result);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].program.empty() ? "" : Normal(seen[0].program), c.program);
    std::vector<std::string> args = seen[0].args;
    // Only file paths are normalised. A web address would lose one of the two slashes after its
    // scheme.
    if (c.program.empty())
      for (std::string& a : args)
        if (a.front() == '/') a = Normal(a);
    EXPECT_EQ(args, c.args);
  }
}

TEST_F(HelpItemsTest, RefusedAndUnusableItemsDoNothing) {
  // FileGone is not in this list; the next test covers it, because there a box is expected.
  for (const char* section : {"EmptyWww", "NotWeb", "ChmMissing", "FileOut", "FileAbsolute", "ExeOut",
                              "ExeAbsolute", "NoKind", "Unknown", "NoSuchSection", ""}) {
    SCOPED_TRACE(section);
    seen.clear();
    EXPECT_FALSE(ExecuteHelpItem(section));
    EXPECT_TRUE(seen.empty());
  }
  EXPECT_TRUE(boxes.empty());
}

// A chosen help document that cannot be shown is explained in a box, naming
// the file and why: nothing on the desktop opens it, or it is not there.
TEST_F(HelpItemsTest, AHelpFileThatCannotBeShownIsExplained) {
  // The program's English texts, read from the installed folder.
  fs::copy(std::string(ZOL_STAGE_DIR) + "/Strings", Installed() + "Strings", fs::copy_options::recursive);
  ASSERT_EQ(LoadStringTable(), 1);
  // Frees the string table when the test ends, also when a failed ASSERT leaves it early, so later
  // tests do not run with these texts loaded.
  struct Unload {
    ~Unload() { FreeStringTable(); }
  } unload;
  // Takes the place of the handler from SetUp. The request is still recorded, but the answer false
  // stands for a desktop that could not open the file.
  plat::SetShellRequestHandler([this](const plat::ShellRequest& r) {
    seen.push_back(r);
    return false;  // the desktop has no program for it
  });
  EXPECT_FALSE(ExecuteHelpItem("FileHere"));
  ASSERT_EQ(seen.size(), 1u) << "the desktop was asked";
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("No program"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("doc.pdf"), std::string::npos) << boxes[0];

  boxes.clear();
  seen.clear();
  EXPECT_FALSE(ExecuteHelpItem("FileGone"));
  EXPECT_TRUE(seen.empty()) << "a missing file is not handed on";
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("missing"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("gone.html"), std::string::npos) << boxes[0];
}

TEST_F(HelpItemsTest, SupportMailIsEncodedAndWarnsWithoutUserInfo) {
  EXPECT_TRUE(ExecuteHelpItem("Mail"));
  ASSERT_EQ(seen.size(), 1u);
  const std::string text = seen[0].args.at(0);
  // Searching backwards from position 0 can match only at the start, so this checks the beginning
  // of the address. Encoding turns ? into %3F, & into %26 and a line break into %0A.
  EXPECT_EQ(text.rfind("mailto:support@example.org?subject=Help%20me%3F&body=Line%20one%20%26%20more%0A-----", 0), 0u)
      << text;
  EXPECT_EQ(text.find("never"), std::string::npos);
  EXPECT_NE(text.find("Product%3A%20Pelmor%20Glance%0AVersion%3A%208.2.863%0A"), std::string::npos) << text;
  EXPECT_EQ(boxes.size(), 1u);

  // With both user texts there is no notice, and they travel encoded.
  PrefsMgr prefs;
  prefs.userName = "A&B";
  prefs.company = "C?subject=x";
  seen.clear();
  boxes.clear();
  EXPECT_TRUE(ExecuteHelpItem("Mail"));
  EXPECT_TRUE(boxes.empty());
  ASSERT_EQ(seen.size(), 1u);
  // Left as they are, the & and = in these texts could end the body and start another field of the
  // mail address.
  EXPECT_NE(seen[0].args.at(0).find("Name%3A%20A%26B%0ACompany%3A%20C%3Fsubject%3Dx%0A"), std::string::npos);
}

// In "xx" each x is replaced once, giving xxxx; searching the inserted text again would never end.
// An empty pattern leaves the text as it is.
TEST(HelpText, ReplaceAllDoesNotSearchItsReplacement) {
  const struct {
    const char *text, *pattern, *replacement, *result;
  } cases[] = {
      {"a%X%b%X%", "%X%", "1", "a1b1"},
      {"xx", "x", "xx", "xxxx"},
      {"abc", "", "z", "abc"},
      {"", "a", "b", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplaceAll(c.text, c.pattern, c.replacement), c.result) << c.text;
  // The same tag takes the place of %CURRENT% in the Url item above.
  EXPECT_EQ(HelpVersionTag(), "glv8_2_863");
}

// The scheme is compared without regard to case, and "http:" alone, with nothing after it, does
// not count as an address.
TEST(HelpText, OnlyWebAddressesGoToTheBrowser) {
  const struct {
    const char* text;
    bool web;
  } cases[] = {{"http://a.org/", true},  {"HTTPS://a.org/x?y", true}, {"file:///etc/passwd", false},
               {"mailto:a@b.c", false},  {"javascript:alert(1)", false}, {"/usr/bin/x", false},
               {"", false},              {"http:", false}};
  for (const auto& c : cases) EXPECT_EQ(IsWebAddress(c.text), c.web) << c.text;
}

}  // namespace
