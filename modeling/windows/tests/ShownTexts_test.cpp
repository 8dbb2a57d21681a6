// The texts the program shows come from the staged English language file:
// after the start-up, every entry of both menu bars, the status line and the
// dialogs and message boxes that the commands open read as words, never as
// an empty entry, a "#<id>" placeholder or a blank-line marker of the
// language compiler, and no text is asked for that the file lacks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "base/document/FileDialog.h"
#include "base/LanguageText.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/solids/tools/BlendPicks.h"
#include "base/FileSpec.h"
#include "base/FolderResolver.h"
#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "base/ShellFolders.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerCommands.h"
#include "CommandLoop.h"
#include "dialogs/ChangeLayerDlg.h"
#include "dialogs/zolProgressDlgC.h"
#include "dialogs/zolWorkPlnDlgC.h"
#include "plat/control.h"
#include "plat/ipc.h"
#include "plat/message_box.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "testing/log_capture.h"
#include "testing/test_env.h"
#include "ui/commands/AnalysisCommands.h"
#include "ui/commands/EditMenu.h"
#include "ui/commands/FileMenu.h"
#include "ui/commands/MenuBars.h"
#include "ui/commands/Progress.h"
#include "ui/commands/WorkPlaneMenu.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"
#include "windows/WindowProcs.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ViewToolPalette.h"
#include "display/view/ShadedRenderOptions.h"
#include "MenuCommands.h"
#include "ShellMenus.h"
#include "cad_entities/core/commands/SelectPalette.h"
#include "cad_entities/core/commands/XformPalette.h"
#include "StartupChecks.h"
#include "dialogs/zolEnvMapDlg.h"
#include "ZolMain.h"
#include "test_paths.h"

namespace {

// A text as the user would see it: words, not a placeholder.
::testing::AssertionResult Worded(const std::string& where, const std::string& text) {
  static const std::regex number("#[0-9]+"), blank("[0-9]+ BLANK LINE FOUND");
  if (text.empty()) return ::testing::AssertionFailure() << where << ": empty";
  if (std::regex_search(text, number) || std::regex_search(text, blank))
    return ::testing::AssertionFailure() << where << ": \"" << text << "\"";
  return ::testing::AssertionSuccess();
}

// A line entity whose rebuild fails, so that Resolve Links has work to show.
class StaleLine : public EntData {
 public:
  StaleLine() {
    Header.SetKind(EntKind::kLine);
    Header.OutOfDate = 1;
  }
  bool Regenerate() override { return false; }
};

// The program runs from the given program folder while the object lives.
class ProgramFolder {
 public:
  explicit ProgramFolder(const std::string& folder) {
    const char* old = std::getenv("ZOL_PROGRAM_DIR");
    saved_ = old ? old : "";
    Use(folder);
  }
  ~ProgramFolder() { Use(saved_); }
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

 private:
  static void Use(const std::string& folder) {
    setenv("ZOL_PROGRAM_DIR", folder.c_str(), 1);
    ResetExeFolder();
    FILE_ForgetFolderState();
  }
  std::string saved_;
};

const std::string kStagedLanguageFile = std::string(ZOL_STAGE_DIR) + "/Strings/win/Strings_English USA.lng";

class ShownTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    RegisterMainWindowClasses();
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& box) {
      Shown("system box", box.text);
      if (!systemCaptionMayBeEmpty_) Shown("system box caption", box.caption);
      return plat::IDCANCEL;
    });
    SetMessageBoxDlgAnswerer([this](const char* text, const char* title, int) {
      Shown("message box", text);
      Shown("message box title", title);
      return 0;
    });
    // The first start's language choice would wait for a user.
    SetLanguageChoiceStandIn([] { return false; });
    ASSERT_EQ(StartProgram(), -1);
    ASSERT_NE(gStringTable, nullptr);
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    SetWorkPlnDlgAnswerer({});
    SetChangeLayerDlgAnswerer({});
    SetLanguageChoiceStandIn(nullptr);
    StopProgram();
    plat::StopHandOverServer();
    DestroyFrameWindows();
    plat::SetMessageBoxAnswerer({});
  }

  void Shown(const std::string& where, const std::string& text) {
    ++shownCount_;
    EXPECT_TRUE(Worded(where, text));
  }

  // Every entry of a menu as its native menu shows it, sub-menus included.
  void WalkMenu(const zolMenu* menu, const std::string& path) {
    for (int position = 1; position <= menu->GetItemCount(); ++position) {
      const zolMenu* sub = menu->GetSubMenu(position);
      const zolMenuItem* item = menu->GetItem(position);
      if (!sub && (!item || item->GetCommandId() == 0)) continue;  // a separator
      char text[300] = {};
      ASSERT_TRUE(MenuGetItemText(menu->GetHandle(), position, text, sizeof text)) << path << " " << position;
      const std::string shown = text;
      const std::string where = path + " > " + shown;
      ++entries_;
      EXPECT_TRUE(Worded(path + " entry " + std::to_string(position), shown));
      EXPECT_NE(shown.find('&'), std::string::npos) << where << ": no mnemonic";
      std::uint8_t modifiers = 0;
      if (item && item->GetAccelerator(&modifiers) != 0) {
        EXPECT_NE(shown.find('\t'), std::string::npos) << where << ": no shortcut text";
      }
      if (sub) WalkMenu(sub, where);
    }
  }

  ProgramFolder staged_{std::string(ZOL_STAGE_DIR) + "/bin/"};
  int shownCount_ = 0;
  int entries_ = 0;
  bool systemCaptionMayBeEmpty_ = false;
};

TEST_F(ShownTextsTest, MenuBarsAndStatusLineReadAsWords) {
  for (zolMenuBar* bar : {gMenuBar, gNoDocumentMenuBar}) {
    ASSERT_NE(bar, nullptr);
    WalkMenu(bar->GetMenu(), "bar " + std::to_string(bar == gMenuBar ? 1 : 2));
  }
  EXPECT_GT(entries_, 40) << "both bars with their menus and sub-menus";

  zoltest::LogCapture log;
  ToolChanged = 1;  // each road shows its prompt and goes on at once
  DispatchCommand(999, 0);
  ToolChanged = 0;
  std::vector<std::string> status;
  for (const std::string& line : log.Lines())
    if (const auto at = line.find("Status: "); at != std::string::npos) status.push_back(line.substr(at + 8));
  ASSERT_EQ(status.size(), 2u) << "not available, then the prompt for the next tool";
  for (const std::string& text : status) EXPECT_TRUE(Worded("status line", text));
  ASSERT_NE(GetStatusLine(), nullptr);
  EXPECT_EQ(std::string(GetStatusLine()->message), status.back());

  EXPECT_EQ(gStringTable->MissCount(), 0u) << "start-up and menus ask only for texts the file has";
}

// A pick that takes more than one entity ends its prompt with how to pick
// more: the blend's own prompt does not say it again.
TEST_F(ShownTextsTest, APickPromptTellsHowToPickMoreOnce) {
  const std::string shown = LanguageText(kBlendPickPrompt) + " " + LanguageText(kCountPromptText);
  std::size_t mentions = 0;
  for (std::size_t at = shown.find("Shift"); at != std::string::npos; at = shown.find("Shift", at + 1)) ++mentions;
  EXPECT_EQ(mentions, 1u) << shown;
}

// Not a text, but it needs the started program: the application context is
// made after the shell's hooks are installed, and still listens for the
// Ctrl+Shift that starts a mouse stroke.
TEST_F(ShownTextsTest, TheStartedProgramListensForStrokes) {
  ASSERT_NE(globals, nullptr);
  EXPECT_NE(globals->GetControlShiftKeyHook(), nullptr);
}

TEST_F(ShownTextsTest, MainToolPaletteReadsAsWords) {
  ASSERT_NE(MainPalette, nullptr);
  // A box the start-up showed (no OpenGL context on a busy display) was
  // checked already; only the palette's texts are counted here.
  shownCount_ = 0;
  Shown("main palette title", MainPalette->Title);
  for (short i = 0; i < MainPalette->GetNumItems(); ++i) {
    Shown("main palette name " + std::to_string(i), MainPalette->GetItemName(i));
    Shown("main palette tooltip " + std::to_string(i), MainPalette->GetToolTip(i));
  }
  EXPECT_EQ(shownCount_, 1 + 2 * kMainPaletteItems);
}

TEST_F(ShownTextsTest, SelectAndTransformPalettesReadAsWords) {
  shownCount_ = 0;
  for (const PopUpClass* palette : {gSelectPalette, gXformPalette}) {
    ASSERT_NE(palette, nullptr);
    const std::string name = palette->EnglishTitle;
    Shown(name + " title", palette->Title);
    for (short i = 0; i < palette->GetNumItems(); ++i) {
      Shown(name + " name " + std::to_string(i), palette->GetItemName(i));
      Shown(name + " tooltip " + std::to_string(i), palette->GetToolTip(i));
    }
  }
  EXPECT_EQ(shownCount_, 2 + 2 * (3 + 10));
  EXPECT_EQ(gStringTable->MissCount(), 0u);
}

// A title shows no mnemonic mark of the menu text it may share.
TEST_F(ShownTextsTest, PaletteTitlesShowNoMenuMark) {
  int titles = 0;
  for (const PopUpClass* palette : PaletteTable) {
    if (!palette) continue;
    ++titles;
    const std::string& title = palette->Title;
    EXPECT_EQ(title.find('&'), std::string::npos) << palette->EnglishTitle << ": \"" << title << "\"";
  }
  EXPECT_GT(titles, 5);
}

TEST_F(ShownTextsTest, DialogsAndMessageBoxesReadAsWords) {
  SetWorkPlnDlgAnswerer([this](zolWorkPlnDlgC& dialog) -> std::int16_t {
    Shown("work plane dialog", dialog.GetName());
    return 0;
  });
  SetChangeLayerDlgAnswerer([this](const char* title, std::uint16_t*) -> short {
    Shown("change layer dialog", title);
    return 0;
  });
  std::vector<StaleLine*> lines;
  auto addStaleLines = [&] {
    for (int i = 0; i < 6; ++i) {
      lines.push_back(new StaleLine);
      gEntList->Append(lines.back());
    }
  };
  auto command = [](short menuId, short item) {
    ASSERT_TRUE(DispatchMenuCommandId(static_cast<std::uint16_t>(menuId * 256 + item))) << menuId << "/" << item;
  };

  const struct Case {
    const char* name;
    std::function<void()> open;
  } cases[] = {
      {"work plane dialog", [&] { command(kWorkPlaneMenuId, 11); }},
      {"change layer dialog", [] { SetCurrentLayerCmd(0, kLayerCmdAsk); }},
      {"missing file", [&] {
         FileDialog::SetChooser([](bool, short, FileSpec& spec) {
           spec = FileSpec(zoltest::MakeTempFolder("missing").c_str(), "gone.zol");
           return true;
         });
         command(kFileMenuId, 2);
         FileDialog::SetChooser({});
       }},
      {"remove links", [&] {
         addStaleLines();
         for (StaleLine* line : lines) line->Header.SetSelected(1);
         command(kEditMenuId, 24);
       }},
      {"resolve links with progress", [&] {
         addStaleLines();
         command(kEditMenuId, 22);
         zolProgressDlgC* progress = GetCancelProgressDialog();
         ASSERT_NE(progress, nullptr);
         EXPECT_NE(progress->FindControlById(99), nullptr) << "the job may be cancelled";
         char title[300] = {};
         plat::GetWindowText(progress->GetSysObj(), title, sizeof title);
         Shown("progress title", title);
         Shown("progress message", progress->GetMessage());
       }},
      {"revert", [&] {
         systemCaptionMayBeEmpty_ = true;  // the revert question has no caption
         command(kFileMenuId, 7);
         systemCaptionMayBeEmpty_ = false;
       }},
      {"save changes", [&] {
         Window::SetModified(1);
         command(kFileMenuId, 4);
         DoPendingDocAction();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = shownCount_;
    c.open();
    EXPECT_GT(shownCount_, before) << "nothing was shown";
  }
  EXPECT_EQ(gStringTable->MissCount(), 0u);
}

// The tools whose subsystems are not built yet each say so in one box of
// their own words, change nothing and leave no button lit.
int gEnvMapDialogRuns = 0;

// The environment map command reaches the dialog the start installed; a
// Cancel leaves the display as it was.
TEST_F(ShownTextsTest, TheEnvironmentMapCommandOpensItsDialog) {
  ASSERT_NE(gRenderOptions, nullptr);
  gRenderOptions->CurrentMode = 3;  // shaded, where the environment map shows
  gEnvMapDialogRuns = 0;
  SetEnvMapDialog([](EnvMapSettings&) {
    ++gEnvMapDialogRuns;
    return false;
  });
  RunAnalysisCommand(8);
  SetEnvMapDialog(RunEnvMapDialog);
  EXPECT_EQ(gEnvMapDialogRuns, 1);
  EXPECT_EQ(gRenderOptions->UseEnvironmentMap, 0);
  EXPECT_EQ(gStringTable->MissCount(), 0u);
}

// Window > Sheet Tools shows the drawing-view palette, with its texts.
TEST_F(ShownTextsTest, SheetToolsShowTheDrawingViewPalette) {
  std::vector<std::string> told;
  SetMessageBoxDlgAnswerer([&](const char* text, const char*, int) {
    told.emplace_back(text ? text : "");
    return 0;
  });
  DoMenuCommand(kWindowMenuId, 8);
  EXPECT_TRUE(told.empty());
  EXPECT_TRUE(WindowItemShown(8));
  EXPECT_EQ(gStringTable->MissCount(), 0u);
}

// A language file that is not whole ends the start-up with its message
// before anything could show a text of it.
TEST(DamagedLanguageFile, EndsTheStartUpWithItsMessage) {
  ASSERT_TRUE(plat::test::EnsureApplication());
  const std::string good = zoltest::ReadFile(kStagedLanguageFile);
  ASSERT_GT(good.size(), 8u);
  std::string otherVersion = good;
  otherVersion[3] = 2;
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"cut short", good.substr(0, good.size() - 3)}, {"format 2", otherVersion}, {"bytes after", good + "x"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string install = zoltest::MakeTempFolder("install");
    for (const char* file : {"Strings/Strings.ini", "Strings/StrSysIds.ini"})
      zoltest::WriteFile(install + file, zoltest::ReadFile(std::string(ZOL_STAGE_DIR) + "/" + file));
    zoltest::WriteFile(install + "Strings/win/Strings_English USA.lng", c.bytes);
    zoltest::WriteFile(install + "bin/.keep", "");
    ProgramFolder folder(install + "bin/");
    std::vector<std::string> boxes;
    plat::SetMessageBoxAnswerer([&](const plat::MessageBoxRequest& box) {
      boxes.push_back(box.caption + ": " + box.text);
      return plat::IDOK;
    });
    EXPECT_EQ(StartProgram(), 1);
    plat::SetMessageBoxAnswerer({});
    EXPECT_EQ(boxes, std::vector<std::string>{"Installation problem!: Unable to load 'strings' file."});
    EXPECT_EQ(gMenuBar, nullptr) << "no menu was built";
    FreeStringTable();
  }
}

}  // namespace
