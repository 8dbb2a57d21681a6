// Help menu choices: item numbers skip separators and sub-menus exactly as
// the menu file is classified, and About answers only the number no entry has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tests/folder_fixture.h"
#include "plat/shell.h"
#include "ui/commands/HelpMenuRouter.h"

namespace {

int gAboutShown = 0;
void CountAbout() { ++gAboutShown; }

class HelpMenuRouterTest : public FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    gAboutShown = 0;
    SetAboutBoxStandIn(CountAbout);
    plat::SetShellRequestHandler([this](const plat::ShellRequest& r) {
      opened.push_back(r.args.empty() ? "" : r.args.front());
      return true;
    });
  }
  void TearDown() override {
    plat::SetShellRequestHandler(nullptr);
    SetAboutBoxStandIn(nullptr);
    FolderFixture::TearDown();
  }
  void WriteHelp(const std::string& text) { ASSERT_TRUE(zoltest::WriteFile(Installed() + "Help/help.ini", text)); }
  std::vector<std::string> opened;
};

std::string WebSection(const std::string& name) {
  return "[" + name + "]\nType=www\nwww=https://example.org/" + name + "\n";
}

TEST_F(HelpMenuRouterTest, ItemsSkipSeparatorsAndSubMenus) {
  WriteHelp("[MenuText]\nFirst=1\nSEPARATOR1=\nMore=m\nTutorials=t\nSecond=2\n" + WebSection("First") +
            "[More]\nType=subMENU\n" + WebSection("Second"));
  const struct {
    short item;
    const char* opened;  // empty: nothing
    int about;
  } cases[] = {{1, "https://example.org/First", 0}, {2, "https://example.org/Second", 0}, {3, "", 0},
               {0, "", 0},
               {128, "", 1},
               {127, "", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    opened.clear();
    gAboutShown = 0;
    DoHelpMenu(c.item);
    EXPECT_EQ(opened.empty() ? "" : opened.front(), c.opened);
    EXPECT_EQ(gAboutShown, c.about);
  }
}

TEST_F(HelpMenuRouterTest, AboutStaysAboutWhenTheFileHasMoreEntriesThanNumbers) {
  std::string text = "[MenuText]\n", sections;
  for (int i = 1; i <= 129; ++i) {
    text += "E" + std::to_string(i) + "=x\n";
    sections += WebSection("E" + std::to_string(i));
  }
  WriteHelp(text + sections);
  DoHelpMenu(128);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(gAboutShown, 1);
  DoHelpMenu(127);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened.front(), "https://example.org/E127");
}

TEST_F(HelpMenuRouterTest, MissingFileLeavesOnlyAbout) {
  DoHelpMenu(1);
  DoHelpMenu(128);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(gAboutShown, 1);
}

}  // namespace
