// The radius, diameter, angular, centre-mark and length tools driven by
// posted input in a drawing window of 10 pixels per unit (client (0, 300)
// is the model origin).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "PaletteStartup.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "dimensions/AngularDimen.h"
#include "dimensions/CenterMark.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/DimenClass.h"
#include "dimensions/tools/DimensionTools.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint8_t kEsc = 27;

class CurveDimCommandTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    gEntList->DeleteAll();
    savedSelect_ = gSelect;
    gSelect = &set_;
    LoadDimensionDefaultsFrom(nullptr);
    wasSilent_ = SilentMessages();
    SetSilentMessages(false);
    SetMessageBoxDlgAnswerer([this](const char* text, const char* title, int) {
      boxes_.push_back(std::string(title ? title : "") + "|" + (text ? text : ""));
      return 1;
    });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    SetSilentMessages(wasSilent_);
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    SetLastToolDim(nullptr);
    ToolInputTest::TearDown();
  }
  static EntData* Add(EntData* e) {
    e->Regenerate();
    e->ComputeExtents(17);
    gEntList->Append(e);
    return e;
  }
  void ClickAt(double x, double y) {
    const int sx = static_cast<int>(std::lround(x * 10)), sy = static_cast<int>(std::lround(300 - y * 10));
    Post(plat::WM_MOUSEMOVE, sx, sy);
    Click(sx, sy);
  }
  // The second Esc stops the tool while it waits for its next input.
  void RunStopped(void (*command)()) {
    Char(kEsc);
    Char(kEsc);
    command();
    Drain();
    ToolChanged = 0;
  }
  static std::vector<DimenClass*> Dimensions() {
    std::vector<DimenClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* d = dynamic_cast<DimenClass*>(e->GetEnt()); d && !d->Header.Deleted) out.push_back(d);
    return out;
  }
  // The entities linked to the dimension by the given kind, in link order.
  static std::vector<EntData*> Parents(const DimenClass* d, std::uint8_t kind) {
    std::vector<EntData*> out;
    EntData* parent = nullptr;
    for (int n = 1; LINK_GetPLink(d->Links, kind, n, &parent) && parent; ++n) out.push_back(parent);
    return out;
  }
  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
  bool wasSilent_ = false;
  std::vector<std::string> boxes_;
};

// One click on a circle makes the tool's dimension, linked to the circle,
// with its template, as one undo step that takes it away again; a click
// beside any curve or on a plain line makes nothing.
TEST_F(CurveDimCommandTest, OneClickOnACircleGivesItsRadiusOrDiameter) {
  const struct Case {
    const char* name;
    void (*command)();
    std::uint8_t subtype;
    const char* text;
    double value;
  } cases[] = {
      {"Radial in", RadialInCommand, 92, "R #", 2},
      {"Radial Out", RadialOutCommand, 93, "R #", 2},
      {"Diameter In", DiameterInCommand, 94, "\xC3\x98#", 4},
      {"Diameter Out", DiameterOutCommand, 95, "\xC3\x98#", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gEntList->DeleteAll();
    ForgetClicks();
    EntData* circle = Add(CircleClass::ConstructCenterRadiusXY({10, 10, 0}, 2));
    Add(LineClass::ConstructFromTwoPoints({25, 5, 0}, {35, 5, 0}));
    const short groups = gUndo->CountUndoGroups();
    ClickAt(30, 5);   // a line
    ClickAt(20, 20);  // nothing
    ClickAt(12, 10);
    RunStopped(c.command);
    const std::vector<DimenClass*> made = Dimensions();
    ASSERT_EQ(made.size(), 1u);
    DimenClass* d = made[0];
    EXPECT_EQ(d->Header.SubType, c.subtype);
    EXPECT_EQ(Parents(d, LINK_DIMENSION), std::vector<EntData*>{circle});
    EXPECT_EQ(d->GetText(), c.text);
    EXPECT_NEAR(d->GetMeasuredValue(), c.value, 1e-9);
    EXPECT_EQ(LastToolDim(), d);
    EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
    gUndo->PerformUndo(0);
    EXPECT_TRUE(Dimensions().empty()) << "one undo step takes it away";
  }
}

// Two crossing lines give the angle of the quadrant the picks lie in,
// with six points, both lines linked and the angular decimal places.
TEST_F(CurveDimCommandTest, TwoLinesGiveTheAngleOfThePickedQuadrant) {
  const struct Case {
    const char* name;
    Pt3D first, second;
    double degrees;
  } cases[] = {
      {"acute side", {20, 10, 0}, {17, 17, 0}, 45},
      {"obtuse side", {4, 10, 0}, {17, 17, 0}, 135},
  };
  AngularDimDefaults.DecimalPlaces = 1;
  DefaultDimStyle.DecimalPlaces = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gEntList->DeleteAll();
    ForgetClicks();
    EntData* a = Add(LineClass::ConstructFromTwoPoints({2, 10, 0}, {30, 10, 0}));
    EntData* b = Add(LineClass::ConstructFromTwoPoints({0, 0, 0}, {25, 25, 0}));
    const short groups = gUndo->CountUndoGroups();
    ClickAt(c.first.x, c.first.y);
    ClickAt(c.second.x, c.second.y);
    RunStopped(AngularDimCommand);
    const std::vector<DimenClass*> made = Dimensions();
    ASSERT_EQ(made.size(), 1u);
    DimenClass* d = made[0];
    EXPECT_EQ(d->Header.SubType, 83);
    EXPECT_EQ(d->GetNumDefPoints(), 6);
    EXPECT_NEAR(AngularDimen::Measure(*d), c.degrees, 1e-6);
    EXPECT_EQ(Parents(d, LINK_DIMENSION), (std::vector<EntData*>{a, b}));
    EXPECT_EQ(d->Style.DecimalPlaces, 1);
    EXPECT_EQ(LastToolDim(), nullptr) << "the angular tool keeps no last dimension";
    EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
    EXPECT_TRUE(boxes_.empty());
  }
}

// A line and a circle, or two parallel lines, make nothing; only the first
// tells the user why.
TEST_F(CurveDimCommandTest, AnythingButTwoMeetingLinesMakesNoAngle) {
  Add(LineClass::ConstructFromTwoPoints({2, 10, 0}, {30, 10, 0}));
  Add(CircleClass::ConstructCenterRadiusXY({10, 20, 0}, 3));
  Add(LineClass::ConstructFromTwoPoints({2, 5, 0}, {30, 5, 0}));
  const short groups = gUndo->CountUndoGroups();
  ClickAt(20, 10);
  ClickAt(13, 20);
  ClickAt(20, 10);
  ClickAt(20, 5);
  RunStopped(AngularDimCommand);
  EXPECT_TRUE(Dimensions().empty());
  EXPECT_EQ(gUndo->CountUndoGroups(), groups);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], LanguageText(3268) + "|" + LanguageText(3267));
  EXPECT_FALSE(LanguageText(3267).empty());
}

// A window over three circles and a line marks each circle once, each mark
// its own undo step, its extension the default size.
TEST_F(CurveDimCommandTest, EveryPickedCircleGetsACentreMark) {
  gDefaultCenterMarkSize = 0.75;
  std::vector<EntData*> circles;
  for (double x : {5.0, 12.0, 19.0}) circles.push_back(Add(CircleClass::ConstructCenterRadiusXY({x, 10, 0}, 2)));
  Add(LineClass::ConstructFromTwoPoints({3, 7.5, 0}, {21, 7.5, 0}));
  const short groups = gUndo->CountUndoGroups();
  // The window from model (2, 7) to (22, 13).
  Post(plat::WM_LBUTTONDOWN, 20, 230, plat::MK_LBUTTON);
  Post(plat::WM_MOUSEMOVE, 100, 200, plat::MK_LBUTTON);
  Post(plat::WM_MOUSEMOVE, 220, 170, plat::MK_LBUTTON);
  Post(plat::WM_LBUTTONUP, 220, 170);
  RunStopped(CenterMarkCommand);
  const std::vector<DimenClass*> made = Dimensions();
  ASSERT_EQ(made.size(), 3u);
  std::vector<EntData*> marked;
  for (DimenClass* d : made) {
    EXPECT_EQ(d->Header.SubType, CenterMark::kSubtype);
    const std::vector<EntData*> parents = Parents(d, LINK_DIMENSION);
    ASSERT_EQ(parents.size(), 1u);
    marked.push_back(parents[0]);
    EXPECT_DOUBLE_EQ(CenterMark::GetExtension(*d, true), 0.75);
    EXPECT_EQ(d->NumDispPts, CenterMark::kDisplayPoints);
  }
  std::sort(marked.begin(), marked.end());
  std::sort(circles.begin(), circles.end());
  EXPECT_EQ(marked, circles);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 3);
}

// The size field takes magnitudes; tiny or unreadable entries change
// nothing; the bound mark follows the default in one undo step.
TEST_F(CurveDimCommandTest, TheCentreMarkSizeIsAMagnitude) {
  const bool madeBar = !DataEntryBarExists();
  if (madeBar) CreateDataEntryBar();
  EntData* circle = Add(CircleClass::ConstructCenterRadiusXY({10, 10, 0}, 2));
  gDefaultCenterMarkSize = 1;
  DimenClass* mark = CreateCenterMark(circle);
  ASSERT_NE(mark, nullptr);
  DataEntryBar_Update(mark);
  const struct Case {
    const char* text;
    std::int16_t flag;
    double size, markSize;
    int undoSteps;
  } cases[] = {
      {"-2.5", 0, 2.5, 2.5, 1},     {"0.0000001", 0, 2.5, 2.5, 0}, {"abc", 0, 2.5, 2.5, 0},
      {"1,5", 0, 2.5, 2.5, 0},      {" 0.5 ", 1, 0.5, 2.5, 0},     {"3", 0, 3, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DataEntryTexts texts{};
    std::snprintf(texts[0], sizeof texts[0], "%s", c.text);
    const std::uint8_t kinds[kDataEntryFields] = {DataEntryKind::kLength};
    const short groups = gUndo->CountUndoGroups();
    CenterMarkBar_OnEdit(texts, kinds, 0, c.flag);
    EXPECT_DOUBLE_EQ(gDefaultCenterMarkSize, c.size);
    EXPECT_DOUBLE_EQ(CenterMark::GetExtension(*mark, true), c.markSize);
    EXPECT_EQ(gUndo->CountUndoGroups(), groups + c.undoSteps);
  }
  EXPECT_EQ(CreateCenterMark(Add(LineClass::ConstructFromTwoPoints({0, 0, 0}, {1, 0, 0}))), nullptr);
  DataEntryBar_Update(nullptr);
  if (madeBar) DestroyDataEntryBar();
}

// Two clicks on a line give its length between them; the parameters come
// in increasing order with their codes, and the built dimension's points
// lie on the curve at them.
TEST_F(CurveDimCommandTest, ALengthDimensionBetweenTwoPointsOfOneCurve) {
  EntData* line = Add(LineClass::ConstructFromTwoPoints({0, 10, 0}, {20, 10, 0}));
  const short groups = gUndo->CountUndoGroups();
  ClickAt(20, 10);
  ClickAt(6, 10);
  RunStopped(LengthDimCommand);
  const std::vector<DimenClass*> made = Dimensions();
  ASSERT_EQ(made.size(), 1u);
  DimenClass* d = made[0];
  EXPECT_EQ(d->Header.SubType, 105);
  ASSERT_GE(d->GetNumDefPoints(), 2);
  EXPECT_NEAR(d->Pts[0].x, 6, 1e-9);
  EXPECT_NEAR(d->Pts[1].x, 20, 1e-9);
  EXPECT_NEAR(d->AttachParam1, 0.3, 1e-9);
  EXPECT_NEAR(d->AttachParam2, 1, 1e-9);
  EXPECT_EQ(d->AttachCode1, 0);
  EXPECT_EQ(d->AttachCode2, 1) << "the end point's index goes with its parameter";
  EXPECT_EQ(Parents(d, LINK_DIM_TEXT), std::vector<EntData*>{line});
  EXPECT_EQ(LastToolDim(), d);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
}

// Points off the curve make no length dimension.
TEST_F(CurveDimCommandTest, LengthPointsOffTheCurveMakeNothing) {
  EntData* line = Add(LineClass::ConstructFromTwoPoints({0, 10, 0}, {20, 10, 0}));
  const struct Case {
    Pt3D a, b;
  } cases[] = {{{2, 10, 0}, {8, 10.002, 0}}, {{2, 10.0011, 0}, {8, 10, 0}}};
  for (const Case& c : cases) {
    const Pt3D points[2] = {c.a, c.b};
    EXPECT_EQ(CreateLengthDim(line, points), nullptr) << c.a.y << " " << c.b.y;
  }
  const Pt3D near[2] = {{2, 10.0009, 0}, {8, 10, 0}};
  EXPECT_NE(CreateLengthDim(line, near), nullptr);
  EXPECT_EQ(CreateLengthDim(nullptr, near), nullptr);
}

// Each palette item runs its command: the click or clicks it takes make
// the dimension of its kind.
TEST_F(CurveDimCommandTest, ThePaletteItemsPlaceTheirDimensions) {
  struct Palettes {
    ~Palettes() {
      DestroyDimensionStandards();
      DestroyToolPalettes();
    }
  } palettes;
  ASSERT_TRUE(BuildMainToolPalette());
  BuildDimensionPalette();
  PopUpClass* palette = DimensionToolPalette();
  ASSERT_NE(palette, nullptr);
  const struct Case {
    short item;
    std::vector<Pt3D> clicks;
    std::uint8_t subtype;
  } cases[] = {
      {5, {{12, 20, 0}}, 92},  {6, {{12, 20, 0}}, 93},  {7, {{12, 20, 0}}, 95},
      {8, {{12, 20, 0}}, 94},  {9, {{20, 10, 0}, {17, 17, 0}}, 83},
      {12, {{20, 10, 0}, {26, 10, 0}}, 105},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    gEntList->DeleteAll();
    ForgetClicks();
    Add(CircleClass::ConstructCenterRadiusXY({10, 20, 0}, 2));
    Add(LineClass::ConstructFromTwoPoints({2, 10, 0}, {30, 10, 0}));
    Add(LineClass::ConstructFromTwoPoints({0, 0, 0}, {25, 25, 0}));
    palette->Selection = c.item;
    for (const Pt3D& p : c.clicks) ClickAt(p.x, p.y);
    RunStopped(DimensionToolCommand);
    const std::vector<DimenClass*> made = Dimensions();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->Header.SubType, c.subtype);
  }
  gEntList->DeleteAll();
  Add(CircleClass::ConstructCenterRadiusXY({10, 20, 0}, 2));
  palette->Selection = 10;
  Post(plat::WM_LBUTTONDOWN, 50, 150, plat::MK_LBUTTON);
  Post(plat::WM_MOUSEMOVE, 100, 100, plat::MK_LBUTTON);
  Post(plat::WM_MOUSEMOVE, 150, 50, plat::MK_LBUTTON);
  Post(plat::WM_LBUTTONUP, 150, 50);
  RunStopped(DimensionToolCommand);
  const std::vector<DimenClass*> marks = Dimensions();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0]->Header.SubType, CenterMark::kSubtype);
}

}  // namespace
