/*
 * Checks how the preference manager makes itself and its groups known, and at which step a file is
 * read or written. Creating a manager sets the global pointers, and the functions that give the
 * current preferences then answer from it; once it is destroyed they give the defaults again. The
 * start-up tests work in a fresh folder tree: they fill the user and factory files first, then
 * create a manager directly or call PREFS_Startup. The manager is known to the whole process, so
 * the first test insists that none exists when it begins.
 */
#include "preferences/PrefsMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/tests/folder_fixture.h"
#include "preferences/ViewPrefs.h"
#include "testing/test_env.h"

namespace {

TEST(PrefsMgr, DefaultsApplyWhileNoManagerExists) {
  // Fatal, because with a manager left over the defaults checked next would be that manager's
  // values.
  ASSERT_EQ(PrefsMgr::Get(), nullptr);
  EXPECT_EQ(CurrentUnitPrefs().UnitType, 1);
  EXPECT_EQ(CurrentUnitPrefs().DisplayDecimalDigits, 3);
  EXPECT_EQ(CurrentLocalPrefs().CommaAsDecimal, 0);
  {
    // The inner block limits the life of the manager, so that the checks after it see the state
    // its destructor leaves.
    PrefsMgr prefs;
    prefs.unitPrefs.UnitType = 4;
    prefs.localPrefs.CommaAsDecimal = 1;
    EXPECT_EQ(PrefsMgr::Get(), &prefs);
    EXPECT_EQ(CurrentUnitPrefs().UnitType, 4);
    EXPECT_EQ(CurrentLocalPrefs().CommaAsDecimal, 1);
  }
  EXPECT_EQ(PrefsMgr::Get(), nullptr);
  EXPECT_EQ(CurrentUnitPrefs().UnitType, 1);
}

}  // namespace

namespace {

// The manager made and loaded as the program starts it, in a fresh tree.
class PrefsMgrStartup : public FolderFixture {
 protected:
  void TearDown() override {
    SavePreferences();
    // The tool options are globals that a manager does not take with it, so they are reset
    // separately.
    ResetLastToolOptions();
    FolderFixture::TearDown();
  }
  static std::string UserFile() { return FILE_GetFilePath(2, 0); }
  static std::string FactoryFile() { return FILE_GetFolderPath(2, FILE_GetIniFileName(2)); }
  static void Write(const std::string& path, const char* section, const char* key, const char* value) {
    IniFile(path).SetString(section, key, value);
  }
};

TEST_F(PrefsMgrStartup, EveryGroupHasItsSlotAndTheListKeepsTheCreationOrder) {
  PrefsMgr prefs;
  // (slot, group id) in creation order.
  const std::pair<int, int> expected[] = {{0, 10}, {10, 19}, {1, 17}, {8, 12}, {5, 21}, {12, 22}, {2, 13}, {3, 14},
                                          {4, 15}, {9, 18},  {16, 26}, {14, 24}, {6, 16}, {13, 23}, {7, 11}};
  // Fatal, because the loop below indexes the list by the length of this table.
  ASSERT_EQ(prefs.Groups().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    zolPrefsGroup* group = prefs.Groups()[i];
    EXPECT_EQ(group->GroupId(), expected[i].second) << i;
    EXPECT_EQ(prefs.GroupSlot(expected[i].first), group) << i;
    EXPECT_EQ(group->VendorId(), 1);
    EXPECT_STREQ(group->GetVendorName(), "Mervale Solutions, Inc.");
  }
  // Slots 11, 15 and 17 belong to no group in the table, and -1 and 18 try numbers beyond the
  // others at both ends. Each must answer null, so callers have to test the result before using
  // it.
  for (int slot : {11, 15, 17, -1, 18}) EXPECT_EQ(prefs.GroupSlot(slot), nullptr) << slot;
  EXPECT_EQ(prefs.GroupSlot(PrefsMgr::kColorSlot), &prefs.colorPrefs);
  EXPECT_EQ(gColorPrefs, &prefs.colorPrefs);
  EXPECT_EQ(gDisplayPrefs, &prefs.displayPrefs);
  EXPECT_EQ(gPrefsMgr, &prefs);
  int visited = 0;
  // The visit answers true for the first and second group and false at the third, so the walk
  // stops with the count at 3 and passes the false on.
  EXPECT_FALSE(prefs.ForEachGroup([&](zolPrefsGroup*) { return ++visited < 3; }));
  EXPECT_EQ(visited, 3) << "a visit answering false ends the walk";
}

TEST_F(PrefsMgrStartup, AGroupThatCouldNotBeMadeIsPassedOverByEveryWalk) {
  Write(FactoryFile(), "Display", "Solid_IsoU", "5");
  // The list holds the ids of the groups to be treated as not made: the colours by their constant
  // and 15, the grid's id in the table above. That leaves 13 of the 15 groups.
  PrefsMgr prefs({zolColorPrefsGroup::kGroupId, 15});
  EXPECT_EQ(prefs.GroupSlot(PrefsMgr::kColorSlot), nullptr);
  EXPECT_EQ(prefs.GroupSlot(PrefsMgr::kGridSlot), nullptr);
  EXPECT_EQ(prefs.Groups().size(), 13u);
  EXPECT_EQ(gColorPrefs, nullptr) << "readers fall back on the built-in colours";
  // Loading, applying and the factory reset each walk the groups, so each of them has to cope with
  // the two empty slots.
  prefs.LoadGroups();
  prefs.ApplyAll();
  // Loading from the factory file also writes the groups to the user's file. That is how
  // Solid_IsoU=5 gets there, and why sections for the missing groups would show up there if they
  // were not passed over.
  prefs.Load(2, zolPrefsGroup::kFactoryFile);
  const IniFile user(UserFile(), false);
  EXPECT_FALSE(user.HasSection("Colors"));
  EXPECT_FALSE(user.HasSection("Grid"));
  EXPECT_EQ(user.GetString("Display", "Solid_IsoU"), "5");
}

TEST_F(PrefsMgrStartup, MiscSettingsTakeTheirDefaultsAndExpressions) {
  struct Case {
    const char* misc;
    std::int16_t autoConstraints, selectMode, snapToLocked;
    double scale;
  };
  // The scale may be an expression: 1/4 gives 0.25 and 2*3 gives 6. The last row guards against a
  // small scale being rounded to zero or replaced by the default.
  const Case cases[] = {
      {"", 0, 1, 0, 1.0},
      {"[Misc]\nAutoConstraints=TRUE\nSelectMode=FALSE\nSnapToLockedObjects=true\nModelStartScale=0.5\n", 1, 0, 1,
       0.5},
      {"[Misc]\nModelStartScale=1/4\n", 0, 1, 0, 0.25},
      {"[Misc]\nModelStartScale=2*3\n", 0, 1, 0, 6.0},
      {"[Misc]\nModelStartScale=big\nSelectMode=maybe\n", 0, 1, 0, 1.0},  // unreadable values keep the defaults
      {"[Misc]\nModelStartScale=0.0000001\n", 0, 1, 0, 0.0000001},
  };
  for (const Case& c : cases) {
    // Each case is a complete start and shutdown and needs a fresh tree, which the framework would
    // set up only once for the whole test.
    SetUp();
    // Has to be in place before PREFS_Startup, which reads the settings as it creates the manager.
    ASSERT_TRUE(zoltest::WriteFile(UserFile(), c.misc));
    PREFS_Startup();
    ASSERT_NE(gPrefsMgr, nullptr);
    EXPECT_EQ(gPrefsMgr->AutoConstraints, c.autoConstraints) << c.misc;
    EXPECT_EQ(gPrefsMgr->SelectMode, c.selectMode) << c.misc;
    // SelectMode and the start scale are also handed to the selection and view preferences, so a
    // change in how they are read must reach both places.
    EXPECT_EQ(CurrentSelectPrefs().SelectByColor, c.selectMode) << c.misc;
    EXPECT_EQ(gPrefsMgr->SnapToLockedObjects, c.snapToLocked) << c.misc;
    EXPECT_DOUBLE_EQ(gPrefsMgr->ModelStartScale, c.scale) << c.misc;
    EXPECT_DOUBLE_EQ(ViewPrefs().ModelStartScale, c.scale) << c.misc;
    EXPECT_EQ(gPrefsMgr->CurrentFile.Name(), LanguageText(605));
    PREFS_Shutdown();
    EXPECT_EQ(gPrefsMgr, nullptr);
    FolderFixture::TearDown();
  }
  // The view preferences outlive the manager, and the last case leaves them at 0.0000001.
  ViewPrefs().ModelStartScale = 1.0;
}

TEST_F(PrefsMgrStartup, TheFactoryResetWritesEveryKeyAndLeavesMiscAlone) {
  // The two files disagree on purpose: 0 after the start proves the user's file was read, and 1
  // after the reset proves the factory file was.
  Write(UserFile(), "Misc", "SelectMode", "FALSE");
  Write(FactoryFile(), "Misc", "SelectMode", "TRUE");
  Write(FactoryFile(), "Colors", "Foreground", "10,20,30");
  PREFS_Startup();
  EXPECT_EQ(gPrefsMgr->SelectMode, 0);
  gPrefsMgr->Load(2, zolPrefsGroup::kFactoryFile);
  EXPECT_EQ(gPrefsMgr->SelectMode, 1) << "read from the factory file into memory";
  EXPECT_EQ(gPrefsMgr->colorPrefs.Foreground, (RGBColor{10, 20, 30}));
  // Opened only after the reset, so that it shows what the reset wrote.
  const IniFile user(UserFile(), false);
  EXPECT_EQ(user.GetString("Misc", "SelectMode"), "FALSE");
  EXPECT_EQ(user.GetString("Colors", "Foreground"), "10,20,30");
  std::vector<std::string> keys;
  user.GetSectionEntries("Colors", keys);
  EXPECT_EQ(keys.size(), 7u) << "the version and six colour keys";
  keys.clear();
  user.GetSectionEntries("Display", keys);
  // 1 + 1 + 3 × 7 = 23, so a key added to each of the three types raises the count by three.
  EXPECT_EQ(keys.size(), 23u) << "the version, the percentage and seven keys of each type";
  for (const char* section : {"General", "Grid", "Copying", "Filing"}) {
    keys.clear();
    user.GetSectionEntries(section, keys);
    // More than one key, because the version entry alone would not show that the group wrote its
    // values.
    EXPECT_GT(keys.size(), 1u) << section;
  }
  // Each group still saves to its own file afterwards.
  EXPECT_EQ(gPrefsMgr->colorPrefs.FileId, zolPrefsGroup::kUserFile);
}

TEST_F(PrefsMgrStartup, ShutdownWritesOnlyTheToolOptions) {
  PREFS_Startup();
  // Real changes to two groups, which an ordinary save would write. The missing sections below
  // show that shutdown does not save the groups.
  gPrefsMgr->colorPrefs.Background = RGBColor{9, 9, 9};
  gPrefsMgr->displayPrefs.SetEditedTransparency(20);
  gPrefsMgr->generalPrefs.AxisShown = 0;  // the tool options follow their own switch
  // Set explicitly, since this switch decides whether the tool options are written at exit.
  gPrefsMgr->generalPrefs.SaveLastToolOption = 1;
  PREFS_Shutdown();
  const IniFile user(UserFile(), false);
  EXPECT_FALSE(user.HasSection("Colors"));
  EXPECT_FALSE(user.HasSection("Display"));
  std::vector<std::string> keys;
  IniFile(FILE_GetFilePath(2, 1), false).GetSectionEntries("Last Tools Options", keys);
  EXPECT_FALSE(keys.empty());
  // One known key is looked up by name, so that the section is not merely filled with something
  // else.
  EXPECT_NE(std::find(keys.begin(), keys.end(), "gLightCreateSolid"), keys.end());
  PREFS_ApplyAll();  // no manager: nothing happens
}

TEST_F(PrefsMgrStartup, TheDialogNeedsItsRunnerAndRaisesTheToolInterrupt) {
  // Static because the hooks below are lambdas without captures, which can reach static variables
  // of the function but not ordinary local ones.
  static int raised = 0, runs = 0;
  // The initialisers of statics run only once per process, so a repeated run of this test needs
  // the counters cleared by hand.
  raised = runs = 0;
  PrefsMgr prefs;
  SetPrefsToolInterruptHook([] { ++raised; });
  // Without a runner the call gives 0 and must not interrupt the current tool.
  EXPECT_EQ(prefs.RunDialog(), 0);
  EXPECT_EQ(raised, 0) << "no dialog ran";
  SetPrefsDialogRunner([](PrefsMgr*) { return ++runs; });
  // The runner's own result is passed back, here the first value of ++runs, and the interrupt is
  // raised once.
  EXPECT_EQ(prefs.RunDialog(), 1);
  EXPECT_EQ(raised, 1);
  // Both hooks stay set after the manager is gone, so they are taken out before other tests run.
  SetPrefsDialogRunner(nullptr);
  SetPrefsToolInterruptHook(nullptr);
}

}  // namespace
