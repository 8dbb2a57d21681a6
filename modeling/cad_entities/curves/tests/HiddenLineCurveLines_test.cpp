// Visible and hidden edge pieces grouped into line entities: one line per
// run of a model edge with the edge's id, grown in pairs of points, marked
// when a piece came from a circle or an ellipse.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/TopologyIds.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/curves/HiddenLineCurveLines.h"
#include "cad_entities/curves/LineClass.h"
#include "display/view/View.h"
#include "kernel/Primitives.h"

namespace {

HiddenLinePiece Piece(int edge, double x, bool elliptic) {
  HiddenLinePiece p;
  p.edgeId = edge;
  p.start = Pt3D(x, 0, 0);
  p.end = Pt3D(x + 1, 1, 0);
  p.elliptic = elliptic;
  return p;
}

TEST(HiddenLineCurveLines, RunsOfAnEdgeBecomeOneLineOfSegments) {
  struct Expected {
    int edgeId;
    int points;
    std::uint8_t subType;
    bool curved;
  };
  struct Case {
    const char* name;
    std::vector<std::pair<int, bool>> pieces;  // edge id, elliptic
    std::vector<Expected> lines;
  };
  const Case cases[] = {
      {"one piece", {{7, false}}, {{7, 2, LineSubType::kPolyline, false}}},
      {"a run of a circle", {{7, true}, {7, true}, {7, true}}, {{7, 6, LineSubType::kSegments, true}}},
      {"a later piece finds its line",
       {{7, false}, {8, false}, {7, false}},
       {{7, 4, LineSubType::kSegments, false}, {8, 2, LineSubType::kPolyline, false}}},
      {"pieces without an edge stand alone",
       {{-1, true}, {-1, true}},
       {{-1, 2, LineSubType::kPolyline, false}, {-1, 2, LineSubType::kPolyline, false}}},
  };
  for (const Case& c : cases) {
    HiddenLineCurveLines lines;
    zolList created;
    HiddenLineGrouper grouper(lines, created);
    double x = 0;
    for (const auto& [edge, elliptic] : c.pieces) ASSERT_TRUE(grouper.Add(Piece(edge, x++, elliptic))) << c.name;
    std::vector<std::unique_ptr<EntData>> owned;
    for (int i = 0; i < created.Count(); ++i) owned.emplace_back(static_cast<EntData*>(created.Get(i)));
    ASSERT_EQ(owned.size(), c.lines.size()) << c.name;
    for (std::size_t i = 0; i < owned.size(); ++i) {
      auto* line = dynamic_cast<LineClass*>(owned[i].get());
      ASSERT_NE(line, nullptr) << c.name;
      EXPECT_EQ(lines.EdgeIdOf(line), c.lines[i].edgeId) << c.name;
      ASSERT_EQ(lines.PointCount(line), c.lines[i].points) << c.name;
      EXPECT_EQ(line->Header.SubType, c.lines[i].subType) << c.name;
      EXPECT_EQ(lines.IsFromCurvedEdge(line), c.lines[i].curved) << c.name;
    }
    // The first line's points are its pieces' ends in order.
    const Pt3D first = owned[0]->Pts[0], last = owned[0]->Pts[owned[0]->NumDefPts - 1];
    EXPECT_EQ(first.x, 0) << c.name;
    EXPECT_EQ(last.y, 1) << c.name;
  }
  // Entities that are no lines answer as such.
  HiddenLineCurveLines lines;
  EntData other;
  EXPECT_EQ(lines.EdgeIdOf(&other), -1);
  EXPECT_FALSE(lines.AppendPoints(&other, Pt3D(), Pt3D(1, 0, 0), false));
  EXPECT_EQ(lines.PointCount(nullptr), 0);
}

class KernelSolid : public EntData {
 public:
  KernelSolid() { Header.SetKind(EntKind::kSolid); }
  ~KernelSolid() override { DeleteAcisEntity(body_); }
  kern::Body** KernelBodySlot() override { return &body_; }

 private:
  kern::Body* body_ = nullptr;
};

// A cylinder's hidden-line view made into lines: every line carries an edge
// of the cylinder or none (its outline), and the lines of its two circles,
// and only those, are marked as from curved edges.
TEST(HiddenLineCurveLines, ACylindersEdgesBecomeLinesMarkedWhereCurved) {
  ASSERT_EQ(KernelStart(), 1);
  std::unique_ptr<AppContext> context;
  if (!globals) {
    context = std::make_unique<AppContext>();
    globals = context.get();
  }
  KernelSolid solid;
  kern::BodyPtr cylinder;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 10}, 4, 1, 4, nullptr, cylinder).ok());
  ASSERT_EQ(AssignEntityIds(cylinder.get(), 1), 1);
  ASSERT_EQ(ReplaceAcisEntity(&solid, cylinder.release(), 0), 1);
  ViewClass view;
  view.eye = Pt3D(30, 20, 25);
  view.target = Pt3D(0, 0, 5);
  zolList entities, created;
  entities.Add(&solid);
  HiddenLineCurveLines lines;
  SetHiddenLineLines(&lines);
  const short result = AcisHiddenLineView(&view, kHiddenLineDimmed, 0.1, 0, &entities, &created, 0);
  SetHiddenLineLines(nullptr);
  std::vector<std::unique_ptr<EntData>> owned;
  for (int i = 0; i < created.Count(); ++i) owned.emplace_back(static_cast<EntData*>(created.Get(i)));
  if (context) globals = nullptr;
  ASSERT_EQ(result, 1);
  ASSERT_FALSE(owned.empty());
  int curved = 0;
  for (const auto& line : owned) {
    ASSERT_NE(dynamic_cast<LineClass*>(line.get()), nullptr);
    const int edge = lines.EdgeIdOf(line.get());
    EXPECT_TRUE(edge == -1 || EntityHasTopologyId(&solid, edge, false, kIdEdges)) << edge;
    if (lines.IsFromCurvedEdge(line.get())) {
      ++curved;
      EXPECT_GT(lines.PointCount(line.get()), 2) << edge;
    }
  }
  EXPECT_GE(curved, 2);
  EXPECT_LT(curved, static_cast<int>(owned.size()));
}

}  // namespace
