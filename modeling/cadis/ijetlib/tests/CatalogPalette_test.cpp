// The catalog's palette from the Window menu: built once the catalog logs
// in, each button calling its function of the catalog's library, a part
// placed through the program's exports and taken back by one undo; without
// a catalog the menu says so and builds nothing.
#include "cadis/ijetlib/CatalogPalette.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CommandLoop.h"
#include "ShellMenus.h"
#include "acis/AcisKernel.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/SolidClass.h"
#include "cadis/ijetlib/InterJetLibrary.h"
#include "cadis/ijetlib/tests/standin_folder.h"
#include "testing/test_env.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ViewWindowMenus.h"
#include "undo/UndoManager.h"
#include "windows/CatalogExports.h"
#include "windows/tests/ShellFixture.h"

namespace {

class CatalogPaletteTest : public StagedShellTest {
 protected:
  void SetUp() override {
    StagedShellTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    CatalogExports_Start();
    root_ = zoltest::MakeTempFolder("catalog");
    folder_ = InstallStandInCatalog(root_);
    // The stand-in writes the part scripts it hands over here.
    if (const char* tmp = std::getenv("TMPDIR")) savedTmp_ = tmp;
    setenv("TMPDIR", root_.c_str(), 1);
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      boxes_.push_back(r.text);
      return plat::IDOK;
    });
  }
  void TearDown() override {
    // The palette table would keep the palette for the next test.
    delete CatalogPalette();
    CatalogStop();
    unsetenv("ZOL_COMMON_FILES_DIR");
    setenv("TMPDIR", savedTmp_.c_str(), 1);
    StagedShellTest::TearDown();
  }
  // The button's call as the command loop makes it after a click.
  static void Press(PopUpClass* palette, short item) {
    palette->Select(item, 0);
    globals->CommandGroup = kCatalogToolGroup;
    globals->CommandItem = item;
    ToolChanged = 0;
    DispatchCommand(kCatalogToolGroup, item);
  }
  static std::vector<SolidClass*> CatalogSolids() {
    std::vector<SolidClass*> out;
    for (EntListElement* e = gEntList ? gEntList->Head() : nullptr; e; e = e->Next())
      if (auto* s = dynamic_cast<SolidClass*>(e->GetEnt()); s && !s->Header.Deleted && !s->catalogKey().empty()) out.push_back(s);
    return out;
  }
  std::string Log() const {
    std::string why;
    plat::Module module = plat::LoadTrustedModule(folder_, "InterJet.dll", &why);
    if (!module) return "";
    const std::string log = reinterpret_cast<const char* (*)()>(plat::ModuleSymbol(module, "StandInLog"))();
    plat::FreeModule(module);
    return log;
  }
  std::string root_, folder_, savedTmp_;
  std::vector<std::string> boxes_;
};

TEST_F(CatalogPaletteTest, TheWindowMenuOpensThePaletteWhoseButtonsCallTheCatalog) {
  DoWindowMenu(kCatalogItem);
  PopUpClass* palette = CatalogPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(palette->EnglishTitle, "MechSoft:");
  EXPECT_EQ(palette->NumItems, 12);
  EXPECT_EQ(palette->GetNumRows(), 1) << "one row of buttons";
  EXPECT_EQ(globals->GetWindowSlot(kCatalogItem), palette->WindowId);
  EXPECT_TRUE(palette->IsShown);
  for (short i = 0; i < palette->NumItems; ++i) {
    EXPECT_EQ(palette->GetIcon(i), 975 + i);
    EXPECT_FALSE(palette->GetToolTip(i).empty());
    EXPECT_EQ(palette->GetToolTip(i).find('#'), std::string::npos) << "a text of the language file";
  }

  // Every button but Insert, in order; each hands back to the main palette.
  const char* noted[] = {"CallUTFunction 5", "CallUTFunction 4", "CallUTFunction 1",  "CallUTFunction 2",
                         "CallUTFunction 3", "CallUTFunction 3", "CallUTFunction 6",  "CallUTFunction 7",
                         "CallUTFunction 8", "CallUTFunction 10", "ShowOptionsDialog"};
  std::string want = Log();
  for (short item = 1; item < 12; ++item) {
    Press(palette, item);
    want += std::string(noted[item - 1]) + "\n";
    EXPECT_EQ(globals->CommandGroup, 100) << item;
    EXPECT_EQ(ToolChanged, 1) << item;
  }
  EXPECT_EQ(Log(), want);

  // Insert places the catalog's part; one undo takes it back.
  ASSERT_TRUE(CatalogSolids().empty());
  Press(palette, 0);
  const std::vector<SolidClass*> placed = CatalogSolids();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0]->catalogKey(), "UT1");
  DoUndoCommand(0);
  EXPECT_TRUE(CatalogSolids().empty());

  // The menu item hides and shows the palette it built; the connection stays.
  DoWindowMenu(kCatalogItem);
  EXPECT_FALSE(palette->IsShown);
  DoWindowMenu(kCatalogItem);
  EXPECT_EQ(CatalogPalette(), palette);
  EXPECT_TRUE(palette->IsShown);
}

TEST_F(CatalogPaletteTest, WithoutACatalogTheMenuSaysSoAndBuildsNothing) {
  unsetenv("ZOL_COMMON_FILES_DIR");
  DoWindowMenu(kCatalogItem);
  EXPECT_EQ(CatalogPalette(), nullptr);
  EXPECT_EQ(CatalogLibrary(), nullptr);
  ASSERT_EQ(boxes_.size(), 1u);
  // As the README has it.
  EXPECT_NE(boxes_[0].find("The parts catalog is not installed, or it refused the login"), std::string::npos)
      << boxes_[0];
  // Without a connection a button of the palette does nothing but hand back.
  globals->CommandGroup = kCatalogToolGroup;
  ToolChanged = 0;
  CatalogPaletteRun();
  EXPECT_EQ(globals->CommandGroup, 100);
}

}  // namespace
