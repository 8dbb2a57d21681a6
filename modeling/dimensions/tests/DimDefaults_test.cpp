// The defaults of new dimensions: the factory values, the stored keys of
// "DefaultDim" (clamped, in their order), the metric sizes, the choice of a
// standard, the unit change and the helpers that make dimensions members.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/FoundationPrefs.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MenuState.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/misc/FontTable.h"
#include "dimensions/DimCreation.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/DimStdDefs.h"
#include "dimensions/DimenClass.h"
#include "display/view/View.h"
#include "testing/test_env.h"
#include "undo/UndoManager.h"

namespace {

constexpr const char* kSection = "DefaultDim";

// Points the program's globals at members of the fixture, so a test works on its own list, undo
// manager and layers.
class DimDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedGlobals_ = globals;
    globals = &context_;
    gEntList = &list_;
    gUndo = &undo_;
    gLayers = &layers_;
    folder_ = zoltest::MakeTempFolder("dimdefaults");
    standards_ = std::make_unique<DimStdDefs>(DimStdFiles{folder_ + "none.ini", folder_ + "user.ini", 1});
    SetUnit(kUnitInch);
  }
  void TearDown() override {
    // The published preferences hold the address of unit_, so the earlier ones go back before this
    // object ends. The undo manager and the list are then emptied while the global pointers still
    // lead to them.
    PublishFoundationPrefs(savedPrefs_);
    standards_.reset();
    undo_.ClearAll();
    list_.Clear(true);
    gLayers = nullptr;
    gUndo = nullptr;
    gEntList = nullptr;
    globals = savedGlobals_;
    gDimPicks = DimPickState{};
  }
  // Publishes preferences that refer to unit_. The first call, made by SetUp, keeps what was
  // published before; published_ stops later calls from overwriting savedPrefs_ with the fixture's
  // own preferences, whose pointer would outlive the test.
  void SetUnit(LengthUnit unit) {
    unit_.UnitType = unit;
    FoundationPrefs prefs;
    prefs.unit = &unit_;
    const FoundationPrefs before = PublishFoundationPrefs(prefs);
    if (!published_) savedPrefs_ = before;
    published_ = true;
  }
  IniFile Prefs() { return IniFile(folder_ + "prefs.ini", false); }
  // Appends a dimension with the given unit, flags and text to the test's list. Four decimal
  // places are set so that a converted value has a known text: 10 mm is 10 / 25.4 = 0.39370 inch,
  // which reads 0.3937.
  DimenClass* AddDimension(std::uint8_t subtype, std::int16_t unit, std::int16_t flags, const char* text) {
    auto* d = new DimenClass;
    d->Header.SetSubType(subtype);
    const Pt3D pts[2] = {{0, 0, 0}, {1, 0, 0}};
    d->AssignPoints(pts, 2);
    d->Style.Unit = unit;
    d->Style.DimFlags = flags;
    d->Style.DecimalPlaces = 4;
    d->SetText(text);
    list_.Append(d);
    return d;
  }

  AppContext context_;
  AppContext* savedGlobals_ = nullptr;
  EntListClass list_;
  UndoManager undo_;
  LayerClass layers_{true, false};
  std::string folder_;
  std::unique_ptr<DimStdDefs> standards_;
  zolUnitPrefsGroup unit_;
  FoundationPrefs savedPrefs_;
  bool published_ = false;
};

TEST_F(DimDefaultsTest, WithoutStoredKeysNewDimensionsTakeStandardOne) {
  // These two values differ from the factory ones, so the checks below fail if a load without
  // preferences leaves old settings in place.
  DefaultDimStyle.FontHeight = 9;
  gDimDefaultTexts.Linear = "typed #";
  LoadDimensionDefaultsFrom(nullptr);
  const DimStyle& s = DefaultDimStyle;
  DimStyle expected;
  // The arrow type and text placement are compared with what InitStdStyle gives for standard 1,
  // while the other style fields are checked against literal values.
  InitStdStyle(expected, 1);
  EXPECT_EQ(s.StandardCode, 1);
  EXPECT_STREQ(s.StandardName.data(), "ANSI");
  EXPECT_EQ(s.ArrowType, expected.ArrowType);
  EXPECT_EQ(s.TextPlacement, expected.TextPlacement);
  EXPECT_EQ(s.DecimalPlaces, 3);
  EXPECT_EQ(s.ToleranceType, 1);
  EXPECT_EQ(s.ToleranceDecimalPlaces, 3);
  EXPECT_EQ(s.WitnessStart, 1);
  EXPECT_EQ(s.WitnessEnd, 1);
  EXPECT_EQ(s.FontName, 32000);
  EXPECT_DOUBLE_EQ(s.FontHeight, 0.25);
  EXPECT_DOUBLE_EQ(s.UpperTolerance, 0.001);
  EXPECT_DOUBLE_EQ(s.LowerTolerance, -0.001);
  EXPECT_EQ(s.Unit, kUnitInch);
  EXPECT_EQ(s.AltLayout, 0);
  EXPECT_EQ(AngularDimDefaults.DecimalPlaces, 3);
  EXPECT_EQ(AngularDimDefaults.ToleranceType, 1);
  EXPECT_EQ(gDimDefaultTexts.Linear, "#");
  EXPECT_EQ(gDimDefaultTexts.Radius, "R #");
  // The two bytes are the UTF-8 form of the diameter letter U+00D8.
  EXPECT_EQ(gDimDefaultTexts.Diameter, "\xC3\x98#");
  EXPECT_DOUBLE_EQ(gDefaultBalloonSize, 0.5);
  EXPECT_DOUBLE_EQ(gDefaultCenterMarkSize, 1.5);
  // Both lengths are narrowed to float, so the pen has to agree with the style in single precision
  // only.
  EXPECT_FLOAT_EQ(static_cast<float>(context_.DimensionPen.GetArrowLength()), static_cast<float>(s.ArrowLength));
  const LayerId layer = layers_.GetDimensionLayer();
  ASSERT_NE(layer, kNoLayer);
  EXPECT_STREQ(layers_.GetLayerName(layer, nullptr, 0), "Dimension");
}

TEST_F(DimDefaultsTest, StoredKeysAreReadAndClampedToTheirRanges) {
  // A row stores one key, loads, and reads the result through `read`. The lambdas capture nothing,
  // so they convert to a plain function pointer, and they run after the load, so they see the new
  // globals. Rows outside a range show its limit: linear decimals of 99 become 7, while angular
  // decimals of 9 become 6. A font height of 0 is raised to 1e-4, so the height stays positive.
  const struct Case {
    const char* key;
    const char* stored;
    double expected;
    double (*read)();
  } cases[] = {
      {"DimLinearNumDec", "5", 5, [] { return double(DefaultDimStyle.DecimalPlaces); }},
      {"DimLinearNumDec", "99", 7, [] { return double(DefaultDimStyle.DecimalPlaces); }},
      {"DimLinearTextTol", "0", 1, [] { return double(DefaultDimStyle.ToleranceType); }},
      {"DimLinearTextTol", "40", 13, [] { return double(DefaultDimStyle.ToleranceType); }},
      {"DimLinearTol", "2", 2, [] { return double(DefaultDimStyle.ToleranceDecimalPlaces); }},
      {"DimTextPlacement", "0", 1, [] { return double(DefaultDimStyle.TextPlacement); }},
      {"DimTextPlacement", "4", 4, [] { return double(DefaultDimStyle.TextPlacement); }},
      {"DimTextPlacement", "300", 4, [] { return double(DefaultDimStyle.TextPlacement); }},
      {"DimArrowType", "50", 11, [] { return double(DefaultDimStyle.ArrowType); }},
      {"DimArrowType", "11", 11, [] { return double(DefaultDimStyle.ArrowType); }},
      {"DimArrowLength", "-2", 0, [] { return DefaultDimStyle.ArrowLength; }},
      {"DimArrowHeight", "0.2", 0.2, [] { return DefaultDimStyle.ArrowHeight; }},
      {"DimFontHeight", "0", 1e-4, [] { return DefaultDimStyle.FontHeight; }},
      {"DimFontHeight", "0.5", 0.5, [] { return DefaultDimStyle.FontHeight; }},
      {"DimFontStyle", "-3", 0, [] { return double(DefaultDimStyle.FontStyle); }},
      {"DimAngularNumDec", "9", 6, [] { return double(AngularDimDefaults.DecimalPlaces); }},
      {"DimAngularTextTol", "2", 2, [] { return double(AngularDimDefaults.ToleranceType); }},
      {"DimWitnessStart", "FALSE", 0, [] { return double(DefaultDimStyle.WitnessStart); }},
      {"DimWitnessEnd", "false", 0, [] { return double(DefaultDimStyle.WitnessEnd); }},
      {"DimWeight", "-1", 0, [] { return double(globals->DimensionPen.GetWeight()); }},
      {"DimWeight", "2.5", 2.5, [] { return double(globals->DimensionPen.GetWeight()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
    IniFile prefs = Prefs();
    prefs.SetString(kSection, c.key, c.stored);
    LoadDimensionDefaultsFrom(&prefs);
    EXPECT_NEAR(c.read(), c.expected, 1e-9);
  }
}

TEST_F(DimDefaultsTest, AStoredColourOrItsAbsenceGivesThePenItsColour) {
  IniFile prefs = Prefs();
  // A colour that neither check expects, so that black after the first load must come from the
  // load and not from the pen's earlier state.
  context_.DimensionPen.SetColor({9, 9, 9});
  LoadDimensionDefaultsFrom(&prefs);
  EXPECT_EQ(context_.DimensionPen.GetColor(), (RGBColor{0, 0, 0})) << "the foreground colour";
  prefs.SetRGB(kSection, "DimColor", 10, 20, 30);
  LoadDimensionDefaultsFrom(&prefs);
  EXPECT_EQ(context_.DimensionPen.GetColor(), (RGBColor{10, 20, 30}));
}

// The stored standard comes after the stored font and before the stored
// height and style: a standard that sets the font replaces the font key,
// while the height and style keys replace the standard's.
TEST_F(DimDefaultsTest, AStoredStandardSitsBetweenTheFontAndItsHeight) {
  // Code 6 is used because it sets a font of its own, which the order of loading depends on here.
  const DimStdEntry* dual = standards_->FindByCode(6);
  ASSERT_NE(dual, nullptr);
  IniFile prefs = Prefs();
  prefs.SetString(kSection, "DimFontType", "Courier New");
  prefs.SetString(kSection, "DimFontHeight", "0.5");
  prefs.SetString(kSection, "DimFontStyle", "2");
  LoadDimensionDefaultsFrom(&prefs);
  // No standard is stored yet, so the font key decides.
  EXPECT_EQ(DefaultDimStyle.FontName, FontTable::IdOfName("Courier New"));
  prefs.SetString(kSection, "DimStandard", dual->Name().c_str());
  LoadDimensionDefaultsFrom(&prefs);
  EXPECT_EQ(DefaultDimStyle.StandardCode, 6);
  // Now the standard is applied after the font key and its font wins, while the height 0.5 and the
  // style 2 are read later and override the standard's.
  EXPECT_EQ(DefaultDimStyle.FontName, dual->Style.FontName);
  EXPECT_DOUBLE_EQ(DefaultDimStyle.FontHeight, 0.5);
  EXPECT_EQ(DefaultDimStyle.FontStyle, 2);
  // A stored name that matches no standard makes the load fall back to standard 1.
  prefs.SetString(kSection, "DimStandard", "no such standard");
  LoadDimensionDefaultsFrom(&prefs);
  EXPECT_EQ(DefaultDimStyle.StandardCode, 1);
}

// Millimetres and centimetres take round metric sizes and tolerances of a
// hundredth of a millimetre, the lower one below the value unless the
// tolerance type puts both limits above it.
TEST_F(DimDefaultsTest, MetricUnitsTakeMetricSizesAndANegativeLowerTolerance) {
  // Sizes and tolerances are held in inches whatever the display unit, hence the divisions. The
  // centimetre row is the same length as the millimetre rows: 1 cm is 10 mm, and 0.001 cm is 0.01
  // mm. Type 4 is the row where the lower tolerance stays positive.
  const struct Case {
    LengthUnit unit;
    const char* type;
    double size, tolerance, lowerSign;
  } cases[] = {
      {kUnitMillimetre, "1", 10 / 25.4, 0.01 / 25.4, -1},
      {kUnitMillimetre, "4", 10 / 25.4, 0.01 / 25.4, 1},
      {kUnitCentimetre, "3", 1 / 2.54, 0.001 / 2.54, -1},
      {kUnitInch, "1", 1.5, 0.001, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit * 10 + c.type[0]);
    // The unit has to be published before the load, because the load picks the metric or the inch
    // sizes from it.
    SetUnit(c.unit);
    IniFile prefs = Prefs();
    prefs.SetString(kSection, "DimLinearTextTol", c.type);
    LoadDimensionDefaultsFrom(&prefs);
    EXPECT_NEAR(gDefaultCenterMarkSize, c.size, 1e-9);
    EXPECT_NEAR(DefaultDimStyle.UpperTolerance, c.tolerance, 1e-12);
    EXPECT_NEAR(DefaultDimStyle.LowerTolerance, c.lowerSign * c.tolerance, 1e-12);
    EXPECT_EQ(DefaultDimStyle.Unit, c.unit);
  }
}

// Choosing a standard forgets only what the standard decides: the colour,
// the weight and the angular keys stay, and a standard that keeps the font
// keeps the font keys too.
TEST_F(DimDefaultsTest, ChoosingAStandardRemovesOnlyTheKeysItSets) {
  const struct Case {
    int code;
    bool fontKeysStay;
  } cases[] = {{1, true}, {6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    IniFile prefs = Prefs();
    // All keys get the same text, so a key that was kept reads "1" and a removed one reads as an
    // empty string.
    for (const char* key : {"DimColor", "DimWeight", "DimAngularNumDec", "DimAngularTextTol", "DimFontType",
                            "DimFontHeight", "DimFontStyle", "DimLinearNumDec", "DimTextPlacement", "DimArrowType",
                            "DimArrowLength", "DimArrowHeight", "DimLinearTextTol"})
      prefs.SetString(kSection, key, "1");
    const DimStdEntry* entry = standards_->FindByCode(c.code);
    ASSERT_NE(entry, nullptr);
    // This one call removes the keys, stores the standard's name and updates DefaultDimStyle,
    // which is why all three are checked without another load.
    ChooseDefaultStandard(*entry, &prefs);
    EXPECT_EQ(prefs.GetString(kSection, "DimStandard"), entry->Name());
    EXPECT_EQ(DefaultDimStyle.StandardCode, c.code);
    for (const char* key : {"DimColor", "DimWeight", "DimAngularNumDec", "DimAngularTextTol"})
      EXPECT_EQ(prefs.GetString(kSection, key), "1") << key;
    for (const char* key : {"DimTextPlacement", "DimArrowType", "DimArrowLength", "DimArrowHeight", "DimLinearTextTol"})
      EXPECT_EQ(prefs.GetString(kSection, key), "") << key;
    // The linear decimals follow the font keys here: standard 1 leaves these four in place and
    // standard 6 removes them.
    for (const char* key : {"DimFontType", "DimFontHeight", "DimFontStyle", "DimLinearNumDec"})
      EXPECT_EQ(prefs.GetString(kSection, key), c.fontKeysStay ? "1" : "") << key;
  }
}

// A change of unit: ordinary dimensions take the document unit, angular
// ones are left alone, and typed values of driving dimensions are written
// anew in the document unit.
TEST_F(DimDefaultsTest, DimensionsFollowTheDocumentUnit) {
  // Four dimensions for the paths of the unit change: an ordinary one, an angular one that must
  // keep millimetres, a driving one whose typed 10 has to be converted, and a driving one already
  // in inches whose text must not be converted again.
  DimenClass* ordinary = AddDimension(77, kUnitMillimetre, 0, "#");
  DimenClass* angular = AddDimension(83, kUnitMillimetre, 0, "#");
  DimenClass* driving = AddDimension(77, kUnitMillimetre, DimFlag::kDriving, "10");
  DimenClass* drivingInch = AddDimension(77, kUnitInch, DimFlag::kDriving, "2");
  // The document unit is still the inch published by SetUp.
  DimensionUnitsChanged();
  EXPECT_EQ(ordinary->Style.Unit, kUnitInch);
  EXPECT_EQ(angular->Style.Unit, kUnitMillimetre);
  EXPECT_EQ(driving->Style.Unit, kUnitInch);
  EXPECT_EQ(driving->GetText(), "0.3937");
  EXPECT_EQ(drivingInch->GetText(), "2") << "already in the document unit";
  EXPECT_EQ(DefaultDimStyle.Unit, kUnitInch);
}

// The text-size menu shows metric sizes in a metric document and the inch
// texts otherwise, relabelled only when the kind of unit changed.
TEST_F(DimDefaultsTest, TheTextSizeMenuIsRelabelledWhenTheKindOfUnitChanges) {
  // The hook is a lambda without captures, so it can reach the labels only if they have static
  // storage.
  static std::vector<std::string> labels;
  const MenuStateHooks saved = GetMenuStateHooks();
  MenuStateHooks hooks = saved;
  hooks.setItemText = [](short menu, short item, const char* text) {
    std::string shown = text;
    // Mnemonic markers are dropped here so that the visible text can be compared; their presence
    // is checked separately at the end of the test.
    std::erase(shown, '&');
    labels.push_back(std::to_string(menu) + "." + std::to_string(item) + " " + shown);
  };
  SetMenuStateHooks(hooks);
  // Brings the menu to the inch texts first, so that the step to millimetres is a change of kind
  // whatever state an earlier test left. Labels recorded by this call are cleared before the first
  // comparison.
  SetUnit(kUnitInch);
  DimensionUnitsChanged();
  // The steps build on each other. Millimetre to centimetre stays metric, so no label is written,
  // and centimetre to foot leaves the metric kind, so all five inch texts come back.
  const struct Step {
    LengthUnit unit;
    std::vector<std::string> shown;
  } steps[] = {
      {kUnitMillimetre, {"179.11 3.5 mm", "179.12 5.0", "179.13 7.0", "179.14 10.0", "179.15 15.0"}},
      {kUnitCentimetre, {}},
      {kUnitFoot,
       {"179.11 " + LanguageText(1938), "179.12 " + LanguageText(1939), "179.13 " + LanguageText(1940),
        "179.14 " + LanguageText(1941), "179.15 " + LanguageText(1942)}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.unit);
    labels.clear();
    SetUnit(step.unit);
    DimensionUnitsChanged();
    EXPECT_EQ(labels, step.shown);
  }
  // Menu entries keep a mnemonic.
  std::vector<std::string> raw;
  // A static pointer gives the lambda, which cannot capture, a way to the local vector.
  static std::vector<std::string>* rawTexts;
  rawTexts = &raw;
  hooks.setItemText = [](short, short, const char* text) { rawTexts->push_back(text); };
  SetMenuStateHooks(hooks);
  // The loop ended on feet, so going to millimetres changes the kind again and the five entries
  // are rewritten.
  SetUnit(kUnitMillimetre);
  DimensionUnitsChanged();
  ASSERT_EQ(raw.size(), 5u);
  for (const std::string& text : raw) EXPECT_NE(text.find('&'), std::string::npos) << text;
  // The hook writes through rawTexts into a local vector, so the saved hooks are put back before
  // that vector ends.
  SetMenuStateHooks(saved);
}

TEST_F(DimDefaultsTest, AfterAReadOnlyTheDimensionsReadAreRetexted) {
  DimenClass* before = AddDimension(77, kUnitMillimetre, DimFlag::kDriving, "10");
  DimenClass* read = AddDimension(77, kUnitMillimetre, DimFlag::kDriving, "25.4");
  // Work starts after the entity passed in, so `before` keeps its text and unit and `read`,
  // appended later, is converted: 25.4 mm is 1 inch.
  RetextDrivingDimensions(before);
  EXPECT_EQ(before->GetText(), "10");
  EXPECT_EQ(before->Style.Unit, kUnitMillimetre);
  EXPECT_EQ(read->GetText(), "1") << "trailing zeros dropped as the style says";
  // A null entity means starting at the head of the list, which now reaches `before` as well.
  RetextDrivingDimensions(nullptr);
  EXPECT_EQ(before->GetText(), "0.3937");
}

TEST_F(DimDefaultsTest, TheDimensionLayerIsMadeAgainWhenItIsGone) {
  LoadDimensionDefaultsFrom(nullptr);
  const LayerId first = layers_.GetDimensionLayer();
  // Deleting the layer leaves the layer table without its dimension layer, so the next request has
  // to create one and register it again.
  ASSERT_TRUE(layers_.DeleteLayer(first, false, false));
  const std::uint16_t again = GetDimensionLayerId();
  ASSERT_NE(again, kNoLayer);
  EXPECT_STREQ(layers_.GetLayerName(again, nullptr, 0), "Dimension");
  EXPECT_EQ(layers_.GetDimensionLayer(), again);

  // When the dimension layer is hidden, a new dimension goes to the current layer, yet the hidden
  // one stays registered as the dimension layer.
  layers_.SetLayerShown(again, false);
  const Pt3D points[2] = {{0, 0, 0}, {3, 0, 0}};
  DimenClass* d = CreateLinearDim(77, true, points, 2, 0);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(static_cast<LayerId>(d->Header.LayerId), layers_.CurrentLayerId()) << "a hidden layer takes nothing";
  EXPECT_EQ(layers_.GetDimensionLayer(), again);
}

// In a drawing view the last shown layer whose name holds "Dimension" takes
// new dimensions; a horizontal text in a plane seen edge-on keeps its own
// orientation, one facing the view does not.
TEST_F(DimDefaultsTest, DrawingViewsAndEdgeOnPlanesChooseLayerAndOrientation) {
  LoadDimensionDefaultsFrom(nullptr);
  // Order matters: `hidden` is created last and would be chosen if hidden layers counted, so
  // finding `b` shows that they are skipped and that the later of two shown matches wins.
  const LayerId a = layers_.CreateLayer("Dimension A", kRootLayer, false);
  const LayerId b = layers_.CreateLayer("Sheet Dimensions", kRootLayer, false);
  const LayerId hidden = layers_.CreateLayer("Dimension hidden", kRootLayer, false);
  ASSERT_NE(a, kNoLayer);
  ASSERT_NE(b, kNoLayer);
  layers_.SetLayerShown(hidden, false);
  // The pointer is set to the address of a plain int, so the layer choice may test it but must not
  // read a view through it.
  int view = 0;
  context_.ActiveAuxView = &view;
  EXPECT_EQ(GetDimensionLayerId(), b);
  context_.ActiveAuxView = nullptr;
  // Without an active drawing view the layer names play no part and the registered dimension layer
  // is returned.
  EXPECT_EQ(GetDimensionLayerId(), layers_.GetDimensionLayer());

  ViewClass seen;
  // The view looks straight down the Z axis, so a plane whose normal is +Z or -Z faces it.
  seen.eye = {0, 0, 10};
  seen.target = {0, 0, 0};
  ViewClass* savedView = gCurView;
  gCurView = &seen;
  const struct Case {
    // The normal {0, 0.6, 0.8} is tilted about 37 degrees from the line of sight and already gets
    // its own orientation, so the plane need not be fully edge-on. The last row repeats the
    // edge-on normal with placement 3 and expects no flag, so the placement counts too.
    Pt3D z;
    std::uint8_t placement;
    bool own;
  } cases[] = {{{0, 0, 1}, 1, false}, {{0, 0, -1}, 1, false}, {{1, 0, 0}, 1, true}, {{0, 0.6, 0.8}, 1, true},
               {{1, 0, 0}, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z.x + 10 * c.z.y + c.placement);
    DimenClass d;
    d.Style.ZAxis = c.z;
    d.Style.TextPlacement = c.placement;
    AssignDimensionLayer(&d);
    EXPECT_EQ((d.Style.DimFlags & DimFlag::kOwnOrientation) != 0, c.own);
  }
  // gCurView points at a local view, so the earlier one is restored before the test returns.
  gCurView = savedView;
}

// A new linear dimension: the default style and text, the given points and
// line offset, one undo step; with only the first pick set it measures
// that curve from its start to its end.
TEST_F(DimDefaultsTest, ALinearDimensionIsMadeFromTheDefaults) {
  LoadDimensionDefaultsFrom(nullptr);
  // Both defaults are changed after the load, so the new dimension must copy the current globals
  // and not the factory values.
  DefaultDimStyle.DecimalPlaces = 2;
  gDimDefaultTexts.Linear = "L=#";
  auto* circle = CircleClass::ConstructCenterRadiusXY({0, 0, 0}, 1);
  ASSERT_NE(circle, nullptr);
  list_.Append(circle);
  // The second pick stays null, which selects the case where one curve supplies both ends of the
  // dimension.
  gDimPicks.Entity[0] = gDimPicks.Curve[0] = circle;
  // Counted before the creation, so that the check below sees exactly one new group.
  const short groups = undo_.CountUndoGroups();
  const Pt3D points[3] = {{0, 0, 0}, {3, 0, 0}, {1, 2, 0}};
  DimenClass* d = CreateLinearDim(78, true, points, 3, 0.75);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Header.SubType, 78);
  EXPECT_EQ(d->GetNumDefPoints(), 3);
  EXPECT_EQ(d->Style.DecimalPlaces, 2);
  EXPECT_EQ(d->GetText(), "L=#");
  EXPECT_DOUBLE_EQ(d->Style.FirstOffset, 0.75);
  EXPECT_EQ(undo_.CountUndoGroups(), groups + 1);
  EXPECT_EQ(list_.LastEntity(), d);
  // The picked circle must be linked to the dimension, and the two attach codes must differ
  // because both ends lie on the same curve.
  EXPECT_NE(LINK_FindLink(circle, d, LINK_DIM_TEXT), nullptr);
  EXPECT_EQ(d->AttachCode1, -1);
  EXPECT_EQ(d->AttachCode2, -3);
  EXPECT_EQ(gDimPicks.Curve[0], nullptr) << "the picks are used once";
  // The picks were cleared by the first creation, so this dimension has nothing to link to. The
  // false argument suppresses the undo group, and the count stays where the first dimension left
  // it.
  DimenClass* unlinked = CreateLinearDim(77, false, points, 2, 0);
  ASSERT_NE(unlinked, nullptr);
  EXPECT_EQ(LINK_CountLinks(unlinked), 0);
  EXPECT_EQ(undo_.CountUndoGroups(), groups + 1) << "no undo step asked for";
}

// A radius or diameter dimension that cannot become a member of the list
// leaves no link behind on its curve.
TEST_F(DimDefaultsTest, ACurveDimensionThatCannotBeKeptLeavesNothingBehind) {
  auto* circle = CircleClass::ConstructCenterRadiusXY({0, 0, 0}, 2);
  ASSERT_NE(circle, nullptr);
  list_.Append(circle);
  const Pt3D pick[1] = {{2, 0, 0}};
  // Both creation functions share one signature, so one table can drive the same checks for
  // either.
  const struct Case {
    const char* name;
    DimenClass* (*make)(EntData*, const Pt3D*, bool);
    std::uint8_t subtype;
    std::string text;
  } cases[] = {{"radius", CreateRadiusDim, 92, "R #"}, {"diameter", CreateDiameterDim, 94, "\xC3\x98#"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The default texts are global and other tests change them, so they are reset before the
    // expected texts are compared.
    gDimDefaultTexts = DimDefaultTexts{};
    DimenClass* kept = c.make(circle, pick, true);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Header.SubType, c.subtype);
    EXPECT_EQ(kept->GetText(), c.text);
    EXPECT_NE(LINK_FindLink(circle, kept, LINK_DIMENSION), nullptr);
    // Counted after the successful creation and anew in each pass, because the dimensions that
    // were kept stay linked to the circle.
    const int links = LINK_CountLinks(circle);
    // Without an entity list the new dimension cannot be appended, so creation must return null
    // and undo any link it made. The list is put back at once, since TearDown and the next pass
    // rely on it.
    gEntList = nullptr;
    EXPECT_EQ(c.make(circle, pick, true), nullptr);
    gEntList = &list_;
    EXPECT_EQ(LINK_CountLinks(circle), links);
  }
}

}  // namespace
