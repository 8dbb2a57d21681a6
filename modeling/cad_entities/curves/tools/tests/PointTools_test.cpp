// The point tools: typed coordinates making or moving points, counts typed
// at and past their bounds, point sets along curves (one undo step each,
// remade for a new count only while their own step is the latest) and
// surface grids refused outside their bounds and thinned to their trimmed
// faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/curves/tools/HotClickFilter.h"
#include "cad_entities/curves/tools/PointTools.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dialogs/PointStyleDlg.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "kernel/Discs.h"
#include "kernel/FacetBodies.h"
#include "undo/UndoManager.h"

namespace {

// Tests the point tools through typed text given to the entry bar handlers, direct calls of the
// creating functions, and queued clicks, then reads the results from the entity list by subtype. A
// point set is an owner entity plus plain points: the owner keeps the count and places, hides,
// deletes or revives its points when it regenerates. Handlers and tools share global counts and a
// list of curve ids, which decide whether a typed count remakes existing sets, so the fixture
// resets them. Undo groups are counted to show that an action is a single step.
int gPointToolsBeeps = 0;

class PointToolTest : public ToolInputTest {
 protected:
  // The curve list and its step are reset together with the counts, since a typed count may remake
  // the sets of the curves listed there.
  void SetUp() override {
    ToolInputTest::SetUp();
    savedSelect_ = gSelect;
    gSelect = &set_;
    CreateDataEntryBar();
    gAlongCurveCount = 5;
    gSurfaceGridU = gSurfaceGridV = 5.0;
    gAlongCurveList.clear();
    gAlongCurveStep = 0;
    gPointToolsBeeps = 0;
    SetBeepListener([](int count) { gPointToolsBeeps += count; });
    ASSERT_NE(gEntList, nullptr);
    ASSERT_NE(static_cast<UndoManager*>(gUndo), nullptr);
  }
  // The curve list holds ids of this test's entities, so it is emptied before the base class tears
  // down.
  void TearDown() override {
    SetBeepListener(nullptr);
    DataEntryBar_SetHandler(nullptr, 0);
    DestroyDataEntryBar();
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    gAlongCurveList.clear();
    ToolInputTest::TearDown();
  }
  // Opens no undo group, which lets a test count the groups made by the tools alone.
  static LineClass* AddLine(const Pt3D& p, const Pt3D& q) {
    LineClass* line = LineClass::ConstructFromTwoPoints(p, q);
    line->Regenerate();
    gEntList->Append(line);
    return line;
  }
  // Matches one exact subtype, so owners and their plain points are collected separately. Results
  // keep list order, and tests index them in order of creation.
  static std::vector<PointClass*> Points(std::uint8_t subType) {
    std::vector<PointClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* p = dynamic_cast<PointClass*>(e->GetEnt()); p && !p->Header.Deleted && p->Header.SubType == subType)
        out.push_back(p);
    return out;
  }
  // Passes up to three fields to a handler, the size of the kinds array. Fields not given stay
  // zeroed, and the copy leaves room for the terminator.
  static void Type(DataEntryBarHandler handler, std::vector<const char*> fields) {
    DataEntryTexts texts{};
    for (std::size_t i = 0; i < fields.size(); ++i) std::strncpy(texts[i], fields[i], kDataEntryTextSize - 1);
    const std::uint8_t kinds[3] = {DataEntryKind::kInteger, DataEntryKind::kInteger, DataEntryKind::kInteger};
    handler(texts, kinds, 0, 0);
  }

  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
};

TEST_F(PointToolTest, AlongCurveCountsAreClampedWithABeep) {
  struct Case {
    const char* typed;
    int count;
    int beeps;
  };
  // Numbers outside 1 to 255 are clamped with a beep, infinity included. Not-a-number beeps and
  // keeps the old count; text that does not parse keeps it silently. 70000 must give 255 and not
  // 112, the value of its low byte.
  const Case cases[] = {
      {"7.9", 7, 0},   {"1", 1, 0},    {"255", 255, 0},   {"0", 1, 1},     {"-3", 1, 1},
      {"300", 255, 1}, {"1e300", 255, 1}, {"-1e300", 1, 1}, {"inf", 255, 1}, {"nan", 12, 1},
      {"abc", 12, 0},  {"70000", 255, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Twelve is neither limit, so a count left alone can be told from one clamped to 1 or 255.
    gAlongCurveCount = 12;
    gPointToolsBeeps = 0;
    Type(AlongCurveCountHandler, {c.typed});
    EXPECT_EQ(gAlongCurveCount, c.count);
    EXPECT_EQ(gPointToolsBeeps, c.beeps);
  }
}

TEST_F(PointToolTest, GridCountsOutsideTheirBoundsAreRefusedWithABeep) {
  struct Case {
    const char* u;
    const char* v;
    bool taken;
  };
  // Unlike the counts along curves, these are refused and not clamped. The fraction is cut before
  // the test against 2 and 254: 254.9 passes as 254, while 1.99 fails as 1. Text that does not
  // parse beeps here too.
  const Case cases[] = {
      {"2", "2", true},     {"254", "254", true}, {"254.9", "3", true}, {"1", "5", false},  {"5", "1.99", false},
      {"255", "5", false},  {"5", "1e300", false}, {"nan", "5", false}, {"inf", "5", false}, {"x", "5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.u) + " " + c.v);
    gSurfaceGridU = gSurfaceGridV = 5.0;
    gPointToolsBeeps = 0;
    Type(SurfaceGridCountHandler, {c.u, c.v});
    EXPECT_EQ(gPointToolsBeeps, c.taken ? 0 : 1);
    if (!c.taken) {
      EXPECT_EQ(gSurfaceGridU, 5.0);
    }
  }
  // A surface entity by kind only, with no geometry behind it. Bad counts must be refused, and the
  // valid 3 by 3 must fail as well because nothing can be evaluated. No failure may leave an owner
  // in the list.
  EntData surface;
  surface.Header.Kind = EntKind::kKernelSurface;
  for (auto [n, m] : {std::pair{1, 5}, {5, 255}, {0, 0}, {255, 255}}) EXPECT_EQ(CreateSurfaceGridPoints(&surface, n, m), 0);
  EXPECT_EQ(CreateSurfaceGridPoints(&surface, 3, 3), 0) << "a surface that cannot be evaluated";
  EXPECT_TRUE(Points(PointSubType::kSurfaceGridOwner).empty());
}

TEST_F(PointToolTest, GridSpansTheFaceAndHidesPointsBeyondItsTrimmedBoundary) {
  // A disc of radius 2: the corners of its parameter box lie off the face.
  auto* surface = new ASurfClass;
  kern::BodyPtr disc;
  ASSERT_TRUE(kern::Disc({0, 0, 0}, {0, 0, 1}, 2, disc).ok());
  // The release hands the body over to the surface, so the local pointer no longer frees it.
  ASSERT_TRUE(ReplaceAcisEntity(surface, disc.release(), 1));
  ASSERT_TRUE(gEntList->Append(surface));
  ASSERT_EQ(CreateSurfaceGridPoints(surface, 3, 3), 1);
  const std::vector<PointClass*> points = Points(PointSubType::kPlain);
  // Points off the face are still created and only hidden, so the grid keeps all nine and can show
  // them again later.
  ASSERT_EQ(points.size(), 9u);
  int shown = 0;
  for (PointClass* p : points) {
    const Pt3D at = p->Position();
    // The centre or a point of the box's rim.
    const double rim = std::max(std::abs(at.x), std::abs(at.y));
    EXPECT_TRUE(rim < 1e-9 || std::abs(rim - 2) < 1e-9) << rim;
    // Coordinates are -2, 0 or 2, so 1 separates them. A corner such as (2, 2) lies about 2.83
    // from the centre, beyond the radius of 2; the centre and the four points on the axes remain,
    // five shown.
    const bool corner = std::abs(at.x) > 1 && std::abs(at.y) > 1;
    EXPECT_EQ(p->Header.Shown, corner ? 0 : 1) << at.x << " " << at.y;
    shown += p->Header.Shown;
  }
  EXPECT_EQ(shown, 5);
  // On a square the whole grid shows again.
  kern::BodyPtr square;
  // The square spans the same -2 to 2 as the disc's box, so the corner points now lie on the face.
  ASSERT_TRUE(kern::PolygonSheet({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}}, square).ok());
  ASSERT_TRUE(ReplaceAcisEntity(surface, square.release(), 1));
  PointClass* owner = Points(PointSubType::kSurfaceGridOwner).front();
  // Visibility is worked out when the owner regenerates. It reuses its points, so the pointers
  // collected earlier remain good for the check below.
  ASSERT_TRUE(owner->Regenerate());
  for (PointClass* p : points) EXPECT_EQ(p->Header.Shown, 1);
}

TEST_F(PointToolTest, PointsAlongCurvesAreEvenlySpacedAndOneUndoStep) {
  LineClass* line = AddLine({0, 0, 0}, {10, 0, 0});
  LineClass* other = AddLine({0, 5, 0}, {0, 9, 0});
  ASSERT_EQ(CreatePointsAlongCurves({line->Header.EntityId, other->Header.EntityId}, 5, 0), 1);
  ASSERT_EQ(Points(PointSubType::kAlongCurveOwner).size(), 2u);
  const std::vector<PointClass*> points = Points(PointSubType::kPlain);
  ASSERT_EQ(points.size(), 10u);
  // Both ends of the curve get a point, so five points leave four gaps: 10 / 4 = 2.5.
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(points[static_cast<std::size_t>(i)]->Position().x, 2.5 * i, 1e-9);
  EXPECT_NEAR(points[9]->Position().y, 9, 1e-9);
  // Two curves and ten points still make a single group, and one undo removes them all.
  EXPECT_EQ(gUndo->CountUndoGroups(), 1);
  DoUndoCommand(1);
  EXPECT_TRUE(Points(PointSubType::kPlain).empty());

  // A single point has no gap to divide the curve by, count - 1 being zero, yet it is a valid
  // request.
  EXPECT_EQ(CreatePointsAlongCurves({line->Header.EntityId}, 1, 0), 1);
  EXPECT_EQ(Points(PointSubType::kPlain).size(), 1u);
  EXPECT_EQ(CreatePointsAlongCurves({}, 5, 0), 0);
  EXPECT_EQ(CreatePointsAlongCurves({line->Header.EntityId}, 0, 0), 0);
  line->Header.Deleted = 2;
  EXPECT_EQ(CreatePointsAlongCurves({line->Header.EntityId}, 5, 0), 0) << "a deleted curve is found no more";
}

TEST_F(PointToolTest, ANewCountRemakesOnlyTheToolsOwnLatestSets) {
  LineClass* line = AddLine({0, 0, 0}, {10, 0, 0});
  // The test fills the list itself because it calls the creating function directly. The handler
  // needs these ids to remake the sets.
  gAlongCurveList = {line->Header.EntityId};
  ASSERT_EQ(CreatePointsAlongCurves(gAlongCurveList, 5, 0), 1);
  ASSERT_NE(DataEntryBar_GetEntity(1), nullptr);
  Type(AlongCurveCountHandler, {"3"});
  EXPECT_EQ(Points(PointSubType::kPlain).size(), 3u) << "the five points were replaced";
  EXPECT_EQ(Points(PointSubType::kAlongCurveOwner).size(), 1u);

  // An unrelated step on top: a new count leaves it and the sets alone.
  LineClass* unrelated = AddLine({0, 20, 0}, {5, 20, 0});
  ASSERT_TRUE(gUndo->BeginGroup("unrelated", 1));
  unrelated->UndoAction(3, 0);
  gUndo->CloseGroup();
  // The newest step now belongs to the other line, so taking back the latest step would delete
  // that line. The count is stored for later use, the sets stay at three points, and the curve
  // list is emptied.
  Type(AlongCurveCountHandler, {"4"});
  EXPECT_EQ(gAlongCurveCount, 4);
  EXPECT_EQ(unrelated->Header.Deleted, 0);
  EXPECT_EQ(Points(PointSubType::kPlain).size(), 3u);
  EXPECT_TRUE(gAlongCurveList.empty());
}

TEST_F(PointToolTest, ASetFollowsItsCurveAndItsCount) {
  LineClass* line = AddLine({0, 0, 0}, {10, 0, 0});
  ASSERT_EQ(CreatePointsAlongCurves({line->Header.EntityId}, 5, 0), 1);
  ASSERT_EQ(Points(PointSubType::kAlongCurveOwner).size(), 1u);
  PointClass* owner = Points(PointSubType::kAlongCurveOwner)[0];
  const auto xs = [] {
    std::vector<double> out;
    for (PointClass* p : Points(PointSubType::kPlain)) out.push_back(p->Position().x);
    return out;
  };

  line->Pts[1] = {20, 0, 0};
  ASSERT_TRUE(line->Regenerate());
  // The line is regenerated first because the owner places its points from the curve. At length 20
  // the four gaps become 5 each.
  ASSERT_TRUE(owner->Regenerate());
  EXPECT_EQ(xs(), (std::vector<double>{0, 5, 10, 15, 20})) << "the points moved with the curve";

  // Deleted points still count as list entries. Going from five to three flags two of them; four
  // revives one, and six revives the other and adds a single new entity.
  const int entities = gEntList->Count();
  owner->countU = 3;
  ASSERT_TRUE(owner->Regenerate());
  EXPECT_EQ(xs(), (std::vector<double>{0, 10, 20})) << "the surplus points are deleted";
  owner->countU = 4;
  ASSERT_TRUE(owner->Regenerate());
  EXPECT_EQ(xs().size(), 4u);
  EXPECT_EQ(gEntList->Count(), entities) << "a deleted point is taken back before a new one is made";
  owner->countU = 6;
  ASSERT_TRUE(owner->Regenerate());
  EXPECT_EQ(xs().size(), 6u);
  EXPECT_EQ(gEntList->Count(), entities + 1);

  line->Header.Deleted = 2;
  // With its link to the curve cut, the owner has nothing to place points on. It must report
  // failure and not delete the points it has.
  LINK_RemoveLinks(line, false, false);
  EXPECT_FALSE(owner->Regenerate()) << "an owner without its curve keeps its points and fails";
  EXPECT_EQ(xs().size(), 6u);
}

TEST_F(PointToolTest, LayerStepButtonsTakeClicksStrictlyInsideTheirBox) {
  // Model (10, 10) is client (100, 200) in the fixture's view.
  PointClass* button = PointClass::ConstructAt({10, 10, 0});
  ASSERT_NE(button, nullptr);
  button->Header.SetSubType(PointSubType::kNextLayerButton);
  gEntList->Append(button);
  // The box reaches 30 pixels sideways and 10 up or down from the button, edges excluded: (129,
  // 209) hits, while 130 across or 210 down misses. A click with Ctrl down is not taken.
  struct Row {
    short x, y;
    int ctrl;
    short taken;
  } rows[] = {{100, 200, 0, 1}, {129, 209, 0, 1}, {130, 200, 0, 0}, {100, 210, 0, 0}, {100, 200, 1, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " ctrl " << r.ctrl);
    // A click that is taken sets this flag, so it is cleared before the next row is judged.
    ToolChanged = 0;
    globals->CtrlDownTime = r.ctrl;
    EXPECT_EQ(HotClickFilter(r.x, r.y), r.taken);
    EXPECT_EQ(ToolChanged, r.taken);
  }
  globals->CtrlDownTime = 0;
  button->Header.Shown = 0;
  EXPECT_EQ(HotClickFilter(100, 200), 0) << "a hidden button takes no click";
  ToolChanged = 0;
}

TEST_F(PointToolTest, TypedCoordinatesMakePointsUntilOneIsBound) {
  Type(PointEntryHandler, {"1", "2", "3"});
  Type(PointEntryHandler, {"4", "5", "junk"});
  std::vector<PointClass*> made = Points(PointSubType::kPlain);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_NEAR(made[1]->Position().z, 0, 0) << "a field that does not parse gives 0";

  // Once a point is bound to the bar, typed coordinates move it and no longer create one, so the
  // number of points stays at two.
  BindPointToEntryBar(made[0]);
  Type(PointEntryHandler, {"7", "8", "9"});
  EXPECT_EQ(Points(PointSubType::kPlain).size(), 2u);
  EXPECT_NEAR(made[0]->Position().x, 7, 1e-12);
  DoUndoCommand(1);
  EXPECT_NEAR(made[0]->Position().x, 1, 1e-12) << "one undo puts the point back";
}

TEST_F(PointToolTest, AClickPlacesOnePointAsOneStep) {
  for (std::uint8_t subType : {PointSubType::kPlain, PointSubType::kHotButton}) {
    SCOPED_TRACE(static_cast<int>(subType));
    // Groups are counted relative to the start of the round, since the rounds share one undo
    // manager.
    const std::int16_t groups = gUndo->CountUndoGroups();
    ForgetClicks();
    Click(50, 200);  // the model point (5, 10)
    PointClass* point = PlacePointOnce(subType);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->Header.SubType, subType);
    EXPECT_NEAR(point->Position().x, 5, 1e-9);
    EXPECT_NEAR(point->Position().y, 10, 1e-9);
    EXPECT_EQ(point->MarkerStyle(), gDefaultPointStyle);
    EXPECT_EQ(DataEntryBar_GetEntity(0), point);
    EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
    DoUndoCommand(1);
    // The undone point is only flagged, so it can still be read through the pointer.
    EXPECT_NE(point->Header.Deleted, 0);
  }
}

TEST(PointStyleTest, TheDialogAnswerIsTakenOnlyWhenItIsAStyle) {
  struct Case {
    short answer;
    std::uint8_t chosen, expected;
  };
  // Only an answer of 1 with a known style changes the result. An answer of 0 discards the style
  // although it was written, and 99 is no style, so both return the style passed in.
  const Case cases[] = {{1, PointStyle::kSquare, PointStyle::kSquare},
                        {0, PointStyle::kSquare, PointStyle::kPlus},
                        {1, 99, PointStyle::kPlus}};
  for (const Case& c : cases) {
    SetPointStyleDlgAnswerer([c](std::uint8_t* style) {
      *style = c.chosen;
      return c.answer;
    });
    EXPECT_EQ(ShowPointStyleDialog(PointStyle::kPlus), c.expected);
  }
  // Without an answerer the style passed in comes back unchanged. Clearing it also keeps this
  // test's answers from reaching later tests.
  SetPointStyleDlgAnswerer(nullptr);
  EXPECT_EQ(ShowPointStyleDialog(PointStyle::kCircle), PointStyle::kCircle) << "no dialog can run";
}

}  // namespace
