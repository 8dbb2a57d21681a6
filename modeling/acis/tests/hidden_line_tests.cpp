// Hidden lines of the solids of a view: drawn with the modes' segments, or
// grouped into one line per run of a model edge.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/AcisHiddenLine.h"
#include "acis/TopologyIds.h"
#include "acis_fixture.h"
#include "base/zolList.h"
#include "cad_entities/solids/SolidClass.h"
#include "display/view/View.h"

namespace {

// Lines as plain records; EntData stands in only as an address.
class RecordLines : public HiddenLineLines {
 public:
  struct Line {
    int edgeId;
    std::vector<Pt3D> points;
    bool elliptic = false;
  };
  // The address of the record serves as the line's handle. Each record has its own allocation, so
  // the handle stays valid when the vector grows and moves its pointers.
  EntData* MakeLine(const Pt3D& a, const Pt3D& b, int edgeId) override {
    // A negative limit never refuses. Otherwise the call fails once that many lines exist: with 2,
    // the third line is refused.
    if (refuseAfter >= 0 && static_cast<int>(lines.size()) >= refuseAfter) return nullptr;
    lines.push_back(std::make_unique<Line>(Line{edgeId, {a, b}}));
    return reinterpret_cast<EntData*>(lines.back().get());
  }
  int EdgeIdOf(EntData* line) override { return Of(line).edgeId; }
  int PointCount(EntData* line) override { return static_cast<int>(Of(line).points.size()); }
  bool AppendPoints(EntData* line, const Pt3D& a, const Pt3D& b, bool elliptic) override {
    Of(line).points.push_back(a);
    Of(line).points.push_back(b);
    // The flag only ever gets set: a straight piece added after an elliptic one does not clear it.
    Of(line).elliptic |= elliptic;
    return true;
  }
  // This holds only for pointers that MakeLine handed out; a real EntData passed here would be
  // read as a Line.
  static Line& Of(EntData* line) { return *reinterpret_cast<Line*>(line); }
  std::vector<std::unique_ptr<Line>> lines;
  int refuseAfter = -1;
};

// Each piece is one unit long, so pieces made at x and x + 1 meet end to start.
HiddenLinePiece Piece(int edge, double x) {
  HiddenLinePiece p;
  p.edgeId = edge;
  p.start = Pt3D(x, 0, 0);
  p.end = Pt3D(x + 1, 0, 0);
  return p;
}

// Every piece brings two points, which gives the expected counts. For edges 7, 8, 7 the third
// piece goes back to the first line, leaving 4 points there and 2 on the line of edge 8. Edge id
// -1 means no edge, so two such pieces make two lines of 2 points.
TEST(HiddenLineGrouping, RunsOfOneEdgeBecomeOneLine) {
  struct Case {
    const char* name;
    std::vector<int> edges;
    std::vector<std::pair<int, int>> lines;  // edge id, point count
  };
  const Case cases[] = {
      {"consecutive pieces join", {7, 7, 7}, {{7, 6}}},
      {"a later piece finds its line", {7, 8, 7}, {{7, 4}, {8, 2}}},
      {"pieces without an edge never join", {-1, -1}, {{-1, 2}, {-1, 2}}},
  };
  for (const Case& c : cases) {
    RecordLines lines;
    zolList created;
    HiddenLineGrouper grouper(lines, created);
    double x = 0;
    for (int edge : c.edges) ASSERT_TRUE(grouper.Add(Piece(edge, x++))) << c.name;
    ASSERT_EQ(lines.lines.size(), c.lines.size()) << c.name;
    ASSERT_EQ(created.Count(), static_cast<int>(c.lines.size())) << c.name;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(lines.lines[i]->edgeId, c.lines[i].first) << c.name;
      EXPECT_EQ(lines.lines[i]->points.size(), size_t(c.lines[i].second)) << c.name;
    }
  }
}

TEST(HiddenLineGrouping, AFullLineGoesOnInANewOneAndARefusalStops) {
  RecordLines lines;
  zolList created;
  HiddenLineGrouper grouper(lines, created);
  // Half the limit in pieces fills the first line exactly, as each adds two points. The 3 pieces
  // left over open a second line of the same edge with 6 points.
  for (int i = 0; i < kHiddenLinePointLimit / 2 + 3; ++i) ASSERT_TRUE(grouper.Add(Piece(5, i)));
  ASSERT_EQ(lines.lines.size(), 2u);
  EXPECT_EQ(lines.lines[0]->points.size(), size_t(kHiddenLinePointLimit));
  EXPECT_EQ(lines.lines[1]->points.size(), 6u);
  // Two lines exist by now, so the next request for one is refused. Edge 6 has no line to go on in
  // and must ask, which makes Add answer false.
  lines.refuseAfter = 2;
  EXPECT_FALSE(grouper.Add(Piece(6, 0)));
}

class HiddenLineView : public acistest::AcisTest {
 protected:
  void SetUp() override {
    AcisTest::SetUp();
    view_.eye = Pt3D(100, 80, 120);
    view_.target = Pt3D(0, 0, 0);
    solid_ = new SolidClass;
    ReplaceAcisEntity(solid_, Box(10, 20, 30), 0);
    list_.Append(solid_);
    // The lambda captures nothing, so it can reach the collected pieces only through the static
    // member. That is also why the list is cleared by hand for each test.
    SetHiddenLineDrawHook([](const HiddenLinePiece& p, short) { drawn.push_back(p); });
    drawn.clear();
  }
  void TearDown() override {
    // Both hooks outlast the fixture. The line maker a test installs is a local of its body and
    // already gone here, so leaving it set would keep a dangling pointer.
    SetHiddenLineDrawHook(nullptr);
    SetHiddenLineLines(nullptr);
    AcisTest::TearDown();
  }
  static inline std::vector<HiddenLinePiece> drawn;
  ViewClass view_;
  SolidClass* solid_ = nullptr;
};

TEST_F(HiddenLineView, ModesChooseTheSegments) {
  struct Case {
    short mode;
    bool hidden;  // hidden pieces drawn
    bool any;
  };
  // Mode 3 stands for a mode that draws nothing: the call still answers 1, but no piece reaches
  // the hook.
  for (const Case& c : {Case{kHiddenLineVisible, false, true}, Case{kHiddenLineDimmed, true, true},
                        Case{kHiddenLineDrawingView, false, true}, Case{3, false, false}}) {
    drawn.clear();
    ASSERT_EQ(AcisHiddenLineView(&view_, c.mode, 0.1, 0, nullptr, nullptr, 0), 1) << c.mode;
    EXPECT_EQ(!drawn.empty(), c.any) << c.mode;
    bool sawHidden = false;
    for (const auto& p : drawn) {
      sawHidden |= !p.visible;
      EXPECT_EQ(p.owner, solid_);
      EXPECT_TRUE(EntityHasTopologyId(solid_, p.edgeId, false, kIdEdges));
      if (!p.visible) {
        // White is 255 and a fifth of that is 51, so the dimmed channel is 255 - 51 = 204.
        EXPECT_EQ(p.colour.r, 204);  // a fifth of the way from white to black
      }
    }
    EXPECT_EQ(sawHidden, c.hidden) << c.mode;
  }
}

TEST_F(HiddenLineView, LinesAreMadeOnePerEdgeRun) {
  zolList created;
  // A list for created lines is passed while no line maker is set, so the call has no way to fill
  // it and answers 0.
  EXPECT_EQ(AcisHiddenLineView(&view_, kHiddenLineDimmed, 0.1, 0, nullptr, &created, 0), 0);  // no line maker
  RecordLines lines;
  SetHiddenLineLines(&lines);
  ASSERT_EQ(AcisHiddenLineView(&view_, kHiddenLineDimmed, 0.1, 0, nullptr, &created, 0), 1);
  // A block has 12 edges, and one edge may be split into several lines, so the line count is only
  // a lower bound. Counting distinct edge ids gives exactly 12, which needs the dimmed mode
  // because it includes the hidden edges too.
  EXPECT_GE(lines.lines.size(), 12u);
  std::map<int, int> perEdge;
  for (const auto& l : lines.lines) ++perEdge[l->edgeId];
  EXPECT_EQ(perEdge.size(), 12u);
}

TEST_F(HiddenLineView, NothingToComputeGivesZero) {
  // An empty list differs from a null one: the calls that pass null still draw the solid of the
  // fixture, while this one has no solids to work on.
  zolList none;
  EXPECT_EQ(AcisHiddenLineView(&view_, kHiddenLineVisible, 0.1, 0, &none, nullptr, 0), 0);
  // With the eye on the target there is no viewing direction. Reporting is off for this one call
  // and switched on again, since the setting would carry over into later tests.
  view_.eye = view_.target;
  AcisSetErrorReporting(0);
  EXPECT_EQ(AcisHiddenLineView(&view_, kHiddenLineVisible, 0.1, 0, nullptr, nullptr, 0), 0);
  AcisSetErrorReporting(1);
  EXPECT_TRUE(drawn.empty());
}

}  // namespace
