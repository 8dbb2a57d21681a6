// Tutorial choices: the description file whose title is the sub-menu's
// names the file, found by name among the tutorial files; a missing file is
// reported once and its item greyed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/FolderList.h"
#include "base/MessageBoxDlg.h"
#include "base/ShellOpen.h"
#include "base/tests/folder_fixture.h"
#include "plat/shell.h"
#include "plat/test.h"
#include "ui/commands/HelpMenuRouter.h"
#include "ui/commands/TutorialsRouter.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuBar.h"
#include "ui/zolMenuItem.h"
#include "windows/system/ShellServices.h"

namespace {

// The items need a command, but the tests call DoTutorialsMenu directly, so it has nothing to do.
std::int16_t NoCommand(std::intptr_t, std::intptr_t) { return 0; }

// Builds a Help menu with two tutorial sub-menus over a folder of test files, and records what
// would be opened or reported instead of letting it reach the desktop or a dialog.
class TutorialsRouterTest : public FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    ASSERT_TRUE(plat::test::EnsureApplication());
    // Folder lists are dropped here and again in TearDown, so that a list read for one test's
    // folder does not serve another.
    FILE_ForgetFolderLists();
    tutorials_ = Installed() + "Tutorials/";
    previousOpen_ = SetShellOpenService(DesktopOpen);
    // Keeps the first argument of each request, the path the tests compare, and answers that it
    // was handled.
    plat::SetShellRequestHandler([this](const plat::ShellRequest& r) {
      opened.push_back(r.args.empty() ? "" : r.args.front());
      return true;
    });
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return 1;
    });
    previousBar_ = gMenuBar;
    bar_ = new zolMenuBar(1);
    gMenuBar = bar_;
    auto* help = new zolMenu("Help", kHelpMenuId * 256);
    auto* tutorials = new zolMenu("Tutorials", kTutorialsMenuId * 256);
    // Kept to look up items later; TearDown deletes only the bar they hang from.
    gear_ = AddTutorial(tutorials, kFirstTutorialMenuId, "Gear Box");
    plain_ = AddTutorial(tutorials, kFirstTutorialMenuId + 1, "plain");
    help->AddSubMenu(tutorials);
    bar_->GetMenu()->AddSubMenu(help);
  }
  void TearDown() override {
    // The global goes back first, so it never points at the deleted bar.
    gMenuBar = previousBar_;
    delete bar_;
    SetMessageBoxDlgAnswerer({});
    // The handler holds this fixture's address, so it must not outlive the test.
    plat::SetShellRequestHandler(nullptr);
    SetShellOpenService(previousOpen_);
    FILE_ForgetFolderLists();
    FolderFixture::TearDown();
  }
  static zolMenu* AddTutorial(zolMenu* parent, short id, const char* title) {
    auto* menu = new zolMenu(title, id * 256);
    // Items 0 to 2 get the numbers id * 256 + i, the same sum the greying check uses to find them.
    for (int i = 0; i < 3; ++i) menu->AddItem(new zolMenuItem("x", id * 256 + i, 0, 0, NoCommand, id, i));
    parent->AddSubMenu(menu);
    return menu;
  }
  void Write(const std::string& name, const std::string& text) { ASSERT_TRUE(zoltest::WriteFile(tutorials_ + name, text)); }
  // Normalised as text, without asking the disk, so that two spellings of one path compare equal.
  std::string Normal(const std::string& name) const {
    return std::filesystem::path(tutorials_ + name).lexically_normal().string();
  }
  static std::string NormalOf(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

  std::string tutorials_;
  zolMenuBar* bar_ = nullptr;
  zolMenuBar* previousBar_ = nullptr;
  zolMenu* gear_ = nullptr;
  zolMenu* plain_ = nullptr;
  ShellOpenFn previousOpen_ = nullptr;
  std::vector<std::string> opened, boxes;
};

TEST_F(TutorialsRouterTest, ItemsOpenTheNamedFilesOfEveryMatchingDescription) {
  // Item 1 takes its file from the Video section and item 2 from Model; the Model path here is not
  // used, since only item 1 is chosen.
  Write("a.ini", "[Settings]\ntitle=Gear Box\n[Video]\ntype=file\nfile=gears.mp4\n[Model]\nfile=..\\..\\secret.pn\n");
  Write("b.ini", "[Settings]\ntitle=Gear Box\n[Video]\ntype=file\nfile=GEARS.MP4\n");
  // An empty description is enough to serve the sub-menu called "plain".
  Write("plain.ini", "");
  Write("a.pdf", "p");
  Write("gears.mp4", "v");
  Write("plain.pdf", "p");
  Write("plain.pn", "m");

  // Two descriptions carry the title: both run, in name order.
  DoTutorialsMenu(kFirstTutorialMenuId, 1);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(NormalOf(opened[0]), Normal("gears.mp4"));
  EXPECT_EQ(NormalOf(opened[1]), Normal("gears.mp4")) << "found by name, letter case aside";
  opened.clear();

  // Without a title the base name is the title; missing sections take the
  // base name's default files.
  DoTutorialsMenu(kFirstTutorialMenuId + 1, 0);
  DoTutorialsMenu(kFirstTutorialMenuId + 1, 2);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(NormalOf(opened[0]), Normal("plain.pdf"));
  EXPECT_EQ(NormalOf(opened[1]), Normal("plain.pn"));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(TutorialsRouterTest, MissingFilesAreReportedAndGreyed) {
  Write("a.ini", "[Settings]\ntitle=Gear Box\n[Model]\nfile=..\\..\\secret.pn\n");
  // This file does exist, so item 2 does not fail merely for want of a file called secret.pn.
  ASSERT_TRUE(zoltest::WriteFile(root_ + "secret.pn", "s"));
  const struct {
    short item;
    const char* why;
  } cases[] = {{1, "no Video section: an empty name is never found"}, {2, "a path out of the folder is no name"},
               {0, "the default document a.pdf is missing"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Emptied for each case, so the single box counted below is that case's own; opened is left
    // alone because it must stay empty throughout.
    boxes.clear();
    DoTutorialsMenu(kFirstTutorialMenuId, c.item);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(gear_->FindItem(kFirstTutorialMenuId * 256 + c.item)->IsEnabled(), 0);
  }
  // An unknown sub-menu, item or menu does nothing at all.
  boxes.clear();
  // Only the first two tutorial sub-menus were made, and their items end at 2, so the first two
  // calls name a menu and an item that do not exist.
  DoTutorialsMenu(kFirstTutorialMenuId + 5, 0);
  DoTutorialsMenu(kFirstTutorialMenuId, 3);
  DoTutorialsMenu(kTutorialsWebMenuId, 0);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
