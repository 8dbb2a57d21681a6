// Selections of curves on small fixtures: the expansions of solid, surface
// and group records into curves, the split of multi-hit records, the chain
// of touching curves, the selected curves of the list, the pick of the
// curves nearest to a click and the picks made while Shift is held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/pick_fixture.h"
#include "cad_entities/curves/LineClass.h"

namespace {

class SelectCurvesTest : public PickFixture {
 protected:
  void SetUp() override {
    PickFixture::SetUp();
    gCurrentRequest = SelectRequest{};
  }
  void TearDown() override {
    SetEdgeCurveListsSource(nullptr);
    PickFixture::TearDown();
  }
  // A line of the current list, drawn as itself.
  LineClass* Curve(const Pt3D& a, const Pt3D& b, std::int32_t edgeId = 0) {
    const Pt3D pts[2] = {a, b};
    auto* line = new LineClass(pts, 2);
    line->edgeId = edgeId;
    line->AssignDisplayPoints(pts, kDispPolyline, 2);
    line->ComputeExtents(17);
    list_.Append(line);
    return line;
  }
  // A record of the entity with the hits, appended as it is.
  void Record(EntData* entity, std::uint8_t kind, std::vector<std::int32_t> hits) {
    PickRecord r;
    r.Entity = entity;
    r.Kind = kind;
    for (std::size_t i = 0; i < hits.size(); ++i) r.Hits[i] = hits[i];
    r.HitCount = static_cast<std::int32_t>(hits.size());
    set_.AddRecord(r, 1, 1);
  }
  // "name:kind:first hit:hit count" per record.
  std::string Records(const std::map<const EntData*, std::string>& names) const {
    std::string out;
    for (const PickRecord& r : set_.SelList()) {
      const auto n = names.find(r.Entity);
      out += (n == names.end() ? std::string("?") : n->second) + ":" + std::to_string(r.Kind) + ":" +
             std::to_string(r.FirstHit()) + ":" + std::to_string(r.HitCount) + " ";
    }
    return out;
  }
};

// The solid's own list holds the curves of edges 7 and 9, the extra list
// the one of edge 11.
std::vector<EntData*> gOwnCurves, gExtraCurves;
void FakeEdgeCurves(EntData*, bool extraList, std::vector<EntData*>* first, std::vector<EntData*>* second) {
  *first = gOwnCurves;
  if (extraList) *second = gExtraCurves;
}

struct ExpandCase {
  const char* what;
  int entityKind;
  std::uint8_t recordKind;
  std::vector<std::int32_t> hits;
  std::int16_t argument;
  bool extraList;
  std::string expected;
};

class ExpandToCurvesTable : public SelectCurvesTest, public ::testing::WithParamInterface<ExpandCase> {};

TEST_P(ExpandToCurvesTable, RecordsOfBodiesBecomeTheirEdgeCurves) {
  const ExpandCase& c = GetParam();
  EntData* body = Add(c.entityKind, {{0, 0, 0}});
  LineClass* e7 = Curve({0, 0, 0}, {1, 0, 0}, 7);
  LineClass* e9 = Curve({0, 1, 0}, {1, 1, 0}, 9);
  LineClass* e11 = Curve({0, 2, 0}, {1, 2, 0}, 11);
  gOwnCurves = {e7, e9};
  gExtraCurves = {e11};
  SetEdgeCurveListsSource(FakeEdgeCurves);
  gCurrentRequest.PickCurveListA = c.extraList ? 1 : 0;
  Record(body, c.recordKind, c.hits);
  EXPECT_EQ(set_.ExpandToCurves(c.argument), 1);
  EXPECT_EQ(Records({{body, "body"}, {e7, "e7"}, {e9, "e9"}, {e11, "e11"}}), c.expected) << c.what;
  EXPECT_EQ(set_.Contains(body), c.expected.starts_with("body")) << c.what << ": the index follows the records";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExpandToCurvesTable,
    ::testing::Values(
        ExpandCase{"a solid's edges 7 and 9", EntKind::kSolid, 5, {7, 9}, 4, false, "e7:2:0:2 e9:2:0:0 "},
        ExpandCase{"an edge only the extra list holds", EntKind::kSolid, 5, {7, 11}, 4, true,
                   "e7:2:0:2 e11:2:0:0 "},
        ExpandCase{"the extra list unasked", EntKind::kSolid, 5, {7, 11}, 4, false, "e7:2:0:2 "},
        ExpandCase{"an edge without a curve keeps the record", EntKind::kSolid, 5, {5, 9}, 4, false,
                   "body:5:5:2 e9:2:0:0 "},
        ExpandCase{"a solid's face record", EntKind::kSolid, 6, {7}, 4, false, "body:6:7:1 "},
        ExpandCase{"a solid asked as a surface", EntKind::kSolid, 5, {7}, 15, false, "body:5:7:1 "},
        ExpandCase{"a surface's geometry record", EntKind::kKernelSurface, 2, {9}, 15, false, "e9:2:0:1 "},
        ExpandCase{"a surface's face record", EntKind::kKernelSurface, 6, {9}, 15, false, "body:6:9:1 "}));

TEST_F(SelectCurvesTest, AGroupRecordBecomesItsMemberCurves) {
  EntData* group = Add(EntKind::kGroup, {{0, 0, 0}});
  LineClass* a = Curve({0, 0, 0}, {1, 0, 0});
  EntData* text = Add(EntKind::kText, {{0, 0, 0}});
  LineClass* b = Curve({0, 1, 0}, {1, 1, 0});
  for (EntData* member : {static_cast<EntData*>(a), text, static_cast<EntData*>(b)})
    LINK_AddLink(member, group, LINK_GROUP, 0, 0);
  Record(group, 3, {});
  set_.ExpandToCurves(EntKind::kGroup);
  EXPECT_EQ(Records({{group, "group"}, {a, "a"}, {b, "b"}}), "a:2:0:0 b:2:0:0 ");
  EXPECT_EQ(set_.AddWholeRecord(a, 0, 1, 0), 0) << "the curve that took the record's place is in the list";
  EXPECT_EQ(set_.AddWholeRecord(b, 0, 1, 0), 0) << "the appended curve is in the list";
}

TEST_F(SelectCurvesTest, SplitHitsGivesEveryFurtherHitARecordOfItsOwn) {
  EntData* solid = Add(EntKind::kSolid, {{0, 0, 0}});
  EntData* line = Curve({0, 0, 0}, {1, 0, 0});
  Record(solid, 6, {3, 4, 5});
  Record(line, 3, {});
  EXPECT_EQ(set_.SplitHits(), 1);
  EXPECT_EQ(Records({{solid, "s"}, {line, "l"}}), "s:6:3:3 l:3:-1:0 s:6:4:1 s:6:5:1 ");
  EXPECT_EQ(set_.SelList()[0].Hits[2], 5) << "the split record keeps all its hits";
}

TEST_F(SelectCurvesTest, SplitHitsGrowsTheListInsteadOfDroppingHits) {
  EntData* solid = Add(EntKind::kSolid, {{0, 0, 0}});
  std::vector<std::int32_t> hits;
  for (int i = 1; i <= 1200; ++i) hits.push_back(i);
  PickRecord r;
  r.Entity = solid;
  r.Kind = 6;
  ASSERT_TRUE(r.ReserveHits(hits.size()));
  for (std::size_t i = 0; i < hits.size(); ++i) r.Hits[i] = hits[i];
  r.HitCount = static_cast<std::int32_t>(hits.size());
  set_.AddRecord(r, 1, 1);
  set_.SplitHits();
  ASSERT_EQ(set_.Count(), 1200);
  EXPECT_EQ(set_.SelList()[1199].FirstHit(), 1200);
}

struct ChainCase {
  const char* what;
  std::vector<std::pair<Pt3D, Pt3D>> lines;
  std::vector<int> selectedFirst;
  std::vector<int> expected;  // the lines of the records, in order
};

class ConnectedCurvesTable : public SelectCurvesTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ConnectedCurvesTable, GrowsTheSelectionAlongTouchingEnds) {
  const ChainCase& c = GetParam();
  std::vector<EntData*> lines;
  for (const auto& [a, b] : c.lines) lines.push_back(Curve(a, b));
  for (int i : c.selectedFirst) set_.Select(lines[static_cast<std::size_t>(i)], 0, 1, 0);
  EXPECT_EQ(SelectConnectedCurves(), 1);
  std::vector<int> got;
  for (const PickRecord& r : set_.SelList())
    got.push_back(static_cast<int>(std::find(lines.begin(), lines.end(), r.Entity) - lines.begin()));
  EXPECT_EQ(got, c.expected) << c.what;
  for (const PickRecord& r : set_.SelList()) EXPECT_EQ(r.Entity->Header.Selected, 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectedCurvesTable,
    ::testing::Values(
        ChainCase{"an open chain A-B-C from A", {{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 1, 0}}, {{1, 1, 0}, {2, 1, 0}}},
                  {0}, {0, 1, 2}},
        ChainCase{"the chain listed backwards, from its start",
                  {{{1, 1, 0}, {2, 1, 0}}, {{1, 0, 0}, {1, 1, 0}}, {{1, 0, 0}, {0, 0, 0}}}, {2}, {2, 1, 0}},
        ChainCase{"from the middle each record adds only the first touching curve",
                  {{{1, 1, 0}, {2, 1, 0}}, {{1, 0, 0}, {1, 1, 0}}, {{1, 0, 0}, {0, 0, 0}}}, {1}, {1, 0}},
        ChainCase{"ends 2e-6 apart do not touch", {{{0, 0, 0}, {1, 0, 0}}, {{1.000002, 0, 0}, {2, 0, 0}}}, {0}, {0}},
        ChainCase{"ends 5e-7 apart touch", {{{0, 0, 0}, {1, 0, 0}}, {{1.0000005, 0, 0}, {2, 0, 0}}}, {0}, {0, 1}},
        ChainCase{"a branch: each record adds the first touching curve",
                  {{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {2, 0, 0}}, {{1, 0, 0}, {1, 1, 0}}}, {0}, {0, 1, 2}},
        ChainCase{"nothing selected", {{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {2, 0, 0}}}, {}, {}}));

TEST_F(SelectCurvesTest, ConnectedCurvesSkipHiddenFilteredAndOtherEntities) {
  EntData* a = Curve({0, 0, 0}, {1, 0, 0});
  EntData* hidden = Curve({1, 0, 0}, {2, 0, 0});
  hidden->Header.Shown = 0;
  EntData* point = Add(EntKind::kPoint, {{1, 0, 0}});
  EntData* member = Curve({1, 0, 0}, {1, 5, 0});
  member->Header.Member = 1;
  EntData* b = Curve({1, 0, 0}, {1, -1, 0});
  set_.Select(a, 0, 1, 0);
  SelectConnectedCurves();
  ASSERT_EQ(set_.Count(), 2);
  EXPECT_EQ(set_.SelList()[1].Entity, b);
  EXPECT_FALSE(set_.Contains(point));

  SetPickFilter(gCurrentRequest.KindFilter, EntKind::kCircle, kFilterOnly);
  set_.DeselectAll(0);
  set_.Select(a, 0, 1, 0);
  SelectConnectedCurves();
  EXPECT_EQ(set_.Count(), 1) << "the request in force refuses lines";
}

TEST_F(SelectCurvesTest, CollectSelectedCurvesTellsAboutTheLastSelectedEntity) {
  EntData* a = Curve({0, 0, 0}, {1, 0, 0});
  EntData* b = Curve({0, 1, 0}, {1, 1, 0});
  EntData* text = Add(EntKind::kText, {{0, 0, 0}});
  EntData* hiddenSolid = Add(EntKind::kSolid, {{0, 0, 0}});
  hiddenSolid->Header.Shown = 0;
  for (EntData* e : {a, b, text, hiddenSolid}) e->Header.Selected = 1;
  std::vector<EntData*> out;
  EXPECT_EQ(CollectSelectedCurves(0, &out), 0) << "a text last";
  EXPECT_EQ(out, (std::vector<EntData*>{a, b}));
  out.clear();
  EXPECT_EQ(CollectSelectedCurves(1, &out), 1) << "texts taken; the hidden solid does not count";
  EXPECT_EQ(out, (std::vector<EntData*>{a, b, text}));
  EXPECT_EQ(CollectSelectedCurves(1, nullptr), 1);
}

// Scripted input of the nearest-curves pick and of Shift-selection: each
// event is a position, a button, where a drag from it ends and the Shift
// stamp it sets (kKeep leaves it).
struct SelectCurvesInput {
  double x = 0, y = 0;
  short button = 0;
  double dragX = 0, dragY = 0;
  int shift = kKeep;
  static constexpr int kKeep = -100;
};
SelectCurvesInput Press(double x, double y, int shift = SelectCurvesInput::kKeep) { return {x, y, 1, x, y, shift}; }
SelectCurvesInput DragTo(double x0, double y0, double x1, double y1) { return {x0, y0, 1, x1, y1}; }
SelectCurvesInput Hover(double x, double y, int shift = SelectCurvesInput::kKeep) { return {x, y, 0, x, y, shift}; }

std::deque<SelectCurvesInput> gInputs;
SelectCurvesInput gNow;
std::uint8_t gStop = 0;
std::vector<std::string> gShown;

void NextInput(short* x, short* y, short* button, short, short* window) {
  *window = 0;
  if (gInputs.empty()) {
    gStop = 1;
    *button = 0;
    return;
  }
  gNow = gInputs.front();
  gInputs.pop_front();
  *x = static_cast<short>(std::lround(100 + 10 * gNow.x));
  *y = static_cast<short>(std::lround(100 - 10 * gNow.y));
  *button = gNow.button;
  if (gNow.shift != SelectCurvesInput::kKeep) {
    globals->ShiftDownTime = gNow.shift;
    globals->CallShiftKeyHook(0);
  }
}

bool DragInput(short* x1, short* y1, short* x2, short* y2, short* single) {
  const auto ex = static_cast<short>(std::lround(100 + 10 * gNow.dragX));
  const auto ey = static_cast<short>(std::lround(100 - 10 * gNow.dragY));
  *single = ex == *x1 && ey == *y1;
  if (*single) {
    *x1 = static_cast<short>(*x1 - 4);
    *y1 = static_cast<short>(*y1 - 4);
    *x2 = static_cast<short>(*x1 + 8);
    *y2 = static_cast<short>(*y1 + 8);
    return true;
  }
  *x2 = std::max(*x1, ex);
  *y2 = std::max(*y1, ey);
  *x1 = std::min(*x1, ex);
  *y1 = std::min(*y1, ey);
  return true;
}

class ScriptedSelectTest : public SelectCurvesTest {
 protected:
  void SetUp() override {
    SelectCurvesTest::SetUp();
    gInputs.clear();
    gStop = 0;
    gShown.clear();
    context_.ShiftDownTime = 0;
    PickLoopHooks hooks;
    hooks.nextEvent = NextInput;
    hooks.dragRect = DragInput;
    hooks.interrupt = &gStop;
    hooks.toolCursor = [](short type, short) { gShown.push_back("cursor " + std::to_string(type)); };
    SetPickLoopHooks(hooks);
    savedDraw_ = GetSelectionDrawHooks();
    SelectionDrawHooks draw;
    draw.statusMessage = [](short type, int id) {
      gShown.push_back("status " + std::to_string(type) + " " + std::to_string(id));
    };
    SetSelectionDrawHooks(draw);
  }
  void TearDown() override {
    SetSelectionDrawHooks(savedDraw_);
    context_.SetShiftKeyHook(nullptr);
    SelectCurvesTest::TearDown();
  }
  SelectionDrawHooks savedDraw_;
};

TEST_F(ScriptedSelectTest, NearestCurvesAreListedNearestFirst) {
  // Vertical lines 30, 10 and 20 pixels right of the click at (0, 0).
  EntData* far = Curve({3, -5, 0}, {3, 5, 0});
  EntData* near = Curve({1, -5, 0}, {1, 5, 0});
  EntData* middle = Curve({2, -5, 0}, {2, 5, 0});
  EntData* selected = Curve({-8, 9, 0}, {-7, 9, 0});
  set_.Select(selected, 0, 1, 0);
  gInputs = {Hover(5, 5), Press(0, 0)};
  EXPECT_EQ(set_.PickNearestCurves(SelectRequest{}, 1), 1);
  ASSERT_GE(set_.Count(), 3);
  EXPECT_EQ(set_.SelList()[0].Entity, near);
  EXPECT_EQ(set_.SelList()[1].Entity, middle);
  EXPECT_EQ(set_.SelList()[2].Entity, far);
  EXPECT_NEAR(set_.SelList()[0].HitPoints[0].x, 1, 1e-9);
  EXPECT_NEAR(set_.SelList()[0].HitPoints[0].y, 0, 1e-6) << "the nearest point on the curve";
  EXPECT_EQ(set_.SelList()[3].Entity, selected);
  EXPECT_EQ(selected->Header.Selected, 1) << "the list was emptied without unselecting";
  EXPECT_EQ(near->Header.Selected, 0) << "listed curves are not selected";
  for (EntData* listed : {near, middle, far}) EXPECT_EQ(set_.AddWholeRecord(listed, 0, 1, 0), 0) << "listed once";
  EXPECT_EQ(context_.GetShiftKeyHook(), nullptr);
}

TEST_F(ScriptedSelectTest, CurvesAtEqualDistancesKeepListOrderFromTheTail) {
  EntData* left = Curve({-1, -5, 0}, {-1, 5, 0});
  EntData* right = Curve({1, -5, 0}, {1, 5, 0});
  gInputs = {Press(0, 0)};
  ASSERT_EQ(set_.PickNearestCurves(SelectRequest{}, 1), 1);
  ASSERT_EQ(set_.Count(), 2);
  EXPECT_EQ(set_.SelList()[0].Entity, right);
  EXPECT_EQ(set_.SelList()[1].Entity, left);
}

TEST_F(ScriptedSelectTest, NearestCurvesAnswerZeroWithoutAClickOrACurve) {
  gInputs = {Press(0, 0)};
  EXPECT_EQ(set_.PickNearestCurves(SelectRequest{}, 1), 0) << "no curve";
  Curve({1, -5, 0}, {1, 5, 0});
  context_.ShiftDownTime = 500;
  gInputs = {Hover(1, 1, -1), Press(0, 0)};
  EXPECT_EQ(set_.PickNearestCurves(SelectRequest{}, 1), 0) << "Shift released before the click";
  EXPECT_EQ(gInputs.size(), 1u) << "the release ended the pick";
  gInputs.clear();
  gStop = 0;
  EXPECT_EQ(set_.PickNearestCurves(SelectRequest{}, 1), 0) << "interrupted";
}

TEST_F(ScriptedSelectTest, ShiftAddsClicksAndWindowsToTheSelectionUntilReleased) {
  EntData* a = Curve({-5, 0, 0}, {5, 0, 0});
  EntData* b = Curve({-2, 3, 0}, {2, 3, 0});
  EntData* c = Curve({-2, 6, 0}, {2, 6, 0});
  EntData* far = Curve({7, -8, 0}, {8, -8, 0});
  set_.Select(a, 0, 1, 0);
  context_.SetShiftKeyHook(ShiftSelectHook);
  // The press of Shift runs the loop from inside the hook.
  gInputs = {Hover(0, 1), DragTo(-4, 7, 4, 2), Press(7.5, -8), Hover(0, 1, -1), Hover(0, 0)};
  context_.ShiftDownTime = 1234;
  EXPECT_EQ(context_.CallShiftKeyHook(0), 2);
  EXPECT_EQ(set_.Count(), 4) << "the picks add, nothing is dropped";
  for (const EntData* e : {a, b, c, far}) EXPECT_TRUE(set_.Contains(e));
  EXPECT_EQ(gInputs.size(), 1u) << "the release ended the loop";
  EXPECT_EQ(context_.GetShiftKeyHook(), &ShiftSelectHook) << "the tool's hook is back";
  EXPECT_EQ(gShown.front(), "status 4 891");
  EXPECT_EQ(gShown.back(), "cursor 2") << "the tool's cursor comes back last";

  // The same press is not acted on twice; a release only restores the prompt.
  gShown.clear();
  context_.ShiftDownTime = 1234;
  EXPECT_EQ(context_.CallShiftKeyHook(0), 0);
  context_.ShiftDownTime = -1;
  EXPECT_EQ(context_.CallShiftKeyHook(0), 0);
  EXPECT_EQ(gShown, (std::vector<std::string>{"status 5 0"}));
}

}  // namespace
