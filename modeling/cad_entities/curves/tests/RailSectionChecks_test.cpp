// The checks of sections and rails before a sweep along rails: what each
// refuses with which message, which rails pass either way round, and where
// the arrow marks the end of a rail that misses its section.
#include "cad_entities/curves/RailSectionChecks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/tests/staged_strings.h"
#include "base/zolList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/misc/group/GroupClass.h"

namespace {

using namespace curvetest;

// Builds fresh sections and rails for each table row, runs CheckRailsTouchSections on them and
// compares the return value, the message texts and the arrow positions with the row. The rows hold
// factory functions rather than entities, so a test makes and frees its own. SetUp diverts arrows
// into this global list and messages into the fixture, and TearDown puts the earlier drawing hooks
// back. Each row then runs again with the last argument 0, which has to pass without an arrow
// whatever the row expects of the first run.
std::vector<Pt3D> gArrows;

// The sections stand across x = 0 and x = 4 (one each), the rails run
// between them.
struct RailRow {
  const char* name;
  Owned (*first)();
  Owned (*last)();
  std::vector<Owned (*)()> rails;
  bool pointSection;   // a point joins the sections
  bool railInSections;  // the first section is also given as a rail
  short result;
  // Number of the expected message, compared by its LanguageText; empty means that no box at all
  // may appear.
  std::optional<std::uint32_t> box;
  // Expected arrow positions in the order drawn; an empty list means that none may be drawn.
  std::vector<Pt3D> arrows;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const RailRow& row, std::ostream* os) { *os << row.name; }

Owned FirstSection() { return Line({0, 0, 0}, {0, 2, 0}); }
Owned LastSection() { return Line({4, 0, 0}, {4, 2, 0}); }
// Points at the running test's own list and is set there before any factory runs, because
// LastGroup stores its members through it.
std::vector<Owned>* gKeep = nullptr;
// A polygon through the points as its outline.
Owned PolygonThrough(std::vector<Pt3D> outline) {
  auto e = std::make_unique<EntData>();
  e->Header.Kind = EntKind::kPolygon;
  e->AssignPoints(outline.data(), static_cast<int>(outline.size()));
  return e;
}
// A square outline standing at x = 4.
Owned LastPolygon() { return PolygonThrough({{4, 0, 0}, {4, 2, 0}, {4, 2, 2}, {4, 0, 2}}); }
// The last section's line inside a group inside a group.
Owned LastGroup() {
  // AddMember gets plain pointers, so the line and the inner group are parked in the test's list.
  // The outer group is returned and stored after them, which keeps members ahead of their groups.
  gKeep->push_back(LastSection());
  auto inner = std::make_unique<GroupClass>();
  inner->AddMember(gKeep->back().get());
  auto group = std::make_unique<GroupClass>();
  group->AddMember(inner.get());
  gKeep->push_back(std::move(inner));
  return group;
}
// Half an ellipse from (0, 1, 0) over to 0.005 short of x = 4.
Owned EllipseRail() {
  return std::make_unique<EllipseClass>(Pt3D{1.9975, 1, 0}, Pt3D{1.9975, 0, 0}, Pt3D{0, 1, 0}, 0.25, 180, 360, 2);
}
// An ellipse whose leftmost point lies 0.005 beyond x = 4.
Owned LastEllipse() {
  return std::make_unique<EllipseClass>(Pt3D{5.005, 1, 0}, Pt3D{1, 0, 0}, Pt3D{0, 0, 1}, 0.5, 0, 360, 2);
}
// Leaves the same 0.005 gap as EllipseRail, but as a line: the rows expect the gap to be accepted
// for an ellipse and refused here.
Owned LineRailShort() { return Line({0, 1, 0}, {3.995, 1, 0}); }
Owned Rail() { return Line({0, 1, 0}, {4, 1, 0}); }
Owned ReversedRail() { return Line({4, 1, 0}, {0, 1, 0}); }
Owned RailMissingEnd() { return Line({0, 1, 0}, {3, 1, 0}); }
// Ends properly on the last section, so only its start at (1, 1, 5) can be the point marked.
Owned RailMissingStart() { return Line({1, 1, 5}, {4, 1, 0}); }
// Passes through points of both sections, so a refusal can only come from its kind and not from
// its position.
Owned PolygonRail() { return PolygonThrough({{0, 1, 0}, {4, 1, 0}, {4, 1, 1}}); }

// A failing row expects either a box or an arrow, not both: a box refuses the input as a whole, an
// arrow marks one rail's loose end. The point section row uses a rail that misses, so an arrow
// would show if rails were examined first. In the polygon row the rail ends at (4, 1, 0), the
// middle of an edge, so touching a corner is not required.
const RailRow kRailRows[] = {
    {"RailFromFirstToLastPasses", FirstSection, LastSection, {Rail, Rail}, false, false, 1, {}, {}},
    {"RailTheOtherWayPasses", FirstSection, LastSection, {ReversedRail}, false, false, 1, {}, {}},
    {"EndMissingTheLastIsMarked", FirstSection, LastSection, {RailMissingEnd}, false, false, 0, {}, {{3, 1, 0}}},
    {"StartOnNeitherIsMarked", FirstSection, LastSection, {RailMissingStart}, false, false, 0, {}, {{1, 1, 5}}},
    {"FirstFailingRailEndsTheCheck", FirstSection, LastSection, {RailMissingEnd, RailMissingStart}, false, false,
     0, {}, {{3, 1, 0}}},
    {"EllipseCloseEnoughTouches", FirstSection, LastSection, {EllipseRail}, false, false, 1, {}, {}},
    {"EllipseSectionAsCloseTouches", FirstSection, LastEllipse, {Rail}, false, false, 1, {}, {}},
    {"LineAsCloseDoesNot", FirstSection, LastSection, {LineRailShort}, false, false, 0, {}, {{3.995, 1, 0}}},
    {"PolygonEdgeIsTouched", FirstSection, LastPolygon, {Rail}, false, false, 1, {}, {}},
    {"NestedGroupMemberIsTouched", FirstSection, LastGroup, {Rail}, false, false, 1, {}, {}},
    {"PointSectionRefusedBeforeAnyRail", FirstSection, LastSection, {RailMissingStart}, true, false, 0, 4028, {}},
    {"RailThatIsASectionRefused", FirstSection, LastSection, {Rail}, false, true, 0, 4029, {}},
    {"RailThatIsNoCurveRefused", FirstSection, LastSection, {PolygonRail}, false, false, 0, 4030, {}},
};

class RailChecks : public KernelContextTest, public testing::WithParamInterface<RailRow> {
 protected:
  void SetUp() override {
    KernelContextTest::SetUp();
    InstallCurveKernelServices();
    savedDrawing_ = GetEntityDrawing();
    // Works on a copy so that only the arrow hook changes and the other hooks stay as they were.
    EntityDrawing drawing = savedDrawing_;
    drawing.arrow = [](const Pt3D& p) { gArrows.push_back(p); };
    SetEntityDrawing(drawing);
    gArrows.clear();
    // Answers 1 at once, so no dialog waits for a user, and records a null text as an empty
    // string.
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return 1;
    });
  }
  void TearDown() override {
    // The answerer captures this fixture, so it has to be removed before the fixture is destroyed.
    SetMessageBoxDlgAnswerer({});
    SetEntityDrawing(savedDrawing_);
    KernelContextTest::TearDown();
  }
  EntityDrawing savedDrawing_;
  std::vector<std::string> boxes;
};

TEST_P(RailChecks, AcceptOrRefuse) {
  const RailRow& row = GetParam();
  const StagedStrings strings;
  // Filled in creation order with members ahead of their groups; the lists below hold only plain
  // pointers into it.
  std::vector<Owned> owned;
  gKeep = &owned;
  zolList sections, rails;
  owned.push_back(row.first());
  sections.Add(owned.back().get());
  if (row.pointSection) {
    // Goes between the two sections, so that the last section still closes the list.
    owned.push_back(PointEntity({2, 1, 0}));
    sections.Add(owned.back().get());
  }
  owned.push_back(row.last());
  sections.Add(owned.back().get());
  // The front entry is the first section itself, so the same entity stands in both lists.
  if (row.railInSections) rails.Add(owned.front().get());
  for (Owned (*make)() : row.rails) {
    owned.push_back(make());
    rails.Add(owned.back().get());
  }
  EXPECT_EQ(CheckRailsTouchSections(&sections, &rails, 1), row.result);
  std::vector<std::string> expected;
  if (row.box) expected.push_back(LanguageText(*row.box));
  EXPECT_EQ(boxes, expected);
  // Stops the test on a different count, since the loop indexes the row's arrows by the same i.
  ASSERT_EQ(gArrows.size(), row.arrows.size());
  for (std::size_t i = 0; i < gArrows.size(); ++i) EXPECT_LT(Pt3DDistance(gArrows[i], row.arrows[i]), 1e-9);
  gArrows.clear();
  EXPECT_EQ(CheckRailsTouchSections(&sections, &rails, 0), 1) << "no check asked for";
  EXPECT_TRUE(gArrows.empty());
  // Groups go before their members.
  while (!owned.empty()) owned.pop_back();
}

INSTANTIATE_TEST_SUITE_P(Rows, RailChecks, testing::ValuesIn(kRailRows),
                         [](const testing::TestParamInfo<RailRow>& info) { return std::string(info.param.name); });

}  // namespace
