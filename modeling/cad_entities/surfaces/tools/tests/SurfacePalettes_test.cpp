// The surface palettes: how they are made and hang together, which item of
// which palette reaches which tool through the main loop's dispatch, and
// the lengths the surface tools start with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "CommandLoop.h"
#include "PaletteStartup.h"
#include "ShellMenus.h"
#include "base/IString.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/MeshTools.h"
#include "cad_entities/solids/tools/SolidDispatch.h"
#include "cad_entities/solids/tools/tests/FeatureDocumentFixture.h"
#include "cad_entities/surfaces/tools/SurfaceDispatch.h"
#include "cad_entities/surfaces/tools/SurfacePalettes.h"
#include "cad_entities/surfaces/tools/SurfaceToolDefaults.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/PaletteAreas.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolInput.h"
#include "ui/commands/ToolPictures.h"
#include "testing/english_texts.h"
#include "testing/test_env.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "test_paths.h"

namespace {

constexpr short kGroups[] = {kSurfFeatureGroup, kSurfLocalGroup, kSurfPrimGroup, kSurfUtilsGroup, kSurfGroup,
                             kSurfacesGroup};

// With the program's English texts, so that every text a palette or the
// status line shows is its wording.
class SurfacePalettesTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    previousTexts_ = gStringTable;
    gStringTable = zoltest::EnglishTexts();
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return 1;
    });
    savedSelect_ = gSelect;
    gSelect = &set_;
  }
  void TearDown() override {
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    SetToolInputHooks({});
    DestroyToolPalettes();
    SetMessageBoxDlgAnswerer({});
    gStringTable = previousTexts_;
    ToolInputTest::TearDown();
  }
  // The surface palettes made anew, as start-up makes them.
  static void Rebuild() {
    for (const short group : kGroups) delete SurfacePalette(group);
    RegisterSurfaceToolPopups();
  }
  static short Slot(short group) {
    PopUpClass* palette = SurfacePalette(group);
    const auto at = std::find(PaletteTable.begin(), PaletteTable.end(), palette);
    return palette && at != PaletteTable.end() ? static_cast<short>(at - PaletteTable.begin()) : -1;
  }

  std::vector<std::string> boxes;
  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
  IString* previousTexts_ = nullptr;
};

// Each palette as it is built: how it is made, where it hangs, its title
// and name, and every item's command name, picture, title and tool-tip
// (their wording is checked with the other tools' texts).
TEST_F(SurfacePalettesTest, PalettesFollowTheirTables) {
  struct Item {
    short icon;
    std::uint32_t title, tip;
    const char* name;
  };
  struct Palette {
    short group;
    const char* name;
    std::uint32_t title;
    short parentItem;
    std::vector<Item> items;
  };
  const Palette palettes[] = {
      {kSurfacesGroup, "Surfaces:", 1576, -1,
       {{900, 4032, 4033, "Surface Prims"}, {904, 1579, 1580, "Surface"}, {1700, 4588, 4589, "Surface Features"},
        {1700, 1581, 1582, "Surface Utils"}, {226, 4590, 4591, "Surface Local"}}},
      {kSurfPrimGroup, "SurfPrim:", 5318, 0,
       {{900, 1537, 1538, "Plane"}, {11050, 3717, 3718, "Surf Sphere"}, {11052, 3719, 3720, "Surf Block"},
        {11053, 3721, 3722, "Surf Cylinder"}, {11057, 3723, 3724, "Surf Pyramid"}}},
      {kSurfGroup, "Surf:", 1536, 1,
       {{904, 1543, 1544, "Net"}, {320, 4707, 4708, "Ruled"}, {903, 1539, 1540, "Skin"},
        {905, 1541, 1542, "NSided"}, {902, 1545, 1546, "Revolution"}, {188, 1547, 1518, "Swept1"},
        {153, 1547, 1519, "Swept2"}, {186, 1547, 1520, "Swept3"}, {906, 1549, 1550, "Tube"}}},
      {kSurfFeatureGroup, "SurfFeature:", 4592, 2,
       {{899, 1551, 1552, "Offset"}, {187, 1553, 1554, "Blend"}, {138, 1555, 1556, "Draft"},
        {161, 1557, 1558, "Fillet"}, {5400, 4593, 4594, "Tangent Cover"}}},
      {kSurfUtilsGroup, "SurfUtls:", 1559, 3,
       {{1700, 1560, 1561, "Cut"}, {1701, 1562, 1563, "Project"}, {1702, 1564, 1565, "Surf/Surf Intersect"},
        {1703, 1566, 1567, "Curve/Surf Intersect"}, {1705, 1568, 1569, "2DBoolean"}, {898, 1570, 1571, "Join"},
        {1706, 1572, 1573, "Trim"}, {327, 4815, 4816, "Silhouette Curve"}}},
      {kSurfLocalGroup, "SurfLocal:", 4498, 4,
       {{5604, 4499, 4500, "Match Surface"}, {5602, 4501, 4502, "Rebuild Surface"},
        {5603, 4503, 4504, "Untrim Surface"}, {5601, 4505, 4506, "Elevate Surface"},
        {5600, 4507, 4508, "Add Knot Surface"}}},
  };
  ASSERT_TRUE(BuildMainToolPalette());
  MainPalette->Selection = 3;
  Rebuild();
  PopUpClass* surfaces = SurfacePalette(kSurfacesGroup);
  ASSERT_NE(surfaces, nullptr);
  EXPECT_EQ(SurfacesPopup, surfaces);
  EXPECT_EQ(surfaces->PosX, MainPalette->PosX);
  EXPECT_EQ(surfaces->PosY, MainPalette->PosY + MainPalette->GetHeight() + 15) << "15 pixels under the main palette";
  for (const Palette& p : palettes) {
    SCOPED_TRACE(p.name);
    PopUpClass* palette = SurfacePalette(p.group);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->EnglishTitle, p.name);
    EXPECT_EQ(palette->Title, LanguageText(p.title));
    EXPECT_FALSE(palette->Title.empty()) << p.title << " has no wording";
    EXPECT_EQ(palette->Kind, POPUP_SKINNED);
    EXPECT_EQ(palette->FrameStyle, POPUP_SKINNED) << "a 4-pixel border";
    EXPECT_EQ(palette->SkinStyle, 0);
    EXPECT_EQ(palette->IsToolPalette, 1);
    EXPECT_EQ(palette->ButtonWidth, 30);
    EXPECT_EQ(palette->ButtonHeight, 24);
    EXPECT_EQ(palette->Selection, 0);
    EXPECT_EQ(palette->MenuId, p.group);
    if (p.parentItem >= 0) {
      EXPECT_EQ(palette->Orientation, kHorizontalPalette);
      EXPECT_EQ(palette->GetNumRows(), 1) << "one row";
      EXPECT_EQ(palette->PosX, 100);
      EXPECT_EQ(palette->PosY, 100);
      EXPECT_EQ(palette->ParentId, kSurfacesGroup);
      EXPECT_EQ(surfaces->GetChildId(p.parentItem), p.group);
      EXPECT_EQ(surfaces->GetItemValue(p.parentItem), p.group) << "the item carries the group it opens";
    } else {
      EXPECT_EQ(palette->Orientation, kVerticalPalette);
      EXPECT_EQ(palette->GetNumCols(), 1) << "one column";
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
      EXPECT_FALSE(LanguageText(item.title).empty() || LanguageText(item.tip).empty()) << "no wording";
      EXPECT_NE(palette->GetToolTip(i).find(LanguageText(item.tip)), std::string::npos);
    }
  }
  for (const short skinMode : {5039, 5040}) EXPECT_NE(ToolPicture(skinMode), plat::Bitmap{}) << skinMode;
  // "Mesh:" is built among them, after "SurfUtls:".
  const short order[] = {Slot(kSurfacesGroup), Slot(kSurfGroup),      Slot(kSurfUtilsGroup), Slot(110),
                         Slot(kSurfPrimGroup), Slot(kSurfLocalGroup), Slot(kSurfFeatureGroup)};
  EXPECT_TRUE(std::is_sorted(std::begin(order), std::end(order))) << "built in their order";
  EXPECT_EQ(order[0], 1) << "the slot after the main palette's";
  EXPECT_EQ(gMeshPalette, SurfacePalette(110));
  EXPECT_EQ(globals->GetWindowSlot(3), surfaces->WindowId) << "the Window menu's Surfaces item shows it";
  EXPECT_EQ(globals->GetWindowSlot(2), gMeshPalette->WindowId);
  EXPECT_TRUE(boxes.empty());
  RegisterSurfaceToolPopups();
  EXPECT_EQ(SurfacePalette(kSurfacesGroup), surfaces) << "built once";
  EXPECT_EQ(Slot(kSurfFeatureGroup), order[6]);
}

// With no room left in the palette table the palette class says so for
// each palette laid out, and nothing half-made stays behind: no "Surfaces:"
// to place "Solids:" under, no "Mesh:" outside the table.
TEST_F(SurfacePalettesTest, AFullPaletteTableIsReported) {
  std::vector<PopUpClass*> fillers;
  for (PopUpClass*& slot : PaletteTable) {
    if (slot) continue;
    fillers.push_back(new PopUpClass(kVerticalPalette, POPUP_SKINNED, 0, 1, 0, 0));
    slot = fillers.back();
  }
  gMeshPalette = nullptr;
  const short slotBefore = globals->GetWindowSlot(3);
  RegisterSurfaceToolPopups();
  EXPECT_EQ(boxes, (std::vector<std::string>{"Popup Array FULL!", "Popup Array FULL!"})) << "\"Surfaces:\", \"Mesh:\"";
  EXPECT_EQ(SurfacesPopup, nullptr);
  EXPECT_EQ(gMeshPalette, nullptr);
  EXPECT_EQ(globals->GetWindowSlot(3), slotBefore);
  for (const short group : kGroups) EXPECT_EQ(SurfacePalette(group), nullptr) << group;
  for (PopUpClass* filler : fillers) {
    std::replace(PaletteTable.begin(), PaletteTable.end(), filler, static_cast<PopUpClass*>(nullptr));
    delete filler;
  }
}

// Start-up puts "Surfaces:" under the main palette and "Solids:" under
// "Surfaces:"; the Window menu's "Surfaces" item shows and hides it.
TEST_F(SurfacePalettesTest, StartUpPlacesSurfacesAndTheWindowMenuShowsThem) {
  BuildAllPalettes();
  PopUpClass* surfaces = SurfacePalette(kSurfacesGroup);
  ASSERT_NE(surfaces, nullptr);
  ASSERT_NE(MainPalette, nullptr);
  EXPECT_EQ(surfaces->PosY, MainPaletteBottom + 15);
  PopUpClass* solids = SolidPalette(kSolidsGroup);
  ASSERT_NE(solids, nullptr);
  EXPECT_EQ(solids->PosY, surfaces->PosY + surfaces->GetHeight() + 15);
  EXPECT_EQ(surfaces->IsShown, 0);
  ToggleWindowSlot(3);
  EXPECT_EQ(surfaces->IsShown, 1);
  ToggleWindowSlot(3);
  EXPECT_EQ(surfaces->IsShown, 0);
}

int gRuns = 0;
short gRanItem = -1;
bool gSelectedWhenRun = false;
EntData* gEntity = nullptr;
int gKeysRead = 0;

// A tool that records its run and then has the user choose a tool of
// another group.
template <short kItem>
void RecordingTool() {
  ++gRuns;
  gRanItem = kItem;
  gSelectedWhenRun = gSelect->Contains(gEntity);
  globals->CommandGroup = kMainPaletteGroup;
  ToolChanged = 1;
}

class SurfaceDispatchTest : public SurfacePalettesTest {
 protected:
  void SetUp() override {
    SurfacePalettesTest::SetUp();
    RegisterSurfaceToolPopups();
    // A key that stands for the choice of a tool outside group 120.
    ToolInputHooks hooks;
    hooks.typeKey = [](std::uint8_t key) {
      if (key != 'q') return false;
      ++gKeysRead;
      globals->CommandGroup = kMainPaletteGroup;
      ToolChanged = 1;
      return true;
    };
    SetToolInputHooks(hooks);
    const Pt3D ends[2] = {{0, 0, 0}, {1, 0, 0}};
    gEntity = CreateLineEntity(ends, 2);
    gRuns = 0;
    gRanItem = -1;
    gKeysRead = 0;
  }
  void TearDown() override {
    gEntity = nullptr;
    SurfacePalettesTest::TearDown();
  }
  static void Choose(short family, short group, short item) {
    SurfacePalette(kSurfacesGroup)->Selection = family;
    if (PopUpClass* palette = SurfacePalette(group)) palette->Selection = item;
    globals->CommandGroup = kSurfacesGroup;
    globals->CommandItem = family;
    ToolChanged = 0;
  }
};

// Through the main loop's dispatch of group 120: the chosen item runs its
// tool, with the selection kept only for "Swept1"; an item whose tool is
// taken out says so, and an item outside its palette waits, both until the
// user chooses another tool.
TEST_F(SurfaceDispatchTest, EachItemReachesItsToolOrWaits) {
  struct Case {
    const char* what;
    short family, group, item;
    SurfaceToolFn tool;  // installed for the item while the case runs (null: taken out)
    bool keepsSelection;
    int shownText;  // 0: the tool ran
  } const cases[] = {
      {"Plane", 0, kSurfPrimGroup, 0, RecordingTool<0>, false, 0},
      {"Surf Pyramid", 0, kSurfPrimGroup, 4, RecordingTool<4>, false, 0},
      {"Skin", 1, kSurfGroup, 2, RecordingTool<2>, false, 0},
      {"Swept1", 1, kSurfGroup, 5, RecordingTool<5>, true, 0},
      {"Tube", 1, kSurfGroup, 8, RecordingTool<8>, false, 0},
      {"Tangent Cover", 2, kSurfFeatureGroup, 4, RecordingTool<4>, false, 0},
      {"Silhouette Curve", 3, kSurfUtilsGroup, 7, RecordingTool<7>, false, 0},
      {"Match Surface", 4, kSurfLocalGroup, 0, RecordingTool<0>, false, 0},
      {"Swept2", 1, kSurfGroup, 6, RecordingTool<6>, false, 0},
      {"Project with its tool taken out", 3, kSurfUtilsGroup, 1, nullptr, false, 874},
      {"Rebuild with its tool taken out", 4, kSurfLocalGroup, 1, nullptr, false, 874},
      {"item past \"Surf:\"", 1, kSurfGroup, 9, nullptr, false, 1583},
      {"item past \"SurfUtls:\"", 3, kSurfUtilsGroup, 8, nullptr, false, 1583},
      {"item before \"SurfLocal:\"", 4, kSurfLocalGroup, -1, nullptr, false, 1583},
      {"item past \"Surfaces:\"", 5, kSurfGroup, 0, nullptr, false, 1583},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto family = static_cast<SurfaceFamily>(c.family);
    const SurfaceToolFn saved = SurfaceToolFor(family, c.item);
    const bool install = c.tool || c.shownText == 874;
    if (install) {
      ASSERT_TRUE(SetSurfaceTool(family, c.item, c.tool));
    }
    set_.Select(gEntity, 0, 1, 0);
    gRuns = 0;
    gRanItem = -1;
    gKeysRead = 0;
    ShowStatusMessage(1, 0, "");
    Choose(c.family, c.group, c.item);
    Char('q');  // ends a wait, should the tool not run
    DispatchCommand(kSurfacesGroup, c.family);
    EXPECT_EQ(ToolChanged, 1);
    EXPECT_EQ(globals->CommandGroup, kMainPaletteGroup) << "the dispatch ended with the user's choice";
    if (c.shownText == 0) {
      EXPECT_EQ(gRuns, 1);
      EXPECT_EQ(gRanItem, c.item);
      EXPECT_EQ(gSelectedWhenRun, c.keepsSelection);
    } else {
      EXPECT_EQ(gRuns, 0);
      EXPECT_EQ(gKeysRead, 1) << "it waited for the next choice";
      EXPECT_EQ(LastStatusMessage(), LanguageText(static_cast<std::uint32_t>(c.shownText)));
    }
    Drain();
    if (install) SetSurfaceTool(family, c.item, saved);
  }
  EXPECT_EQ(LastPaletteGroup, kSurfacesGroup);
  EXPECT_FALSE(SetSurfaceTool(SurfaceFamily::Utilities, 8, RecordingTool<8>)) << "no such item";
  EXPECT_FALSE(SetSurfaceTool(static_cast<SurfaceFamily>(5), 0, RecordingTool<0>));
  EXPECT_EQ(SurfaceToolFor(SurfaceFamily::Surfaces, 9), nullptr);
}

// A new choice on "SurfUtls:" or "SurfLocal:" while one of its tools runs
// goes on in that palette without deselecting again; a choice on another
// palette of "Surfaces:" goes back through the group and deselects.
TEST_F(SurfaceDispatchTest, AnotherChoiceGoesOnWithoutLeavingTheSurfaceTools) {
  struct Case {
    const char* what;
    short family, group, firstItem;
    short nextFamily, nextGroup, nextItem;
    bool keepsSelection;
  } const cases[] = {
      {"Cut, then Join", 3, kSurfUtilsGroup, 0, 3, kSurfUtilsGroup, 5, true},
      {"Match, then Untrim", 4, kSurfLocalGroup, 0, 4, kSurfLocalGroup, 2, true},
      {"Cut, then Offset", 3, kSurfUtilsGroup, 0, 2, kSurfFeatureGroup, 0, false},
      {"Plane, then Swept1", 0, kSurfPrimGroup, 0, 1, kSurfGroup, 5, true},
      {"Plane, then Net", 0, kSurfPrimGroup, 0, 1, kSurfGroup, 0, false},
  };
  static short nextGroup, nextItem;
  static int firstRuns;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nextGroup = c.nextGroup;
    nextItem = c.nextItem;
    firstRuns = 0;
    const auto first = static_cast<SurfaceFamily>(c.family), next = static_cast<SurfaceFamily>(c.nextFamily);
    const SurfaceToolFn savedFirst = SurfaceToolFor(first, c.firstItem), savedNext = SurfaceToolFor(next, c.nextItem);
    // The first tool selects something, then the user presses the next
    // tool's button.
    ASSERT_TRUE(SetSurfaceTool(first, c.firstItem, [] {
      ++firstRuns;
      gSelect->Select(gEntity, 0, 1, 0);
      PopUpClass::OnSelect(SurfacePalette(nextGroup), nextItem);
      ToolChanged = 1;
    }));
    ASSERT_TRUE(SetSurfaceTool(next, c.nextItem, RecordingTool<0>));
    gRuns = 0;
    Choose(c.family, c.group, c.firstItem);
    Char('q');  // ends a wait, should the next tool not run
    DispatchCommand(kSurfacesGroup, c.family);
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(gRuns, 1) << "the next tool ran";
    EXPECT_EQ(gSelectedWhenRun, c.keepsSelection);
    EXPECT_EQ(SurfacePalette(kSurfacesGroup)->Selection, c.nextFamily);
    Drain();
    SetSurfaceTool(first, c.firstItem, savedFirst);
    SetSurfaceTool(next, c.nextItem, savedNext);
  }
}

// The lengths the surface tools start with: the tube radius from the width
// of the view, then whole metric values in millimetre and centimetre
// documents; every other unit keeps the inch values.
TEST_F(SurfacePalettesTest, StartingSizesFollowTheViewAndTheDocumentUnit) {
  constexpr double kMm = 1 / 25.4;
  struct Case {
    const char* what;
    LengthUnit unit;
    double viewWidth;  // 0: no current view
    double tube, fillet, offset, sweptZ, sweptLength, draft;
  } const cases[] = {
      {"inches, view 100 wide", kUnitInch, 100, 5, 0.5, 0.25, 1, 1, 2},
      {"inches, view 10 wide", kUnitInch, 10, 0.5, 0.5, 0.25, 1, 1, 2},
      {"inches, view 30 wide (1.5 rounds up)", kUnitInch, 30, 2, 0.5, 0.25, 1, 1, 2},
      {"inches, view 50 wide", kUnitInch, 50, 3, 0.5, 0.25, 1, 1, 2},
      {"inches, view 29 wide", kUnitInch, 29, 1, 0.5, 0.25, 1, 1, 2},
      {"inches, no view", kUnitInch, 0, 1, 0.5, 0.25, 1, 1, 2},
      {"inches, view turned inside out", kUnitInch, -40, 1, 0.5, 0.25, 1, 1, 2},
      {"metres keep the view's radius", kUnitMetre, 100, 5, 0.5, 0.25, 1, 1, 2},
      {"feet", kUnitFoot, 100, 5, 0.5, 0.25, 1, 1, 2},
      {"millimetres", kUnitMillimetre, 100, 20 * kMm, 10 * kMm, 10 * kMm, 10 * kMm, 10 * kMm, 20 * kMm},
      {"centimetres: a tenth of the same number, the same length", kUnitCentimetre, 100, 20 * kMm, 10 * kMm,
       10 * kMm, 10 * kMm, 10 * kMm, 20 * kMm},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gTubeRadius = 1;
    gFilletRadius = 0.5;
    gSurfaceOffsetDistance = 0.25;
    gSwept1Vector = {0, 0, 1};
    gSwept1Length = 1;
    gDraftDistance = 2;
    view.windowMin = {-3, 0, 0};
    view.windowMax = {-3 + c.viewWidth, 30, 0};
    gCurView = c.viewWidth == 0 ? nullptr : &view;
    {
      const ScopedDocumentUnit unit(c.unit);
      Rebuild();
    }
    gCurView = &view;
    EXPECT_NEAR(gTubeRadius, c.tube, 1e-12);
    EXPECT_NEAR(gFilletRadius, c.fillet, 1e-12);
    EXPECT_NEAR(gSurfaceOffsetDistance, c.offset, 1e-12);
    EXPECT_NEAR(gSwept1Vector.z, c.sweptZ, 1e-12);
    EXPECT_EQ(gSwept1Vector.x, 0);
    EXPECT_NEAR(gSwept1Length, c.sweptLength, 1e-12);
    EXPECT_NEAR(gDraftDistance, c.draft, 1e-12);
  }
}

}  // namespace
