// The solid palettes and their dispatch: which item reaches which tool,
// how the palettes hang together, and that an item without a tool waits for
// the next tool choice instead of returning at once.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/tools/BlendTool.h"
#include "cad_entities/solids/tools/BlockTool.h"
#include "cad_entities/solids/tools/BooleanTools.h"
#include "cad_entities/solids/tools/DeformTool.h"
#include "cad_entities/solids/tools/DraftFacesTool.h"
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
#include "cad_entities/solids/tools/StitchTool.h"
#include "cad_entities/solids/tools/TrimSolidTool.h"
#include "cad_entities/solids/tools/ThinSolidTool.h"
#include "cad_entities/solids/tools/TorusTool.h"
#include "cad_entities/solids/tools/FaceLoftTool.h"
#include "cad_entities/solids/tools/FaceReplaceTools.h"
#include "cad_entities/solids/tools/MoveFacesTool.h"
#include "cad_entities/solids/tools/OffsetFacesTool.h"
#include "cad_entities/solids/tools/ThickenTool.h"
#include "cad_entities/solids/tools/SolidDispatch.h"
#include "cad_entities/solids/tools/SolidSplitTool.h"
#include "cad_entities/solids/tools/LipTool.h"
#include "cad_entities/solids/tools/RibTool.h"
#include "cad_entities/solids/tools/PartingLineDraftTool.h"
#include "cad_entities/solids/tools/StretchTool.h"
#include "base/LanguageText.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "ui/commands/PaletteAreas.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolPictures.h"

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
    RegisterSolidToolPopups();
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
  // The six palettes made anew, as start-up makes them.
  static void Rebuild() {
    for (const short group : {kSolidLocalGroup, kSolidUtilitiesGroup, kSolidFeaturesGroup, kSolidProfilesGroup,
                              kSolidPrimitivesGroup, kSolidsGroup})
      delete SolidPalette(group);
    RegisterSolidToolPopups();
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
      {SolidFamily::Utilities, 2, SolidIntersectTool}, {SolidFamily::Utilities, 3, TrimSolidTool},
      {SolidFamily::Utilities, 4, SolidSplitTool}, {SolidFamily::Utilities, 5, StitchTool},
      {SolidFamily::Utilities, 8, RibTool},      {SolidFamily::Utilities, 9, LipTool},
      {SolidFamily::Utilities, 10, nullptr},
      {SolidFamily::LocalOps, 0, DraftFacesTool}, {SolidFamily::LocalOps, 1, MatchFaceTool},
      {SolidFamily::LocalOps, 2, MoveFacesTool},  {SolidFamily::LocalOps, 3, OffsetFacesTool},
      {SolidFamily::LocalOps, 4, RemoveFacesTool}, {SolidFamily::LocalOps, 5, ReplaceFaceTool},
      {SolidFamily::LocalOps, 6, PartingLineDraftTool}, {SolidFamily::LocalOps, 7, DeformTool},
      {SolidFamily::LocalOps, 8, StretchTool}, {SolidFamily::LocalOps, 9, nullptr},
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

// Each palette as it is built: how it is made, where it hangs, the item it
// opens on and every item's command name, picture, title and tool-tip (their
// wording is checked with the other tools' texts).
TEST_F(SolidDispatchTest, PalettesFollowTheirTables) {
  struct Item {
    short icon;
    std::uint32_t title, tip;
    const char* name;
  };
  struct Palette {
    short group;
    const char* name;
    std::uint32_t title;
    short orientation, parentItem, firstItem;
    std::vector<Item> items;
  };
  const Palette palettes[] = {
      {kSolidsGroup, "Solids:", 1335, kVerticalPalette, -1, 0,
       {{1050, 1336, 1337, "Primitives"}, {1087, 1338, 1339, "Profiles"}, {1082, 1340, 1341, "Features"},
        {1090, 1342, 1343, "Utils"}, {5500, 4656, 4657, "Face Opts"}}},
      {kSolidPrimitivesGroup, "SolPrim:", 1275, kHorizontalPalette, 0, 2,
       {{1050, 1276, 1277, "Sphere"}, {1051, 1278, 1279, "Slab"}, {1052, 1280, 1281, "Block"},
        {1053, 1282, 1283, "Cylinder"}, {1054, 1284, 1285, "Cone"}, {1055, 1286, 1287, "Torus"},
        {1056, 1288, 1289, "Prism"}, {1057, 1290, 1291, "Pyramid"}, {3001, 2089, 2090, "Ellipsoid"}}},
      {kSolidProfilesGroup, "SolProf:", 1292, kHorizontalPalette, 1, 1,
       {{1058, 1293, 1294, "Lathe"}, {1059, 1295, 1296, "Extrude"}, {1060, 1297, 1298, "Sweep"},
        {316, 4396, 4687, "Sweep 2 Rail"}, {1087, 1316, 1317, "Cutout"}, {1088, 1318, 1319, "Add"},
        {1061, 1301, 1302, "Skinned Solid"}, {1093, 1299, 1300, "Pipe"}}},
      {kSolidFeaturesGroup, "SolFeat:", 1307, kHorizontalPalette, 2, 0,
       {{1083, 1308, 1309, "Blend"}, {1084, 1310, 1311, "Chamfer"}, {1085, 1312, 1313, "Hole"},
        {1086, 1314, 1315, "Boss"}, {1091, 1327, 1328, "Shell"}, {285, 4043, 4044, "Bend"},
        {331, 3822, 5736, "Twist"}}},
      {kSolidUtilitiesGroup, "SolMisc:", 1320, kHorizontalPalette, 3, 0,
       {{1080, 1147, 1155, "Solid Union"}, {1079, 1150, 1156, "Solid Boolean Subtract"},
        {1082, 1153, 1157, "Solid Intersect"}, {292, 4450, 9181, "Trim solid"}, {1089, 1323, 1324, "Split"},
        {1094, 9182, 1326, "Stitch"}, {164, 1333, 1334, "Thicken"}, {3000, 2059, 2060, "Loft"},
        {283, 4039, 4040, "Rib"}, {284, 4041, 4042, "Lip"}}},
      {kSolidLocalGroup, "SolLocal:", 4415, kHorizontalPalette, 4, 0,
       {{5500, 2464, 4408, "Draft"}, {5501, 3841, 4414, "Match"}, {5502, 3836, 4409, "Move"},
        {5503, 3837, 4410, "Offset"}, {5504, 3835, 4411, "Remove"}, {5505, 4412, 4413, "Replace"},
        {1092, 1330, 4416, "PartingLine"}, {176, 3095, 3096, "Deform"}, {329, 3823, 5737, "Stretch"}}},
  };
  Rebuild();
  PopUpClass* solids = SolidPalette(kSolidsGroup);
  ASSERT_NE(solids, nullptr);
  for (const Palette& p : palettes) {
    SCOPED_TRACE(p.name);
    PopUpClass* palette = SolidPalette(p.group);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->EnglishTitle, p.name);
    EXPECT_EQ(palette->Title, LanguageText(p.title));
    EXPECT_EQ(palette->Orientation, p.orientation);
    EXPECT_EQ(palette->Kind, POPUP_SKINNED);
    EXPECT_EQ(palette->FrameStyle, POPUP_SKINNED) << "a 4-pixel border";
    EXPECT_EQ(palette->SkinStyle, 1);
    EXPECT_EQ(palette->IsToolPalette, 1);
    EXPECT_EQ(palette->ButtonWidth, 30);
    EXPECT_EQ(palette->ButtonHeight, 24);
    EXPECT_EQ(p.parentItem < 0 ? palette->GetNumCols() : palette->GetNumRows(), 1) << "one column or one row";
    EXPECT_EQ(palette->Selection, p.firstItem);
    EXPECT_EQ(palette->MenuId, p.group);
    if (p.parentItem >= 0) {
      EXPECT_EQ(palette->ParentId, kSolidsGroup);
      EXPECT_EQ(solids->GetChildId(p.parentItem), p.group);
      EXPECT_EQ(solids->GetItemValue(p.parentItem), p.group) << "the item carries the group it opens";
    } else {
      EXPECT_EQ(palette->ParentId, -1);
    }
    ASSERT_EQ(palette->GetNumItems(), static_cast<short>(p.items.size()));
    for (short i = 0; i < palette->GetNumItems(); ++i) {
      const Item& item = p.items[static_cast<std::size_t>(i)];
      SCOPED_TRACE(item.name);
      EXPECT_EQ(palette->GetCommandName(i), item.name);
      EXPECT_EQ(palette->GetIcon(i), item.icon);
      EXPECT_NE(ToolPicture(item.icon), plat::Bitmap{}) << "no picture at " << item.icon;
      EXPECT_EQ(palette->GetItemName(i), LanguageText(item.title));
      EXPECT_NE(palette->GetToolTip(i).find(LanguageText(item.tip)), std::string::npos);
    }
  }
  EXPECT_EQ(globals->GetWindowSlot(4), solids->WindowId) << "the Window menu's Solids item shows it";
  RegisterSolidToolPopups();
  EXPECT_EQ(SolidPalette(kSolidsGroup), solids) << "built once";
}

// "Solids:" stands under "Surfaces:", whatever that palette's frame; while
// there is no "Surfaces:" it keeps its own place.
TEST_F(SolidDispatchTest, SolidsStandUnderSurfaces) {
  struct Case {
    short frameStyle;
    short expectedY;  // a palette of 7 rows of 24 pixels at y = 50
  } const cases[] = {{kFrameMargins, 50 + 168 + 5 + 7 + 15}, {kFrameNone, 50 + 168 + 15}, {POPUP_SKINNED, 50 + 168 + 4 + 15}};
  PopUpClass surfaces(kVerticalPalette, POPUP_SKINNED, 1, 1, 12, 50);
  surfaces.SetButtonSize(0, 30, 24);
  for (int i = 0; i < 7; ++i) surfaces.AddTool(1050, "", "", "");
  surfaces.Margin = {3, 5, 3, 7};
  short x = 0, y = 0;
  ASSERT_EQ(SurfacesPopup, nullptr);
  SolidsPalettePlace(&x, &y);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 72);
  SurfacesPopup = &surfaces;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameStyle);
    surfaces.FrameStyle = c.frameStyle;
    SolidsPalettePlace(&x, &y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, c.expectedY);
  }
  Rebuild();
  SurfacesPopup = nullptr;
  ASSERT_NE(SolidPalette(kSolidsGroup), nullptr);
  EXPECT_EQ(SolidPalette(kSolidsGroup)->PosX, 12);
  EXPECT_EQ(SolidPalette(kSolidsGroup)->PosY, cases[2].expectedY);
  Rebuild();
  EXPECT_EQ(SolidPalette(kSolidsGroup)->PosX, 40);
  EXPECT_EQ(SolidPalette(kSolidsGroup)->PosY, 72);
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

// Each item of the Utils and Face Opts palettes runs the tool installed for
// it, with nothing left selected from before.
TEST_F(SolidDispatchTest, UtilsAndFaceOptsRunTheChosenItem) {
  static short ran = -1;
  static bool selectedWhenRun = false;
  static SolidClass* solid = nullptr;
  struct Family {
    short family, group, items;
    SolidFamily which;
  } const families[] = {{3, kSolidUtilitiesGroup, 10, SolidFamily::Utilities},
                        {4, kSolidLocalGroup, 9, SolidFamily::LocalOps}};
  SelectSet set;
  SelectSet* savedSelect = gSelect;
  gSelect = &set;
  solid = new SolidClass;
  gEntList->Append(solid);
  for (const Family& f : families) {
    for (short item = 0; item < f.items; ++item) {
      SCOPED_TRACE(f.family * 100 + item);
      const SolidToolFn saved = SolidToolFor(f.which, item);
      static short expected;
      expected = item;
      ASSERT_TRUE(SetSolidTool(f.which, item, [] {
        ran = expected;
        selectedWhenRun = gSelect->Contains(solid);
        globals->CommandGroup = 100;
        ToolChanged = 1;
      }));
      set.Select(solid, 0, 1, 0);
      ASSERT_TRUE(set.Contains(solid));
      ran = -1;
      Choose(f.family, f.group, item);
      Char('q');  // ends a wait, should the tool not run
      SolidFamilyDispatch();
      EXPECT_EQ(ran, item);
      EXPECT_FALSE(selectedWhenRun);
      Drain();
      SetSolidTool(f.which, item, saved);
    }
  }
  set.DeselectAll(0);
  gSelect = savedSelect;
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
