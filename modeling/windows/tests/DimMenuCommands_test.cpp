// The Dimension menu's choices: on the selected dimensions, one undo step
// each, or on the defaults of new dimensions with their preferences key; the
// check marks follow the first selected dimension or the defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "base/FolderResolver.h"
#include "base/FoundationPrefs.h"
#include "base/IniFile.h"
#include "base/IString.h"
#include "base/LengthUnits.h"
#include "base/MenuState.h"
#include "base/ShellFolders.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/misc/FontTable.h"
#include "dialogs/ChangeLayerDlg.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/zolArrowSizeDlgC.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/DimNumberFormat.h"
#include "dimensions/DimStdDefs.h"
#include "dimensions/DimenClass.h"
#include "display/view/ColorPalette.h"
#include "MenuCommands.h"
#include "plat/test.h"
#include "testing/test_env.h"
#include "ui/commands/DimMenuCommands.h"
#include "ui/commands/DimensionMenu.h"
#include "ui/commands/FontMenus.h"
#include "ui/commands/MenuBars.h"
#include "ui/commands/TextMenu.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuBar.h"
#include "ui/zolMenuItem.h"
#include "undo/UndoManager.h"
#include "test_paths.h"

namespace {

// The preferences section that StoredKey reads and that the defaults test deletes before each
// choice.
constexpr const char* kSection = "DefaultDim";
// Dimension subtypes. AddDimension gives an angular one three points and a horizontal one two, and
// the linear and angular menus each act on their own kind.
constexpr std::uint8_t kHorizontal = 76, kAngular = 83;

// The folder is looked up through the environment variable, so the remembered folder state is
// dropped after the variable changes; otherwise an earlier answer could still be used.
void UseProgramFolder(const std::string& folder) {
  setenv("ZOL_PROGRAM_DIR", folder.c_str(), 1);
  ResetExeFolder();
  FILE_ForgetFolderState();
}

// Sum of the counts passed to the beep listener, so one call reporting 4 and four calls reporting
// 1 give the same total. SetUp sets it back to 0 for each test.
int gBeeps = 0;

// Builds the real menu bars over a private context, entity list, undo manager and layer set, with
// a preferences file in a temporary folder. Tests pick items by menu and item number, then look at
// the default styles, the dimensions, the stored keys and the check marks. What is process-wide is
// saved in SetUp and put back in TearDown, so the tests do not depend on their order.
class DimMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    if (const char* old = std::getenv("ZOL_PROGRAM_DIR")) savedProgramDir_ = old;
    UseProgramFolder(std::string(ZOL_STAGE_DIR) + "/bin/");
    ASSERT_EQ(LoadStringTable(), 1);
    savedHooks_ = GetMenuStateHooks();
    InstallMenuBarHooks();
    // These globals point at members of the fixture. TearDown has to take them back before the
    // fixture is destroyed, or they would dangle into the next test.
    savedGlobals_ = globals;
    globals = &app_;
    gEntList = &list_;
    gUndo = &undo_;
    gLayers = &layers_;
    // The palette is shared by the whole process and is not torn down here, so only the first test
    // to need it creates it.
    if (!ColorPalette::Exists()) ColorPalette::Create();
    folder_ = zoltest::MakeTempFolder("dimmenus");
    standards_ = std::make_unique<DimStdDefs>(DimStdFiles{folder_ + "none.ini", folder_ + "user.ini", 1});
    SetDimMenuPrefsPath(folder_ + "prefs.ini");
    // Choices made with nothing selected write straight into these two process-wide styles, so
    // their starting values are kept for TearDown.
    savedStyle_ = DefaultDimStyle;
    savedAngular_ = AngularDimDefaults;
    UseUnit(kUnitInch);
    // The table is filled before the font menus are built from it, and the fixed pair of names
    // gives the font rows a known item number.
    FontTable::Build({{"Gamma", false}, {"Beta", true}});  // 2 Beta, 3 Gamma
    // The bars come first, since the font and dimension refreshes fill menus that belong to them.
    BuildMenuBars(DoMenuCommand, MenuCommandBuilt);
    BuildFontMenus();
    RefreshDimensionMenu();
    gBeeps = 0;
    SetBeepListener([](int count) { gBeeps += count; });
  }
  void TearDown() override {
    SetBeepListener(nullptr);
    SetChangeLayerDlgAnswerer({});
    SetArrowSizeAnswerer({});
    DesignExplorerCommand(0, 0);
    DestroyMenuBars();
    FontTable::Clear();
    DefaultDimStyle = savedStyle_;
    AngularDimDefaults = savedAngular_;
    SetDimMenuPrefsPath("");
    standards_.reset();
    // The undo groups and the list are emptied while gUndo and gEntList still point at them; the
    // pointers are cleared only afterwards.
    undo_.ClearAll();
    list_.Clear(true);
    gLayers = nullptr;
    gUndo = nullptr;
    gEntList = nullptr;
    globals = savedGlobals_;
    // The published preferences hold a pointer to units_, so empty ones replace them before that
    // member goes away.
    PublishFoundationPrefs({});
    SetMenuStateHooks(savedHooks_);
    FreeStringTable();
    UseProgramFolder(savedProgramDir_);
  }
  // A command id carries the menu in its high part and the item in the low byte: menu 5, item 3
  // would be 5 * 256 + 3 = 1283. The result is null when the menu has no such item.
  static const zolMenuItem* Item(short menuId, short item) {
    return gMenuBar->GetMenu()->FindItem(menuId * 256 + item);
  }
  // The item's text without its mnemonic mark.
  static std::string Label(short menuId, short item) {
    // A missing item gives an empty label rather than a crash, so a comparison with the expected
    // text fails cleanly.
    const zolMenuItem* entry = Item(menuId, item);
    std::string text = entry ? entry->GetText() : "";
    std::erase(text, '&');
    return text;
  }
  // A missing item counts as unchecked. A test that expects no mark should therefore make sure
  // separately that the item exists.
  static bool Checked(short menuId, short item) {
    const zolMenuItem* entry = Item(menuId, item);
    return entry && entry->IsChecked();
  }
  // Goes through the menu bar as a user's choice would, so the id decoding and the command routing
  // are tested too. A failed assertion here leaves only this helper; the calling test runs on.
  static void Choose(short menuId, short item) { ASSERT_EQ(gMenuBar->DispatchCommand(menuId * 256 + item), 1); }
  // Publishes a pointer to the fixture's own units_, which therefore has to outlive the published
  // preferences. Calling it again switches the unit in the middle of a test.
  void UseUnit(LengthUnit unit) {
    units_.UnitType = unit;
    FoundationPrefs prefs;
    prefs.unit = &units_;
    PublishFoundationPrefs(prefs);
  }
  // Opens the file afresh on each call, so it sees what a command has really written out and not a
  // cached value. A key that is absent reads as an empty string.
  std::string StoredKey(const char* key) {
    IniFile prefs(folder_ + "prefs.ini", false);
    char value[128] = {};
    prefs.GetString(kSection, key, "", value, sizeof value);
    return value;
  }
  // The new dimension starts with a copy of the current default style, which is why untouched
  // fields can be compared with the saved defaults. Dimensions are appended, so the order of the
  // calls is the order in the list.
  DimenClass* AddDimension(std::uint8_t subtype, bool selected) {
    auto* d = new DimenClass(DefaultDimStyle);
    d->Header.SetSubType(subtype);
    const Pt3D pts[3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    d->AssignPoints(pts, subtype == kAngular ? 3 : 2);
    d->SetText("#");
    d->Header.Selected = selected ? 1 : 0;
    list_.Append(d);
    return d;
  }

  zolUnitPrefsGroup units_;
  AppContext app_;
  AppContext* savedGlobals_ = nullptr;
  EntListClass list_;
  UndoManager undo_;
  LayerClass layers_{true, false};
  std::unique_ptr<DimStdDefs> standards_;
  std::string folder_;
  DimStyle savedStyle_;
  AngularDimDefaultValues savedAngular_;
  MenuStateHooks savedHooks_;
  std::string savedProgramDir_;
};

// One row per menu item: the default it sets, its key and the mark it leaves.
struct DefaultRow {
  short menu, item;
  // A closure and not a value, because it has to read the setting after the choice has been made.
  std::function<double()> field;
  double want;
  const char* key;  // null: the choice writes no key
  // Null with a key present means the key must merely be non-empty, for values such as lengths
  // whose written form is not pinned down here.
  const char* stored;
  // 0 skips the check for a mark, as in the witness line row, where the choice switches the line
  // off.
  short checked;
};

TEST_F(DimMenuTest, WithNothingSelectedChoicesSetTheDefaultsTheirKeyAndTheMarks) {
  const DimStyle& s = DefaultDimStyle;
  const AngularDimDefaultValues& a = AngularDimDefaults;
  // Item numbers start at 1 and the places at 0, so item 4 of the linear precision menu means 3
  // decimal places. Items 11 and 12 of that menu choose tolerance types 3 and 4 instead and set
  // the sign of the lower tolerance. Item 11 comes after item 12 on purpose: the check for type 3
  // after the loops relies on it.
  const DefaultRow common[] = {
      {kDimArrowMenuId, 3, [&] { return s.ArrowType; }, 3, "DimArrowType", "3", 3},
      {kDimTextPlacementMenuId, 2, [&] { return s.TextPlacement; }, 2, "DimTextPlacement", "2", 2},
      {kLinearPrecisionMenuId, 4, [&] { return s.DecimalPlaces; }, 3, "DimLinearNumDec", "3", 4},
      {kLinearPrecisionMenuId, 12, [&] { return s.LowerTolerance; }, 0.001, "DimLinearTextTol", "4", 12},
      {kLinearPrecisionMenuId, 11, [&] { return s.LowerTolerance; }, -0.001, "DimLinearTextTol", "3", 11},
      {kLinTolPrecisionMenuId, 3, [&] { return s.ToleranceDecimalPlaces; }, 2, "DimLinearTol", "2", 3},
      {kDimTextStyleMenuId, 2, [&] { return s.FontStyle; }, 1, "DimFontStyle", "1", 2},
      {kDimTextStyleMenuId, 1, [&] { return s.FontStyle; }, 0, "DimFontStyle", "0", 1},
      {kDimFontMenuId, 2, [&] { return s.FontName; }, static_cast<double>(FontTable::At(2)->id), "DimFontType", "Beta", 2},
      {kWitnessLineMenuId, 2, [&] { return s.WitnessEnd; }, 0, "DimWitnessEnd", "FALSE", 0},
      {kDimWeightMenuId, 11, [&] { return globals->DimensionPen.GetWeight(); }, 2, "DimWeight", nullptr, 11},
      {kAngularFormatMenuId, 3, [&] { return a.DecimalPlaces; }, 2, "DimAngularNumDec", "2", 3},
      {kAngularFormatMenuId, 6, [&] { return a.DecimalPlaces; }, 5, "DimAngularNumDec", "5", 6},
      {kAngularTolPrecisionMenuId, 5, [&] { return a.ToleranceDecimalPlaces; }, 4, nullptr, nullptr, 5},
  };
  // The text size menu depends on the unit, and the style keeps inches in both cases: 24 points
  // are 24 / 72 = 0.333 inch, and 5 millimetres are 5 / 25.4 = 0.197 inch.
  const struct {
    LengthUnit unit;
    DefaultRow size;
  } units[] = {
      {kUnitInch, {kDimTextSizeMenuId, 7, [&] { return s.FontHeight; }, 24 / 72.0, "DimFontHeight", nullptr, 7}},
      {kUnitMillimetre, {kDimTextSizeMenuId, 12, [&] { return s.FontHeight; }, 5 / 25.4, "DimFontHeight", nullptr, 12}},
  };
  for (const auto& u : units) {
    UseUnit(u.unit);
    std::vector<DefaultRow> rows(std::begin(common), std::end(common));
    rows.push_back(u.size);
    for (const DefaultRow& r : rows) {
      SCOPED_TRACE(testing::Message() << "unit " << u.unit << " menu " << r.menu << " item " << r.item);
      // With the section gone, a key found afterwards can only come from this row's choice and not
      // from an earlier row or the other unit.
      IniFile(folder_ + "prefs.ini", false).DeleteSection(kSection);
      const std::int16_t groups = undo_.CountUndoGroups();
      Choose(r.menu, r.item);
      EXPECT_NEAR(r.field(), r.want, 1e-9);
      if (r.key) {
        const std::string stored = StoredKey(r.key);
        EXPECT_FALSE(stored.empty()) << r.key;
        if (r.stored) {
          EXPECT_EQ(stored, r.stored);
        }
      }
      if (r.checked) {
        EXPECT_TRUE(Checked(r.menu, r.checked));
      }
      EXPECT_EQ(undo_.CountUndoGroups(), groups) << "the defaults are no undo step";
    }
    // The witness item is a toggle and its row has just switched the line off. Without this second
    // choice the next unit's pass would switch it on and miss the expected 0.
    Choose(kWitnessLineMenuId, 2);  // back on
  }
  EXPECT_EQ(s.ToleranceType, 3);
  EXPECT_TRUE(Checked(kDimColorMenuId, 1) || Checked(kDimColorMenuId, 10));
}

TEST_F(DimMenuTest, ColoursComeFromThePaletteInTheMenuOrder) {
  // Palette entry for each menu item, indexed by item - 1. The menu does not follow the palette's
  // order: item 4 takes entry 8 and item 7 takes entry 3.
  static constexpr int kEntries[] = {0, 1, 2, 8, 4, 5, 3, 7};
  for (short item = 1; item <= 8; ++item) {
    SCOPED_TRACE(item);
    Choose(kDimColorMenuId, item);
    bool ok = false;
    const RGBColor want = ColorPalette::GetColor(kEntries[item - 1], &ok);
    const RGBColor got = globals->DimensionPen.GetColor();
    EXPECT_EQ(got.r, want.r);
    EXPECT_EQ(got.g, want.g);
    EXPECT_EQ(got.b, want.b);
    EXPECT_TRUE(Checked(kDimColorMenuId, item));
    EXPECT_FALSE(StoredKey("DimColor").empty());
  }
}

// With one linear and one angular dimension selected and one not.
class DimMenuSelection : public DimMenuTest {
 protected:
  // The base has to run first, because AddDimension copies the default style and appends to the
  // list. The angular dimension follows the linear one, which makes it the last selected and the
  // linear one the first.
  void SetUp() override {
    DimMenuTest::SetUp();
    linear_ = AddDimension(kHorizontal, true);
    angular_ = AddDimension(kAngular, true);
    other_ = AddDimension(kHorizontal, false);
  }
  DimenClass* linear_ = nullptr;
  DimenClass* angular_ = nullptr;
  DimenClass* other_ = nullptr;
};

TEST_F(DimMenuSelection, ChoicesChangeTheSelectedDimensionsInOneUndoStepEach) {
  // The rows build on each other, since every choice is left in place for the next. The linear
  // precision row gives the linear dimension 1 decimal place, and the two angular format rows
  // still expect that 1 while the angular dimension goes to 0 and then 4. The tolerance places
  // work the same way: 5 on the linear one stays when the angular one becomes 1.
  const struct {
    short menu, item;
    std::function<double(const DimenClass&)> field;
    double onLinear, onAngular;
    short checked;
  } rows[] = {
      {kDimArrowMenuId, 5, [](const DimenClass& d) { return d.Style.ArrowType; }, 5, 5, 5},
      {kDimTextPlacementMenuId, 4, [](const DimenClass& d) { return d.Style.TextPlacement; }, 4, 4, 4},
      {kLinearPrecisionMenuId, 2, [](const DimenClass& d) { return d.Style.DecimalPlaces; }, 1, 3, 2},
      {kLinTolPrecisionMenuId, 6, [](const DimenClass& d) { return d.Style.ToleranceDecimalPlaces; }, 5, 3, 6},
      {kAngularFormatMenuId, 1, [](const DimenClass& d) { return d.Style.DecimalPlaces; }, 1, 0, 1},
      {kAngularFormatMenuId, 5, [](const DimenClass& d) { return d.Style.DecimalPlaces; }, 1, 4, 5},
      {kAngularTolPrecisionMenuId, 2, [](const DimenClass& d) { return d.Style.ToleranceDecimalPlaces; }, 5, 1, 2},
      {kDimTextStyleMenuId, 3, [](const DimenClass& d) { return d.Style.FontStyle; }, 2, 2, 3},
      {kWitnessLineMenuId, 1, [](const DimenClass& d) { return d.Style.WitnessStart; }, 0, 0, 0},
      {kDimTextSizeMenuId, 9, [](const DimenClass& d) { return d.GetLength(&DimStyle::FontHeight, false); },
       48 / 72.0, 48 / 72.0, 9},
      {kDimWeightMenuId, 12, [](const DimenClass& d) { return d.Header.Pen.GetWeight(); }, 3, 3, 12},
  };
  const DimStyle defaults = DefaultDimStyle;
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "menu " << r.menu << " item " << r.item);
    // Read before the choice, so the unselected dimension is compared with its own earlier value
    // and not with a fixed number.
    const double untouched = r.field(*other_);
    const double before = r.field(*linear_);
    const std::int16_t groups = undo_.CountUndoGroups();
    Choose(r.menu, r.item);
    EXPECT_NEAR(r.field(*linear_), r.onLinear, 1e-9);
    EXPECT_NEAR(r.field(*angular_), r.onAngular, 1e-9);
    EXPECT_NEAR(r.field(*other_), untouched, 1e-9);
    if (r.checked) {
      EXPECT_TRUE(Checked(r.menu, r.checked));
    }
    EXPECT_EQ(undo_.CountUndoGroups(), groups + 1);
    // One undo has to bring the old value back, which together with the count above shows that the
    // whole selection changed in a single step.
    DoUndoCommand(0);
    EXPECT_NEAR(r.field(*linear_), before, 1e-9) << "undo takes the step back";
    // The choice is made again because later rows expect its result. For the witness toggle this
    // works only because the undo has switched the line back on.
    Choose(r.menu, r.item);
  }
  // With a selection present the choices must pass the defaults by, so new dimensions keep their
  // old style.
  EXPECT_EQ(DefaultDimStyle.ArrowType, defaults.ArrowType);
  EXPECT_EQ(DefaultDimStyle.DecimalPlaces, defaults.DecimalPlaces);
  EXPECT_NEAR(DefaultDimStyle.FontHeight, defaults.FontHeight, 1e-12);
  EXPECT_TRUE(StoredKey("DimArrowType").empty()) << "the selection writes no key";
}

TEST_F(DimMenuSelection, ToleranceTypesKeepTheLowerToleranceSigned) {
  // Starts from type 3 with +0.02 and -0.02. Item 12 changes to type 4 and turns the lower
  // tolerance to +0.02; item 11 goes back to type 3 and makes it -0.02 again.
  linear_->Style.ToleranceType = 3;
  linear_->Style.UpperTolerance = 0.02;
  linear_->Style.LowerTolerance = -0.02;
  Choose(kLinearPrecisionMenuId, 12);
  EXPECT_EQ(linear_->Style.ToleranceType, 4);
  EXPECT_NEAR(linear_->Style.LowerTolerance, 0.02, 1e-12);
  EXPECT_EQ(angular_->Style.ToleranceType, savedStyle_.ToleranceType) << "angular dimensions keep theirs";
  Choose(kLinearPrecisionMenuId, 11);
  EXPECT_EQ(linear_->Style.ToleranceType, 3);
  EXPECT_NEAR(linear_->Style.LowerTolerance, -0.02, 1e-12);
  EXPECT_TRUE(Checked(kLinearPrecisionMenuId, 11));
}

TEST(ToleranceSignRules, FirstFittingRuleApplies) {
  // The result depends on both types as well as on the signs. From 3 to 4, (-0.1, 0.2) becomes
  // (0.1, 0.2), but from 6 to 4, (-0.1, -0.2) stays as it is. From 4 to 3 the upper value ends
  // positive and the lower negative, so (-0.1, -0.2) becomes (0.1, -0.2). From 1 to 2 nothing
  // changes.
  const struct {
    int from, to;
    double u, l, wantU, wantL;
  } rows[] = {
      {5, 4, 0.1, -0.2, 0.1, 0.2},   {6, 4, -0.1, -0.2, -0.1, -0.2}, {3, 4, 0.1, -0.2, 0.1, 0.2},
      {3, 4, -0.1, 0.2, 0.1, 0.2},   {4, 3, 0.1, 0.2, 0.1, -0.2},    {4, 3, -0.1, -0.2, 0.1, -0.2},
      {1, 4, 0.1, -0.2, 0.1, 0.2},   {4, 1, 0.1, 0.2, 0.1, -0.2},    {4, 2, -0.1, 0.2, -0.1, 0.2},
      {1, 2, 0.1, -0.2, 0.1, -0.2},  {4, 4, 0.1, 0.2, 0.1, 0.2},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.from << " -> " << r.to << " (" << r.u << ", " << r.l << ")");
    // The rules work in place through pointers, so they get copies and the row keeps its inputs
    // for the trace.
    double u = r.u, l = r.l;
    ApplyToleranceSignRules(r.from, r.to, &u, &l);
    EXPECT_DOUBLE_EQ(u, r.wantU);
    EXPECT_DOUBLE_EQ(l, r.wantL);
  }
}

// Each item of the angular format menu is the format an angle is written
// in: whole degrees, degrees and minutes, degrees, minutes and seconds, then
// one to three decimal places.
TEST_F(DimMenuTest, AngularFormatItemsGiveTheFormatTheirCaptionShows) {
  // 0.130102 degrees are 7.806 minutes. The item without seconds rounds that to 8', while the one
  // with seconds keeps 7' and turns the remaining 0.806 minutes into 48". Three decimal places
  // give 53.130, whose last zero is suppressed, so items 5 and 6 show the same text.
  const struct {
    short item;
    const char* text;  // of 53.130102 degrees, zeros suppressed
  } rows[] = {{1, "53\xC2\xB0"},  {2, "53\xC2\xB0 8'"},       {3, "53\xC2\xB0 7' 48\""},
              {4, "53.1\xC2\xB0"}, {5, "53.13\xC2\xB0"}, {6, "53.13\xC2\xB0"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.item);
    Choose(kAngularFormatMenuId, r.item);
    EXPECT_EQ(AngularDimDefaults.DecimalPlaces, r.item - 1);
    // The marks exclude one another: the chosen item has one and the other five have none.
    for (short other = 1; other <= 6; ++other) EXPECT_EQ(Checked(kAngularFormatMenuId, other), other == r.item);
    EXPECT_EQ(FormatDimNumber(kUnitInch, false, 53.130102, DimNumberKind::kAngle, AngularDimDefaults.DecimalPlaces,
                              false, false),
              r.text);
  }
}

TEST_F(DimMenuTest, StandardItemsAreListPositionsAndTheLastItemStaysInTheMenu) {
  // A user standard after a deleted one: its position and code differ.
  DimStdEntry first = *standards_->GetEntry(0);
  // Each user standard starts as a copy of an existing entry. Shop B also gets its own text
  // placement and arrow type, so choosing it later has a visible effect on the defaults.
  first.Editable = 1;
  std::snprintf(first.Style.StandardName.data(), first.Style.StandardName.size(), "%s", "Shop A");
  ASSERT_TRUE(standards_->AddUser(first));
  DimStdEntry second = *standards_->GetEntry(1);
  second.Editable = 1;
  second.Style.TextPlacement = 1;
  second.Style.ArrowType = 7;
  std::snprintf(second.Style.StandardName.data(), second.Style.StandardName.size(), "%s", "Shop B");
  ASSERT_TRUE(standards_->AddUser(second));
  int index = -1;
  ASSERT_TRUE(standards_->FindByName("Shop A", &index));
  // Removing Shop A moves Shop B up one position in the list while its code stays, which opens the
  // gap the test needs.
  ASSERT_TRUE(standards_->DeleteAt(index));
  const DimStdEntry* b = standards_->FindByName("Shop B", &index);
  ASSERT_TRUE(b);
  ASSERT_NE(b->Code(), index + 1) << "the case needs a gap in the codes";
  // The standards were changed directly and not through a menu command, so the menu has to be
  // rebuilt before its items are read.
  RefreshDimensionMenu();
  // List positions start at 0 and menu items at 1.
  const short item = static_cast<short>(index + 1);
  ASSERT_TRUE(Item(kDimStandardMenuId, item));
  EXPECT_EQ(Label(kDimStandardMenuId, item), "Shop B");
  const zolMenuItem* none = Item(kDimStandardMenuId, kNoStandardItem);
  ASSERT_TRUE(none) << "the last item's command id decodes to the standard menu";
  EXPECT_FALSE(none->IsEnabled());

  Choose(kDimStandardMenuId, item);
  EXPECT_STREQ(DefaultDimStyle.StandardName.data(), "Shop B");
  EXPECT_EQ(DefaultDimStyle.ArrowType, 7);
  EXPECT_EQ(StoredKey("DimStandard"), "Shop B");
  EXPECT_TRUE(Checked(kDimStandardMenuId, item));
  EXPECT_FALSE(Checked(kDimStandardMenuId, kNoStandardItem));
  // A small change to one field is enough for the default style to match no standard any more,
  // although it still carries the name Shop B. The mark then moves to the last item at the next
  // refresh.
  DefaultDimStyle.ExtensionGap += 0.5;
  RefreshDimensionMenu();
  EXPECT_TRUE(Checked(kDimStandardMenuId, kNoStandardItem)) << "no standard matches";
}

TEST_F(DimMenuSelection, AStandardOnTheSelectionKeepsItsOffsetAndToleranceType) {
  // Both values are set by hand on one dimension, so it shows if the standard overwrites them with
  // its own.
  linear_->SetLineOffset(1.25, true);
  linear_->Style.ToleranceType = 5;
  const std::int16_t groups = undo_.CountUndoGroups();
  Choose(kDimStandardMenuId, 2);
  // Item 2 is the standard at position 1 of the list.
  EXPECT_STREQ(linear_->Style.StandardName.data(), standards_->GetEntry(1)->Name().c_str());
  EXPECT_NEAR(linear_->GetLineOffset(true), 1.25, 1e-12);
  EXPECT_EQ(linear_->Style.ToleranceType, 5);
  EXPECT_EQ(undo_.CountUndoGroups(), groups + 1);
  EXPECT_STRNE(DefaultDimStyle.StandardName.data(), "") ;
  EXPECT_TRUE(StoredKey("DimStandard").empty());
}

TEST_F(DimMenuTest, TheLayerItemChangesTheDimensionLayerOnlyWithNothingSelected) {
  const LayerId other = layers_.CreateLayer("Notes", kRootLayer, false);
  ASSERT_NE(other, kNoLayer);
  int asked = 0;
  // Takes the place of the layer dialog: it writes the picked layer through the pointer, and its
  // result tells the command to accept with 1 or cancel with 0.
  SetChangeLayerDlgAnswerer([&](const char*, std::uint16_t* layer) -> short {
    ++asked;
    *layer = other;
    return 1;
  });
  // The count is taken before the choice, so exactly one repaint of the explorer can be told from
  // none or several.
  const int repaints = DesignExplorerOpen(0)->Repaints();
  Choose(kDimLayerMenuId, 3);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(layers_.GetDimensionLayer(), other);
  EXPECT_EQ(DesignExplorerOpen(0)->Repaints(), repaints + 1);
  // After the change the menu shows the new dimension layer as its checked first item, and item 3,
  // which opens the dialog, is still there.
  ASSERT_TRUE(Item(kDimLayerMenuId, 1));
  EXPECT_EQ(Label(kDimLayerMenuId, 1), "Notes");
  EXPECT_TRUE(Checked(kDimLayerMenuId, 1));
  ASSERT_TRUE(Item(kDimLayerMenuId, 3));

  SetChangeLayerDlgAnswerer([&](const char*, std::uint16_t*) -> short { return 0; });
  const LayerId before = layers_.GetDimensionLayer();
  Choose(kDimLayerMenuId, 3);
  EXPECT_EQ(layers_.GetDimensionLayer(), before) << "cancel changes nothing";

  AddDimension(kHorizontal, true);
  asked = 0;
  Choose(kDimLayerMenuId, 3);
  EXPECT_EQ(asked, 0);
}

TEST_F(DimMenuSelection, ArrowSizesGoToTheSelectionInOneStepOrElseToTheDefaults) {
  double shownLength = 0;
  bool answer = true;
  // The sizes are written even when the answer is a cancel, so the cancel case below proves that
  // the command throws the edited values away.
  SetArrowSizeAnswerer([&](ArrowSize& arrow) {
    shownLength = arrow.length;
    arrow.SetLength(0.5);
    arrow.SetWidth(0.125);
    return answer;
  });
  // Two different lengths show which dimension the dialog was opened on: 0.4 belongs to the
  // angular one, which stands later in the list.
  linear_->Style.ArrowLength = 0.3;
  angular_->Style.ArrowLength = 0.4;
  const double defaultLength = DefaultDimStyle.ArrowLength;
  const std::int16_t groups = undo_.CountUndoGroups();
  Choose(kDimensionMenuId, 17);
  EXPECT_NEAR(shownLength, 0.4, 1e-6) << "the dialog opens on the last selected dimension";
  for (const DimenClass* d : {linear_, angular_}) {
    EXPECT_NEAR(d->Style.ArrowLength, 0.5, 1e-12);
    EXPECT_NEAR(d->Style.ArrowHeight, 0.125, 1e-12);
  }
  EXPECT_NEAR(other_->Style.ArrowLength, savedStyle_.ArrowLength, 1e-12);
  EXPECT_EQ(undo_.CountUndoGroups(), groups + 1);
  EXPECT_NEAR(DefaultDimStyle.ArrowLength, defaultLength, 1e-12);

  answer = false;
  // With the selection cleared, the same item now works on the defaults.
  linear_->Header.Selected = angular_->Header.Selected = 0;
  Choose(kDimensionMenuId, 17);
  EXPECT_NEAR(DefaultDimStyle.ArrowLength, defaultLength, 1e-12) << "cancel changes nothing";
  answer = true;
  Choose(kDimensionMenuId, 17);
  EXPECT_NEAR(DefaultDimStyle.ArrowLength, 0.5, 1e-12);
  EXPECT_NEAR(DefaultDimStyle.ArrowHeight, 0.125, 1e-12);
  // An accepted size reaches the pen for new dimensions as well as the default style, and both of
  // its keys are written.
  EXPECT_NEAR(globals->DimensionPen.GetArrowLength(), 0.5, 1e-6);
  EXPECT_FALSE(StoredKey("DimArrowLength").empty());
  EXPECT_FALSE(StoredKey("DimArrowHeight").empty());
}

TEST_F(DimMenuTest, MenusWithoutAHandlerBeepFourTimes) {
  // Calls the command directly instead of going through Choose, so the menu bar has no part in the
  // result.
  DimMenuCommand(kTextMenuId, 1);
  EXPECT_EQ(gBeeps, 4);
  const DimStyle before = DefaultDimStyle;
  // The item that stands for no matching standard has nothing to apply, so the default style keeps
  // its standard's name.
  DimMenuCommand(kDimStandardMenuId, kNoStandardItem);
  EXPECT_STREQ(DefaultDimStyle.StandardName.data(), before.StandardName.data());
}

}  // namespace
