// The help menu file: which keys get item numbers, and which paths its
// entries may name inside an installed tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/HelpMenuFile.h"
#include "base/IniFile.h"
#include "base/tests/folder_fixture.h"

namespace {

namespace fs = std::filesystem;

class HelpMenuFileTest : public FolderFixture {
 protected:
  std::string Help() const { return Installed() + "Help/"; }
  void WriteHelp(const std::string& text) { ASSERT_TRUE(zoltest::WriteFile(Help() + "help.ini", text)); }
  static std::string Normal(const std::string& path) { return fs::path(path).lexically_normal().string(); }
};

TEST_F(HelpMenuFileTest, SeparatorsSubMenusAndSwitchTakeNoNumber) {
  WriteHelp(
      "[MenuText]\nA=First\nSEPARATOR1=\nTutorials=\nB=Second\nM=More\nseparator=lower\nUseThese=TRUE\nC=Third\n"
      "[Tutorials]\n[M]\nType=subMenu\n[C]\nwinType=www\nType=Menu\n");
  IniFile ini(HelpMenuFilePath(), false);
  const auto entries = ClassifyHelpMenuEntries(ini);
  const struct {
    const char* key;
    HelpEntryKind kind;
    short item;
  } expected[] = {
      {"A", HelpEntryKind::Item, 1},        {"SEPARATOR1", HelpEntryKind::Separator, 0},
      {"Tutorials", HelpEntryKind::SubMenu, 0}, {"B", HelpEntryKind::Item, 2},
      {"M", HelpEntryKind::SubMenu, 0},     {"separator", HelpEntryKind::Item, 3},
      {"UseThese", HelpEntryKind::Switch, 0}, {"C", HelpEntryKind::Item, 4},
  };
  ASSERT_EQ(entries.size(), std::size(expected));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(expected[i].key);
    EXPECT_EQ(entries[i].key, expected[i].key);
    EXPECT_EQ(entries[i].kind, expected[i].kind);
    EXPECT_EQ(entries[i].item, expected[i].item);
  }
  // "winType" wins over "Type": C is a web item, not a sub-menu.
  EXPECT_EQ(HelpSectionOfItem(ini, 2), "B");
  EXPECT_EQ(HelpSectionOfItem(ini, 4), "C");
  EXPECT_EQ(HelpSectionOfItem(ini, 5), "");
  EXPECT_EQ(HelpSectionOfItem(ini, 0), "");
}

TEST_F(HelpMenuFileTest, EntriesPastTheLastNumberAreDroppedNotClashingWithAbout) {
  std::string text = "[MenuText]\n";
  for (int i = 1; i <= 130; ++i) text += "E" + std::to_string(i) + "=x\n";
  WriteHelp(text);
  IniFile ini(HelpMenuFilePath(), false);
  const auto entries = ClassifyHelpMenuEntries(ini);
  ASSERT_EQ(entries.size(), 130u);
  EXPECT_EQ(entries[126].item, kLastHelpItem);
  EXPECT_EQ(entries[127].kind, HelpEntryKind::Dropped);
  EXPECT_EQ(entries[129].kind, HelpEntryKind::Dropped);
  EXPECT_EQ(HelpSectionOfItem(ini, kLastHelpItem), "E127");
  EXPECT_EQ(HelpSectionOfItem(ini, kHelpAboutItem), "");
}

TEST_F(HelpMenuFileTest, MissingFileHasNoEntries) {
  IniFile ini(HelpMenuFilePath(), false);
  EXPECT_TRUE(ClassifyHelpMenuEntries(ini).empty());
  EXPECT_EQ(HelpSectionOfItem(ini, 1), "");
}

TEST_F(HelpMenuFileTest, PathsStayInsideTheInstalledTree) {
  WriteHelp("[MenuText]\n");
  ASSERT_TRUE(zoltest::WriteFile(Help() + "doc.pdf", "d"));
  ASSERT_TRUE(zoltest::WriteFile(Help() + "sub/tool", "t"));
  ASSERT_TRUE(zoltest::WriteFile(Installed() + "Manual.pdf", "m"));
  ASSERT_TRUE(zoltest::WriteFile(root_ + "secret.txt", "s"));
  fs::create_symlink(root_ + "secret.txt", Help() + "link");
  fs::create_symlink(root_, Help() + "outdir");
  const std::string helpIni = HelpMenuFilePath();
  const std::string help = Normal(Help()), installed = Normal(Installed());
  const struct {
    const char* value;
    std::string document;  // empty: refused
    std::string helpName;
  } cases[] = {
      {"doc.pdf", help + "doc.pdf", help + "doc.pdf"},
      {"\\doc.pdf", help + "doc.pdf", help + "doc.pdf"},
      {"sub\\tool", help + "sub/tool", help + "sub/tool"},
      {"a.b", help + "a.b", help + "a.b"},
      {"..\\Manual.pdf", installed + "Manual.pdf", ""},
      {"..\\M", installed + "M", ""},
      {"sub\\..\\..\\Manual.pdf", installed + "Manual.pdf", ""},
      {"..\\..\\secret.txt", "", ""},
      {"..\\..\\..\\..\\..\\..\\etc\\passwd", "", ""},
      {"/etc/passwd", "", ""},
      {"C:\\Windows\\notepad.exe", "", ""},
      {"file:///etc/passwd", "", ""},
      {"link", "", ""},
      {"outdir\\secret.txt", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string document = ResolveHelpDocument(helpIni, c.value);
    EXPECT_EQ(document.empty() ? document : Normal(document), c.document);
    const std::string name = ResolveHelpFolderName(c.value);
    EXPECT_EQ(name.empty() ? name : Normal(name), c.helpName);
  }
  EXPECT_EQ(ResolveHelpDocument("help.ini", "doc.pdf"), "");
}

}  // namespace
