// The solid palettes and their dispatch: which item reaches which tool,
// how the palettes hang together, and that an item without a tool waits for
// the next tool choice instead of returning at once.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/tools/BlendTool.h"
#include "cad_entities/solids/tools/BlockTool.h"
#include "cad_entities/solids/tools/BooleanTools.h"
#include "cad_entities/solids/tools/ChamferTool.h"
#include "cad_entities/solids/tools/ConeTool.h"
#include "cad_entities/solids/tools/CylinderTool.h"
#include "cad_entities/solids/tools/EllipsoidTool.h"
#include "cad_entities/solids/tools/ExtrudeTool.h"
#include "cad_entities/solids/tools/LatheTool.h"
#include "cad_entities/solids/tools/PrismTool.h"
#include "cad_entities/solids/tools/PyramidTool.h"
#include "cad_entities/solids/tools/SlabTool.h"
#include "cad_entities/solids/tools/SphereTool.h"
#include "cad_entities/solids/tools/ThinSolidTool.h"
#include "cad_entities/solids/tools/TorusTool.h"
#include "cad_entities/solids/tools/FaceLoftTool.h"
#include "cad_entities/solids/tools/ThickenTool.h"
#include "cad_entities/solids/tools/SolidDispatch.h"
#include "cad_entities/solids/tools/SolidSplitTool.h"
#include "cad_entities/solids/tools/LipTool.h"
#include "cad_entities/solids/tools/RibTool.h"
#include "base/LanguageText.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "ui/commands/PopUpClass.h"

namespace {

int gFakeRuns = 0;
int gKeysRead = 0;
// A tool that runs once and then has the user choose a tool of another group.
void FakeTool() {
  ++gFakeRuns;
  globals->CommandGroup = 100;
  ToolChanged = 1;
}

class SolidDispatchTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    RegisterSolidPalettes();
    gFakeRuns = 0;
    // A key that stands for the choice of a tool outside group 130.
    ToolInputHooks hooks;
    hooks.typeKey = [](std::uint8_t key) {
      if (key != 'q') return false;
      ++gKeysRead;
      globals->CommandGroup = 100;
      ToolChanged = 1;
      return true;
    };
    SetToolInputHooks(hooks);
  }
  void Choose(short family, short group, short item) {
    SolidPalette(kSolidsGroup)->Selection = family;
    if (PopUpClass* palette = SolidPalette(group)) palette->Selection = item;
    globals->CommandGroup = kSolidsGroup;
    ToolChanged = 0;
  }
};

TEST_F(SolidDispatchTest, EachItemReachesItsToolOrNone) {
  struct Case {
    SolidFamily family;
    short item;
    SolidToolFn tool;
  } const cases[] = {
      {SolidFamily::Primitives, 2, BlockTool},  {SolidFamily::Primitives, 3, CylinderTool},
      {SolidFamily::Primitives, 0, SphereTool}, {SolidFamily::Primitives, 4, ConeTool},
      {SolidFamily::Primitives, 5, TorusTool},  {SolidFamily::Primitives, 8, EllipsoidTool},
      {SolidFamily::Primitives, 9, nullptr},    {SolidFamily::Primitives, -1, nullptr},
      {SolidFamily::Primitives, 300, nullptr},  {SolidFamily::Profiles, 8, ThinSolidTool},
      {SolidFamily::Profiles, 1, ExtrudeTool},  {SolidFamily::Profiles, 0, LatheTool},
      {SolidFamily::Features, 0, BlendTool},    {SolidFamily::Features, 1, ChamferTool},
      {SolidFamily::Primitives, 1, SlabTool},   {SolidFamily::Primitives, 6, PrismTool},
      {SolidFamily::Primitives, 7, PyramidTool},
      {SolidFamily::Utilities, 6, ThickenTool},  {SolidFamily::Utilities, 7, FaceLoftTool},
      {SolidFamily::Utilities, 0, SolidUnionTool}, {SolidFamily::Utilities, 1, SolidSubtractTool},
      {SolidFamily::Utilities, 2, SolidIntersectTool}, {SolidFamily::Utilities, 3, nullptr},
      {SolidFamily::Utilities, 4, SolidSplitTool}, {SolidFamily::Utilities, 5, nullptr},
      {SolidFamily::Utilities, 8, RibTool},      {SolidFamily::Utilities, 9, LipTool},
      {SolidFamily::Utilities, 10, nullptr},
      {SolidFamily::LocalOps, 0, nullptr},       {SolidFamily::LocalOps, 8, nullptr},
      {static_cast<SolidFamily>(7), 2, nullptr}, {static_cast<SolidFamily>(-1), 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.family) * 1000 + c.item);
    EXPECT_EQ(SolidToolFor(c.family, c.item), c.tool);
  }
  EXPECT_TRUE(SetSolidTool(SolidFamily::Features, 0, FakeTool));
  EXPECT_EQ(SolidToolFor(SolidFamily::Features, 0), FakeTool);
  EXPECT_FALSE(SetSolidTool(SolidFamily::Features, 99, FakeTool));
  EXPECT_FALSE(SetSolidTool(static_cast<SolidFamily>(9), 0, FakeTool));
  EXPECT_TRUE(SetSolidTool(SolidFamily::Features, 0, BlendTool));
}

TEST_F(SolidDispatchTest, FamilyPalettesHangOffSolids) {
  PopUpClass* solids = SolidPalette(kSolidsGroup);
  ASSERT_NE(solids, nullptr);
  ASSERT_EQ(solids->GetNumItems(), 5);
  struct Case {
    short group;
    short items;
    const char* name;
  } const cases[] = {{kSolidPrimitivesGroup, 9, "SolPrim:"}, {kSolidProfilesGroup, 8, "SolProf:"},
                     {kSolidFeaturesGroup, 7, "SolFeat:"},   {kSolidUtilitiesGroup, 10, "SolMisc:"},
                     {kSolidLocalGroup, 9, "SolLocal:"}};
  for (short i = 0; i < 5; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(solids->GetItemValue(i), c.group) << "the item carries the group it opens";
    PopUpClass* family = SolidPalette(c.group);
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(family->GetNumItems(), c.items);
    EXPECT_EQ(family->ParentId, kSolidsGroup);
    EXPECT_EQ(family->EnglishTitle, c.name);
  }
  EXPECT_EQ(SolidPalette(kSolidPrimitivesGroup)->GetCommandName(2), "Block");
  EXPECT_EQ(globals->GetWindowSlot(4), solids->WindowId) << "the Window menu's Solids item shows it";
  RegisterSolidPalettes();
  EXPECT_EQ(SolidPalette(kSolidsGroup), solids) << "built once";
}

// Each choice ends once the user leaves the solid tools; a choice without
// a tool (or outside the palette, as a remembered value may be) waits for
// that (showing text 1583) and never returns at once.
TEST_F(SolidDispatchTest, ChoicesWithoutToolWaitForTheNextTool) {
  struct Case {
    short family, group, item;
  } const cases[] = {{0, kSolidPrimitivesGroup, 0}, {0, kSolidPrimitivesGroup, 40}, {1, kSolidProfilesGroup, 9},
                     {2, kSolidFeaturesGroup, 7},   {3, kSolidUtilitiesGroup, 3},    {3, kSolidUtilitiesGroup, 5},
                     {3, kSolidUtilitiesGroup, 12}, {4, kSolidLocalGroup, 1},        {4, kSolidLocalGroup, 8},
                     {9, kSolidFeaturesGroup, 1},   {-1, kSolidFeaturesGroup, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family * 100 + c.item);
    Choose(c.family, c.group, c.item);
    gKeysRead = 0;
    Char('q');
    SolidFamilyDispatch();
    EXPECT_EQ(ToolChanged, 1);
    EXPECT_EQ(gKeysRead, 1) << "the dispatch waited for input";
    Drain();
  }
}

// The utilities and face-operation palettes: each item's command name,
// picture and title, and a tool-tip of its own.
TEST_F(SolidDispatchTest, UtilityAndFaceOperationItems) {
  struct Item {
    short group, item, icon;
    std::uint32_t title, tip;
    const char* name;
  } const items[] = {
      {kSolidUtilitiesGroup, 0, 1080, 1147, 1155, "Solid Union"},
      {kSolidUtilitiesGroup, 1, 1079, 1150, 1156, "Solid Boolean Subtract"},
      {kSolidUtilitiesGroup, 2, 1082, 1153, 1157, "Solid Intersect"},
      {kSolidUtilitiesGroup, 3, 292, 4450, 9181, "Trim solid"},
      {kSolidUtilitiesGroup, 4, 1089, 1323, 1324, "Split"},
      {kSolidUtilitiesGroup, 5, 1094, 9182, 1326, "Stitch"},
      {kSolidUtilitiesGroup, 6, 164, 1333, 1334, "Thicken"},
      {kSolidUtilitiesGroup, 7, 3000, 2059, 2060, "Loft"},
      {kSolidUtilitiesGroup, 8, 283, 4039, 4040, "Rib"},
      {kSolidUtilitiesGroup, 9, 284, 4041, 4042, "Lip"},
      {kSolidLocalGroup, 0, 5500, 2464, 4408, "Draft"},
      {kSolidLocalGroup, 1, 5501, 3841, 4414, "Match"},
      {kSolidLocalGroup, 2, 5502, 3836, 4409, "Move"},
      {kSolidLocalGroup, 3, 5503, 3837, 4410, "Offset"},
      {kSolidLocalGroup, 4, 5504, 3835, 4411, "Remove"},
      {kSolidLocalGroup, 5, 5505, 4412, 4413, "Replace"},
      {kSolidLocalGroup, 6, 1092, 1330, 4416, "PartingLine"},
      {kSolidLocalGroup, 7, 176, 3095, 3096, "Deform"},
      {kSolidLocalGroup, 8, 329, 3823, 5737, "Stretch"},
  };
  for (const Item& i : items) {
    SCOPED_TRACE(i.name);
    PopUpClass* palette = SolidPalette(i.group);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->GetCommandName(i.item), i.name);
    EXPECT_EQ(palette->GetIcon(i.item), i.icon);
    const std::string title = LanguageText(i.title);
    EXPECT_FALSE(title.empty());
    EXPECT_EQ(palette->GetItemName(i.item), title);
    EXPECT_NE(palette->GetToolTip(i.item).find(LanguageText(i.tip)), std::string::npos);
    EXPECT_NE(LanguageText(i.tip), title);
  }
  EXPECT_EQ(SolidPalette(kSolidUtilitiesGroup)->Title, LanguageText(1320));
  EXPECT_EQ(SolidPalette(kSolidLocalGroup)->Title, LanguageText(4415));
}

// The boolean tools make one attempt a call; the dispatcher starts them
// again while they stay chosen.
TEST_F(SolidDispatchTest, OnePassToolsRunAgainWhileChosen) {
  static int passes = 0;
  passes = 0;
  const SolidToolFn saved = SolidToolFor(SolidFamily::Utilities, 1);
  ASSERT_TRUE(SetSolidTool(SolidFamily::Utilities, 1, [] {
    if (++passes == 3) {
      globals->CommandGroup = 100;
      ToolChanged = 1;
    }
  }));
  SelectSet set;
  SelectSet* savedSelect = gSelect;
  gSelect = &set;
  Choose(3, kSolidUtilitiesGroup, 1);
  Char('q');  // ends a wait, should the passes not run
  SolidFamilyDispatch();
  EXPECT_EQ(passes, 3);
  Drain();
  gSelect = savedSelect;
  SetSolidTool(SolidFamily::Utilities, 1, saved);
}

TEST_F(SolidDispatchTest, ChosenToolRunsAndFeaturesStartClean) {
  ASSERT_TRUE(SetSolidTool(SolidFamily::Features, 3, FakeTool));
  gEditedFeature = reinterpret_cast<SolidClass*>(this);
  Choose(2, kSolidFeaturesGroup, 3);
  SolidFamilyDispatch();
  EXPECT_EQ(gFakeRuns, 1);
  EXPECT_EQ(gEditedFeature, nullptr);
  SetSolidTool(SolidFamily::Features, 3, nullptr);
}

TEST(SolidToolStateTest, ResetKeepsTheBlendValues) {
  gSolidSetback = 2;
  gSmoothChainOption = 0;
  gRemoteIntsOption = 1;
  gSolidChainDist = 0.25;
  gBlendCurveOption = 1;
  SolidToolState_Reset();
  EXPECT_EQ(gSolidSetback, 0);
  EXPECT_EQ(gSmoothChainOption, 1);
  EXPECT_EQ(gRemoteIntsOption, 0);
  EXPECT_EQ(gSolidChainDist, 0.25);
  EXPECT_EQ(gBlendCurveOption, 1);
  gBlendCurveOption = 0;
  gSolidChainDist = 0.5;
}

// Bar texts are read whole, bounded by the field and the same in every
// locale; anything else is refused and the value kept.
TEST(SolidToolStateTest, BarNumbersAreReadWholeOrRefused) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } const cases[] = {{"2.5", true, 2.5}, {" -3 ", true, -3},   {"+4", true, 4},      {"1e-3", true, 1e-3},
                     {"2,5", false, 7}, {"abc", false, 7},    {"", false, 7},       {"1.5x", false, 7},
                     {"inf", false, 7}, {"nan", false, 7},    {"1e999", false, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double v = 7;
    EXPECT_EQ(ParseBarNumber(c.text, 255, &v), c.ok);
    EXPECT_EQ(v, c.value);
  }
  // A field without its terminator is read only up to its size.
  const char unterminated[4] = {'1', '2', '3', '4'};
  double v = 0;
  EXPECT_TRUE(ParseBarNumber(unterminated, 3, &v));
  EXPECT_EQ(v, 123);
  char text[8];
  FormatBarNumber(-1.2345678901234567e-300, text, sizeof text);
  EXPECT_EQ(std::strlen(text), 7u) << "cut to the field";
  char full[32];
  FormatBarNumber(0.1, full, sizeof full);
  EXPECT_STREQ(full, "0.1");
  FormatBarNumber(1e300, full, sizeof full);
  EXPECT_TRUE(ParseBarNumber(full, sizeof full, &v));
  EXPECT_EQ(v, 1e300) << "a remembered huge value reads back";
  FormatBarNumber(std::numeric_limits<double>::infinity(), full, sizeof full);
  EXPECT_STREQ(full, "0");
}

}  // namespace
