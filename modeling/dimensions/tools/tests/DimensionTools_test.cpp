// The dimension tools driven by posted input in a drawing window of 10
// pixels per unit (client (0, 300) is the model origin): the palette, the
// linear commands, the text bar and the dimension a tool made last.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PaletteStartup.h"
#include "base/FileSpec.h"
#include "base/LanguageText.h"
#include "base/document/FileSaveDispatcher.h"
#include "base/UnitChange.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CircleClass.h"
#include "dimensions/DimCreation.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/DimStdDefs.h"
#include "dimensions/DimenClass.h"
#include "dimensions/tools/DimensionTools.h"
#include "files/NativeModel.h"
#include "testing/test_env.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint8_t kDimensionToolEsc = 27;

class DimensionToolTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    gEntList->DeleteAll();
    savedSelect_ = gSelect;
    gSelect = &set_;
    LoadDimensionDefaultsFrom(nullptr);
    gHorizontalDimOption = gVerticalDimOption = 0;
  }
  void TearDown() override {
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    SetLastToolDim(nullptr);
    ToolInputTest::TearDown();
  }
  void ClickAt(double x, double y) {
    const int sx = static_cast<int>(x * 10), sy = static_cast<int>(300 - y * 10);
    Post(plat::WM_MOUSEMOVE, sx, sy);
    Click(sx, sy);
  }
  // The second Esc stops the tool while it waits for its next point.
  void StopTool() {
    Char(kDimensionToolEsc);
    Char(kDimensionToolEsc);
  }
  std::vector<DimenClass*> Dimensions() const {
    std::vector<DimenClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* d = dynamic_cast<DimenClass*>(e->GetEnt()); d && !d->Header.Deleted) out.push_back(d);
    return out;
  }
  static void ExpectPoint(const DimenClass* d, int index, double x, double y) {
    ASSERT_GT(d->GetNumDefPoints(), index);
    EXPECT_NEAR(d->Pts[index].x, x, 1e-9) << "point " << index;
    EXPECT_NEAR(d->Pts[index].y, y, 1e-9) << "point " << index;
  }
  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
};

TEST_F(DimensionToolTest, ThePaletteHangsUnderMainItemEightWithItsStandards) {
  ASSERT_TRUE(BuildMainToolPalette());
  BuildDimensionPalette();
  PopUpClass* palette = DimensionToolPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->EnglishTitle, "Dimen:");
  EXPECT_EQ(palette->Title, LanguageText(486));
  EXPECT_EQ(palette->ParentId, kMainPaletteGroup);
  EXPECT_EQ(MainPalette->GetChildId(8), 8);
  const struct Item {
    short icon;
    const char* name;
  } items[] = {{224, "Smart Dimension"}, {1200, "Horizontal"}, {1201, "Vertical"},     {1202, "Oblique"},
               {1127, "Ordinates"},      {1208, "Radial in"},  {1209, "Radial Out"},   {1210, "Diameter Out"},
               {1211, "Diameter In"},    {1206, "Angular"},    {1205, "CenterMark"},   {550, "Balloon"},
               {295, "Length"},          {225, "GDT Callout"}};
  ASSERT_EQ(palette->GetNumItems(), 14);
  for (short i = 0; i < 14; ++i) {
    EXPECT_EQ(palette->GetIcon(i), items[i].icon) << i;
    EXPECT_EQ(palette->GetCommandName(i), items[i].name) << i;
  }
  EXPECT_NE(DimStdDefs::Current(), nullptr);
  const UnitChangeHooks hooks = SetUnitChangeHooks({});
  SetUnitChangeHooks(hooks);
  EXPECT_EQ(hooks.updateDimensionPresets, &DimensionUnitsChanged);
  DestroyDimensionStandards();
  EXPECT_EQ(DimStdDefs::Current(), nullptr);
  DestroyDimensionStandards();
  DestroyToolPalettes();
}

// Two clicks make one horizontal dimension of the default text on the
// dimension layer, as one undo step.
TEST_F(DimensionToolTest, AHorizontalDimensionBetweenTwoClicks) {
  const short groups = gUndo->CountUndoGroups();
  ClickAt(10, 10);
  ClickAt(20, 12);
  StopTool();
  HorizontalDimCommand();
  Drain();
  const std::vector<DimenClass*> made = Dimensions();
  ASSERT_EQ(made.size(), 1u);
  DimenClass* d = made[0];
  EXPECT_EQ(d->Header.SubType, 77);
  // The first build gives a two-point dimension its text point.
  EXPECT_EQ(d->GetNumDefPoints(), 3);
  ExpectPoint(d, 0, 10, 10);
  ExpectPoint(d, 1, 20, 12);
  EXPECT_EQ(d->GetText(), "#");
  ASSERT_NE(gLayers, nullptr);
  EXPECT_STREQ(gLayers->GetLayerName(static_cast<LayerId>(d->Header.LayerId), nullptr, 0), "Dimension");
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  EXPECT_EQ(gHorizontalDimOption, 0);

  // Saved and read back, it keeps its kind, points and text.
  const std::string folder = zoltest::MakeTempFolder("dimensions");
  ASSERT_EQ(FILE_SaveFile(FileSpec(folder.c_str(), "horizontal"), 1, -1), 1);
  gEntList->DeleteAll();
  FileSpec spec(folder.c_str(), "horizontal");
  ASSERT_EQ(FILE_ReadModel(&spec, 1, kOpenImport), 1);
  const std::vector<DimenClass*> read = Dimensions();
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0]->Header.SubType, 77);
  ExpectPoint(read[0], 0, 10, 10);
  ExpectPoint(read[0], 1, 20, 12);
  EXPECT_EQ(read[0]->GetText(), "#");
}

// A driving dimension typed in millimetres shows its value in the
// document's inches once it is read; what the document held before the
// read is left as it was.
TEST_F(DimensionToolTest, DrivingDimensionsReadTakeTheDocumentUnit) {
  auto* typed = new DimenClass;
  typed->Header.SetSubType(77);
  const Pt3D pts[2] = {{0, 0, 0}, {1, 0, 0}};
  typed->AssignPoints(pts, 2);
  typed->Style.Unit = 4;
  typed->Style.DimFlags = DimFlag::kDriving;
  typed->Style.DecimalPlaces = 4;
  typed->SetText("10");
  ASSERT_TRUE(gEntList->Append(typed));
  const std::string folder = zoltest::MakeTempFolder("driving");
  ASSERT_EQ(FILE_SaveFile(FileSpec(folder.c_str(), "driving"), 1, -1), 1);
  FileSpec spec(folder.c_str(), "driving");
  ASSERT_EQ(FILE_ReadModel(&spec, 1, kOpenImport), 1);
  const std::vector<DimenClass*> all = Dimensions();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], typed);
  EXPECT_EQ(all[0]->GetText(), "10");
  EXPECT_EQ(all[1]->GetText(), "0.3937");
  EXPECT_EQ(all[1]->Style.Unit, 1);
}

// A chain continues each dimension from the end of the one before; a
// baseline measures each from the first point. Each command keeps its
// own option.
TEST_F(DimensionToolTest, ChainAndBaselineDimensionsStartWhereTheyShould) {
  const struct Case {
    const char* name;
    void (*command)();
    std::uint8_t* option;
    std::uint8_t value;
    std::uint8_t subtype;
    std::vector<Pt3D> clicks;
    bool fromFirst;
  } cases[] = {
      {"vertical chain", VerticalDimCommand, &gVerticalDimOption, 2, 78, {{5, 5, 0}, {5, 10, 0}, {5, 15, 0}, {5, 22, 0}},
       false},
      {"horizontal baseline", HorizontalDimCommand, &gHorizontalDimOption, 1, 77, {{2, 2, 0}, {8, 2, 0}, {14, 2, 0}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gEntList->DeleteAll();
    ForgetClicks();
    gHorizontalDimOption = gVerticalDimOption = 0;
    *c.option = c.value;
    for (const Pt3D& p : c.clicks) ClickAt(p.x, p.y);
    StopTool();
    c.command();
    Drain();
    ToolChanged = 0;
    const std::vector<DimenClass*> made = Dimensions();
    ASSERT_EQ(made.size(), c.clicks.size() - 1);
    for (std::size_t i = 0; i < made.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(made[i]->Header.SubType, c.subtype);
      const Pt3D& start = c.fromFirst ? c.clicks[0] : c.clicks[i];
      ExpectPoint(made[i], 0, start.x, start.y);
      ExpectPoint(made[i], 1, c.clicks[i + 1].x, c.clicks[i + 1].y);
    }
    for (std::size_t i = 1; !c.fromFirst && i < made.size(); ++i) {
      EXPECT_EQ(made[i]->GetNumDefPoints(), 3) << "a dimension-line point";
    }
    EXPECT_EQ(*c.option, c.value) << "the option is remembered";
    EXPECT_EQ(c.option == &gVerticalDimOption ? gHorizontalDimOption : gVerticalDimOption, 0);
  }
}

// The offset of a further baseline dimension from the one before: one
// spacing beyond it on the measured side, the default placement beyond it.
TEST_F(DimensionToolTest, TheBaselineOffsetFollowsTheSideOfThePoint) {
  DimenClass first, previous;
  first.Style.NextOffset = 0.375;
  previous.Style.FirstOffset = 1;
  const Pt3D pts[2] = {{0, 0, 0}, {4, 0, 0}};
  previous.AssignPoints(pts, 2);
  previous.WitnessPts[0] = {0, 0.06, 0};
  previous.WitnessPts[1] = {0, 1.1, 0};
  previous.DimLinePts[0] = {0, 1, 0};
  previous.DimLinePts[3] = {4, 1, 0};
  const struct Case {
    Pt3D p;
    double offset;
  } cases[] = {{{6, 0.5, 0}, 0.5 + 0.375}, {{6, -2, 0}, 1 + 0.375}, {{6, 3, 0}, 0}, {{6, 1, 0}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p.y);
    EXPECT_NEAR(BaselineLineOffset(&first, &previous, c.p), c.offset, 1e-12);
  }
}

// A text is offered for dragging only on a dimension of two points or more;
// defining points are found within a ten-thousandth.
TEST_F(DimensionToolTest, TextDragsNeedTwoPointsAndPointsAreFoundByPosition) {
  DimenClass lone;
  const Pt3D one[1] = {{1, 1, 0}};
  lone.AssignPoints(one, 1);
  lone.SetText("#");
  lone.Regenerate();
  EXPECT_EQ(TryDragDimText(&lone, {1, 1, 0}, 0), 0);
  EXPECT_EQ(TryDragDimText(nullptr, {1, 1, 0}, 0), 0);
  DimenClass bare;
  EXPECT_EQ(HitDimTextOnScreen({0, 0, 0}, &bare, 0), 0) << "no value text";

  DimenClass d;
  const Pt3D pts[3] = {{0, 0, 0}, {4, 0, 0}, {2, 1, 0}};
  d.AssignPoints(pts, 3);
  const struct Case {
    Pt3D p;
    int index;
  } cases[] = {{{4, 0, 0}, 1}, {{2, 1.00005, 0}, 2}, {{2, 1.001, 0}, 0}, {{0, 0, 0}, 0}};
  for (const Case& c : cases) EXPECT_EQ(FindDefPointIndex(&d, c.p), c.index) << c.p.x << " " << c.p.y;
  EXPECT_EQ(FindDefPointIndex(nullptr, {0, 0, 0}), 0);
}

// A value text away from the origin is hit over itself only, not anywhere
// between it and the origin.
TEST_F(DimensionToolTest, AValueTextIsHitOverItselfOnly) {
  DimenClass d;
  const Pt3D pts[3] = {{0, 0, 0}, {4, 0, 0}, {2, 1, 0}};
  d.AssignPoints(pts, 3);
  d.Regenerate();
  TextClass* text = d.GetItem(DimenClass::kSlotValue);
  ASSERT_NE(text, nullptr);
  XformRequest away;
  away.mode = kXformAllPoints;
  away.xform.SetIdentity();
  away.xform.Translate(10, 10, 0);
  text->Transform(away);
  Pt3D low, high;
  ASSERT_TRUE(text->GetOwnExtents(0, &low, &high));
  ASSERT_GT(low.x, 5);
  EXPECT_EQ(HitDimTextOnScreen(0.5 * (low + high), &d, 0), 1);
  EXPECT_EQ(HitDimTextOnScreen({5, 5, 0}, &d, 0), 0);
}

// The dimension a tool made last is never handed out once it was undone
// or deleted.
TEST_F(DimensionToolTest, TheLastToolDimensionGoesWithItsEntity) {
  auto* circle = CircleClass::ConstructCenterRadiusXY({0, 0, 0}, 2);
  ASSERT_NE(circle, nullptr);
  ASSERT_TRUE(gEntList->Append(circle));
  const Pt3D pick[1] = {{2, 0, 0}};
  const struct Case {
    const char* name;
    void (*end)(DimenClass*);
  } cases[] = {
      {"undone", [](DimenClass*) { gUndo->PerformUndo(0); }},
      {"deleted", [](DimenClass* d) { d->Header.SetDeleted(1); }},
      {"removed", [](DimenClass* d) {
         for (EntListElement* e = gEntList->Head(); e; e = e->Next())
           if (e->GetEnt() == d) {
             gEntList->Remove(e);
             break;
           }
         delete d;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DimenClass* d = CreateRadiusDim(circle, pick, true);
    ASSERT_NE(d, nullptr);
    SetLastToolDim(d);
    EXPECT_EQ(LastToolDim(), d);
    c.end(d);
    EXPECT_EQ(LastToolDim(), nullptr);
  }
}

// The bar's text goes to the template of the kind it edits and to the bound
// dimension; a tolerance that is not one whole number keeps the one before;
// with a nonzero flag only the defaults change. None is an undo step.
TEST_F(DimensionToolTest, TheTextBarSetsTemplatesTolerancesAndTheBoundDimension) {
  const bool madeBar = !DataEntryBarExists();
  if (madeBar) CreateDataEntryBar();
  const Pt3D points[2] = {{0, 0, 0}, {3, 0, 0}};
  DimenClass* d = CreateLinearDim(77, true, points, 2, 0);
  ASSERT_NE(d, nullptr);
  DataEntryBar_Update(d);
  const struct Case {
    short kind;
    const char* text;
    const char* upper;
    const char* lower;
    std::int16_t flag;
    double upperAfter, lowerAfter;
    const char* boundText;
  } cases[] = {
      {kRadiusText, "R=#", "0.02", "-0.03", 0, 0.02, -0.03, "R=#"},
      {kLinearText, "L #", "1,5", "abc", 0, 0.02, -0.03, "L #"},
      {kLinearText, "M #", " 0.5 ", "+0.25", 1, 0.5, 0.25, "L #"},
      {kAngularText, "A#", "0.1x", "", 0, 0.5, 0.25, "A#"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DimTextBar_SetFields(c.kind);
    DataEntryTexts texts{};
    std::snprintf(texts[0], sizeof texts[0], "%s", c.text);
    std::snprintf(texts[1], sizeof texts[1], "%s", c.upper);
    std::snprintf(texts[2], sizeof texts[2], "%s", c.lower);
    const std::uint8_t kinds[kDataEntryFields] = {DataEntryKind::kText, DataEntryKind::kLength, DataEntryKind::kLength};
    const short groups = gUndo->CountUndoGroups();
    DimTextBar_OnEdit(texts, kinds, 0, c.flag);
    EXPECT_DOUBLE_EQ(DefaultDimStyle.UpperTolerance, c.upperAfter);
    EXPECT_DOUBLE_EQ(DefaultDimStyle.LowerTolerance, c.lowerAfter);
    EXPECT_EQ(d->GetText(), c.boundText);
    EXPECT_EQ(gUndo->CountUndoGroups(), groups);
  }
  EXPECT_EQ(gDimDefaultTexts.Radius, "R=#");
  EXPECT_EQ(gDimDefaultTexts.Linear, "M #");
  EXPECT_EQ(gDimDefaultTexts.Angular, "A#");
  EXPECT_DOUBLE_EQ(d->Style.UpperTolerance, 0.5);
  DataEntryBar_Update(nullptr);
  if (madeBar) DestroyDataEntryBar();
}

}  // namespace
