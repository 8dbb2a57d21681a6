// The Help menu as the help menu file and the tutorial files build it: its
// entries by position with their command ids, the Tutorials sub-menu, and
// the bar shown while no document is open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/FolderList.h"
#include "base/HelpMenuFile.h"
#include "base/IString.h"
#include "base/LanguageText.h"
#include "base/tests/folder_fixture.h"
#include "plat/shell.h"
#include "plat/test.h"
#include "ui/commands/FileMenu.h"
#include "ui/commands/HelpMenu.h"
#include "ui/commands/HelpMenuRouter.h"
#include "ui/commands/TutorialsRouter.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuBar.h"
#include "ui/zolMenuItem.h"

namespace {

// Each entry as "text@id" ("-" for a separator, "<title>@base" for a
// sub-menu).
std::vector<std::string> Entries(const zolMenu* menu) {
  std::vector<std::string> out;
  for (int i = 1; menu && i <= menu->GetItemCount(); ++i) {
    const zolMenuItem* item = menu->GetItem(i);
    if (const zolMenu* sub = menu->GetSubMenu(i))
      out.push_back("<" + std::string(sub->GetTitle()) + ">@" + std::to_string(sub->GetCommandBase()));
    else if (!item || std::string(item->GetText()) == "-")
      out.push_back("-");
    else
      out.push_back(std::string(item->GetText()) + "@" + std::to_string(item->GetCommandId()));
  }
  return out;
}

// A menu text as the menu builders take it from the language file.
std::string Shown(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

std::string At(short menuId, short item) { return "@" + std::to_string(menuId * 256 + item); }

class HelpMenuTest : public FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    ASSERT_TRUE(plat::test::EnsureApplication());
    FILE_ForgetFolderLists();
    about_ = Shown(1837);
  }
  // A new installed tree: an INI file once read stays cached under its path.
  void FreshInstall() {
    FolderFixture::TearDown();
    FolderFixture::SetUp();
    FILE_ForgetFolderLists();
  }
  void TearDown() override {
    FILE_ForgetFolderLists();
    FolderFixture::TearDown();
  }
  void WriteHelp(const std::string& text) { ASSERT_TRUE(zoltest::WriteFile(Installed() + "Help/help.ini", text)); }
  void WriteTutorial(const std::string& name, const std::string& text) {
    ASSERT_TRUE(zoltest::WriteFile(Installed() + "Tutorials/" + name, text));
  }
  std::vector<std::string> Built() {
    FILE_ForgetFolderLists();
    zolMenu* menu = BuildHelpMenu();
    std::vector<std::string> out = Entries(menu);
    delete menu;
    return out;
  }
  std::string about_;
};

TEST_F(HelpMenuTest, EntriesSeparatorsAndTutorialsInFileOrder) {
  WriteHelp(
      "[MenuText]\nA=Alpha\nSEPARATOR1=\nTutorials=t\nB=Beta\nseparator=lower\nSEPARATOR2=\nC=Gamma\n"
      "[Tutorials]\nType=Menu\n");
  WriteTutorial("x.ini", "");
  WriteTutorial("x.pdf", "");
  const std::vector<std::string> expected = {"Alpha" + At(142, 1),
                                             "-",
                                             "<" + Shown(5808) + ">@" + std::to_string(209 * 256),
                                             "Beta" + At(142, 2),
                                             "lower" + At(142, 3),
                                             "-",
                                             "Gamma" + At(142, 4),
                                             "-",
                                             about_ + At(142, 128)};
  EXPECT_EQ(Built(), expected);
}

TEST_F(HelpMenuTest, DamagedFilesBuildWhatIsValid) {
  const std::string longText(300, 'w');
  std::string many = "[MenuText]\n";
  for (int i = 1; i <= 130; ++i) many += "E" + std::to_string(i) + "=e" + std::to_string(i) + "\n";
  struct Case {
    const char* why;
    std::string file;  // empty: no file
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"no file", "", {"-", about_ + At(142, 128)}},
      {"no MenuText section", "[Other]\nA=1\n", {"-", about_ + At(142, 128)}},
      {"a long text shows 127 characters", "[MenuText]\nL=" + longText + "\n",
       {std::string(127, 'w') + At(142, 1), "-", about_ + At(142, 128)}},
      {"Tutorials without tutorial files adds nothing", "[MenuText]\nTutorials=\nA=a\n",
       {"a" + At(142, 1), "-", about_ + At(142, 128)}},
      {"another MENU entry takes no number", "[MenuText]\nM=m\nA=a\n[M]\nType=SubMenu\n",
       {"a" + At(142, 1), "-", about_ + At(142, 128)}},
      {"texts switched off", "[MenuText]\nUseThese=FALSE\nA=a\n", {At(142, 1), "-", about_ + At(142, 128)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    FreshInstall();
    if (!c.file.empty()) WriteHelp(c.file);
    EXPECT_EQ(Built(), c.expected);
  }
  // Past 127 entries the rest is left out: About keeps its number alone.
  FreshInstall();
  WriteHelp(many);
  const std::vector<std::string> built = Built();
  ASSERT_EQ(built.size(), 129u);
  EXPECT_EQ(built[126], "e127" + At(142, 127));
  EXPECT_EQ(built.back(), about_ + At(142, 128));
}

// Whatever the file holds, the item shown with a text runs the entry of that
// text: the builder and the router number the entries by one rule.
TEST_F(HelpMenuTest, EveryItemRunsTheEntryItShows) {
  WriteHelp(
      "[MenuText]\nFirst=First\nTutorials=t\nSEPARATOR1=\nsub=sub\nseparator=Lower\nSecond=Second\n"
      "[First]\nType=www\nwww=https://example.org/First\n"
      "[sub]\nType=MyMenu\n"
      "[Lower]\nType=www\nwww=https://example.org/Lower\n"
      "[separator]\nType=www\nwww=https://example.org/Lower\n"
      "[Second]\nType=www\nwww=https://example.org/Second\n");
  std::vector<std::string> opened;
  plat::SetShellRequestHandler([&](const plat::ShellRequest& r) {
    opened.push_back(r.args.empty() ? "" : r.args.front());
    return true;
  });
  SetAboutBoxStandIn([] {});
  FILE_ForgetFolderLists();
  zolMenu* menu = BuildHelpMenu();
  int checked = 0;
  for (int i = 1; i <= menu->GetItemCount(); ++i) {
    const zolMenuItem* item = menu->GetItem(i);
    const short number = item ? static_cast<short>(item->GetCommandId() - kHelpMenuId * 256) : 0;
    if (!item || number <= 0 || number >= kHelpAboutItem) continue;
    SCOPED_TRACE(item->GetText());
    opened.clear();
    DoHelpMenu(number);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), std::string("https://example.org/") + item->GetText());
    ++checked;
  }
  EXPECT_EQ(checked, 3);
  delete menu;
  SetAboutBoxStandIn(nullptr);
  plat::SetShellRequestHandler(nullptr);
}

TEST_F(HelpMenuTest, TutorialsAreSortedOfferTheirMaterialsAndStopAtForty) {
  WriteTutorial("b.ini", "[Settings]\ntitle=Bee\n[Video]\nfile=b.mp4\n");
  WriteTutorial("b.mp4", "");
  WriteTutorial("A.ini", "");
  WriteTutorial("A.pdf", "");
  WriteTutorial("A.pn", "");
  WriteTutorial("c.ini", "[Step-by-step]\ntype=url\nurl=https://example.org\n[Model]\nfile=../outside.pn\n");
  FILE_ForgetFolderLists();
  zolMenu* menu = BuildTutorialsMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Entries(menu), (std::vector<std::string>{"<A>@" + std::to_string(210 * 256),
                                                     "<Bee>@" + std::to_string(211 * 256),
                                                     "<c>@" + std::to_string(212 * 256), "-",
                                                     LanguageText(6033) + At(251, 0)}));
  EXPECT_FALSE(menu->GetItem(menu->GetItemCount())->IsEnabled()) << "no web address to open";
  EXPECT_EQ(Entries(menu->GetSubMenu(1)),
            (std::vector<std::string>{LanguageText(5809) + At(210, 0), LanguageText(5811) + At(210, 2)}));
  EXPECT_EQ(Entries(menu->GetSubMenu(2)), (std::vector<std::string>{LanguageText(5810) + At(211, 1)}));
  EXPECT_EQ(Entries(menu->GetSubMenu(3)), (std::vector<std::string>{LanguageText(5809) + At(212, 0)}))
      << "a material of another type is listed; a model outside the folder is not";
  delete menu;

  for (int i = 0; i < 45; ++i) WriteTutorial("t" + std::to_string(100 + i) + ".ini", "");
  FILE_ForgetFolderLists();
  menu = BuildTutorialsMenu();
  ASSERT_NE(menu, nullptr);
  const std::vector<std::string> all = Entries(menu);
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kMaxTutorials + 2));
  EXPECT_EQ(all[kMaxTutorials - 1].substr(all[kMaxTutorials - 1].find('@')), "@" + std::to_string(249 * 256));
  delete menu;
}

TEST_F(HelpMenuTest, NoDocumentBarHoldsFileAndItsOwnHelp) {
  WriteHelp("[MenuText]\nA=Alpha\n");
  zolMenuBar bar(2);
  BuildNoDocumentMenuBar(&bar);
  const zolMenu* root = bar.GetMenu();
  ASSERT_EQ(root->GetItemCount(), 2);
  const zolMenu* file = root->GetSubMenu(1);
  const zolMenu* help = root->GetSubMenu(2);
  ASSERT_TRUE(file && help);
  EXPECT_EQ(file->GetCommandBase(), kFileMenuId * 256);
  EXPECT_EQ(help->GetCommandBase(), kHelpMenuId * 256);
  const std::vector<std::string> entries = Entries(file);
  ASSERT_EQ(entries.size(), 8u);
  EXPECT_EQ(entries[0].substr(entries[0].find('@')), At(129, 1));
  EXPECT_EQ(entries[1].substr(entries[1].find('@')), At(129, 2));
  EXPECT_EQ(entries[3].substr(entries[3].find('@')), At(129, 101));
  EXPECT_EQ(entries[5].substr(entries[5].find('@')), At(129, 22));
  EXPECT_EQ(entries[7], "<" + Shown(6032) + ">@" + std::to_string(250 * 256)) << "Samples comes last, after a separator";
  EXPECT_EQ(Entries(help).front(), "Alpha" + At(142, 1));
}

}  // namespace

namespace {

TEST(SamplesMenuNames, OnlyModelFilesInAnyCaseAreListed) {
  const struct {
    const char* name;
    bool listed;
  } cases[] = {{"bracket.pn", true}, {"Gear.TV", true}, {"old.Ul", true}, {"readme.txt", false},
               {"pn", false},        {"x.pnx", false},  {".pn", true}};
  for (const auto& c : cases) EXPECT_EQ(IsNativeModelName(c.name), c.listed) << c.name;
  EXPECT_EQ(MenuItemTextOf("Nuts & Bolts.pn"), "Nuts && Bolts.pn");
}

}  // namespace
