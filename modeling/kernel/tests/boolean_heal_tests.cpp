// Combining, cell splits, lump separation, the user's interrupt and healing:
// results, attributes carried, and inputs left alone on every failure.
#include <gtest/gtest.h>

#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <functional>
#include <array>
#include <sstream>
#include <vector>

#include "kernel/Attributes.h"
#include "kernel/Booleans.h"
#include "kernel/Heal.h"
#include "kernel/Interrupt.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Sections.h"
#include "kernel/Splits.h"
#include "kernel/Storage.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"
#include "kernel/src/BodyData.h"
#include "kernel_fixture.h"

namespace {

// Faces are numbered from firstId and edges from firstId + 100 in kernel order, so a block made
// with 20 has faces 20 to 25 and edges from 120. Callers space their first ids so that the faces
// of two blocks never share one.
kern::BodyPtr Block(kern::Pt low, kern::Pt high, int firstId) {
  kern::BodyPtr body;
  EXPECT_TRUE(kern::Block(low, high, body).ok());
  kerntest::NumberItems(*body, firstId, firstId + 100);
  return body;
}

// The start value of -1 is a volume no sound block has, so a measure that fails without writing
// its result can't pass for a real one.
double BooleanHealVolumeOf(const kern::Body& body) {
  double v = -1;
  EXPECT_TRUE(kern::Volume(body, 1e-6, v).ok());
  return v;
}

// Sorted, so that a check doesn't depend on the order in which an operation returns its pieces.
std::vector<double> SortedVolumes(const std::vector<kern::BodyPtr>& bodies) {
  std::vector<double> v;
  for (const kern::BodyPtr& b : bodies) v.push_back(BooleanHealVolumeOf(*b));
  std::sort(v.begin(), v.end());
  return v;
}

// Every face id of the pieces comes from one of the inputs.
void ExpectIdsFrom(const std::vector<kern::BodyPtr>& pieces, int lowest, int highest) {
  for (const kern::BodyPtr& piece : pieces)
    for (int id : kerntest::FaceIds(*piece)) {
      EXPECT_GE(id, lowest);
      EXPECT_LE(id, highest);
    }
}

class KernelBooleanExtras : public ::testing::Test {
 protected:
  // An assertion that fails here keeps the test body from running, so no test works on a kernel
  // that didn't start.
  void SetUp() override { ASSERT_TRUE(kern::Start().ok()); }
  // The interrupt check outlasts the test that set it. Cleared here, it can't stop the next test's
  // operations, even when an assertion ended this test early.
  void TearDown() override { kern::SetInterruptCheck(nullptr); }
};

TEST_F(KernelBooleanExtras, CellsOfOverlappingBlocksAreBothDifferencesAndTheCommonPart) {
  kern::BodyPtr a = Block({0, 0, 0}, {10, 10, 10}, 1);
  kern::BodyPtr b = Block({5, 0, 0}, {15, 10, 10}, 20);
  const std::vector<int> idsBefore = kerntest::FaceIds(*a);
  std::vector<kern::BodyPtr> cells;
  ASSERT_TRUE(kern::Cells(*a, *b, cells).ok());
  ASSERT_EQ(cells.size(), 3u);
  // The blocks overlap from x = 5 to 10, which cuts their span at 0, 5, 10 and 15: a's own part,
  // the common part and b's own part, each 5 x 10 x 10 = 500.
  for (double v : SortedVolumes(cells)) EXPECT_NEAR(v, 500, 1e-6);
  // Faces 1 to 6 come from a and 20 to 25 from b, hence the bounds.
  ExpectIdsFrom(cells, 1, 25);
  // The inputs are left as they were.
  EXPECT_EQ(kerntest::FaceIds(*a), idsBefore);
  EXPECT_NEAR(BooleanHealVolumeOf(*b), 1000, 1e-6);
}

TEST_F(KernelBooleanExtras, SliceCountsMeetingEdgesAndSeparationListsEachLump) {
  kern::BodyPtr a = Block({0, 0, 0}, {10, 10, 10}, 1);
  kern::BodyPtr overlapping = Block({5, 5, 5}, {15, 15, 15}, 20);
  kern::BodyPtr apart = Block({20, 0, 0}, {30, 10, 10}, 40);
  int count = -1;
  ASSERT_TRUE(kern::SliceEdgeCount(*a, *overlapping, count).ok());
  // The corner of each block lies inside the other. Each of a's faces at x = 10, y = 10 and z = 10
  // is crossed by two faces of the other block, which makes a closed ring of 3 x 2 = 6 edges.
  EXPECT_EQ(count, 6);
  // Blocks that don't meet are no failure: the call succeeds and overwrites the 6 of the call
  // before with 0.
  ASSERT_TRUE(kern::SliceEdgeCount(*a, *apart, count).ok());
  EXPECT_EQ(count, 0);

  kern::BodyPtr moving = Block({20, 0, 0}, {30, 10, 10}, 40);
  // Combine moves the lump into a without a boolean and leaves moving empty, so a holds two solids
  // that don't touch.
  ASSERT_TRUE(kern::Combine(*moving, *a).ok());
  EXPECT_TRUE(moving->IsEmpty());
  EXPECT_EQ(kern::Lumps(*a).size(), 2u);
  std::vector<kern::BodyPtr> lumps;
  ASSERT_TRUE(kern::SeparateLumps(*a, lumps).ok());
  ASSERT_EQ(lumps.size(), 2u);
  // The lumps come out with the body's own first and the combined one second, each with its ids
  // still in kernel order.
  EXPECT_EQ(kerntest::FaceIds(*lumps[0]), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(kerntest::FaceIds(*lumps[1]), (std::vector<int>{40, 41, 42, 43, 44, 45}));
}

// The largest tolerance of the body's vertices and edges.
double LargestTolerance(const kern::Body& body) {
  // The explorer comes to a shared vertex or edge once for each holder, which does no harm to a
  // maximum. Face tolerances aren't looked at.
  const TopoDS_Shape& shape = kern::detail::Data(body).shape;
  double largest = 0;
  for (TopExp_Explorer it(shape, TopAbs_VERTEX); it.More(); it.Next())
    largest = std::max(largest, BRep_Tool::Tolerance(TopoDS::Vertex(it.Current())));
  for (TopExp_Explorer it(shape, TopAbs_EDGE); it.More(); it.Next())
    largest = std::max(largest, BRep_Tool::Tolerance(TopoDS::Edge(it.Current())));
  return largest;
}

// What only reads two bodies, or makes new ones of them, leaves them as
// they were made, where one's foot lies 1.5e-7 above the other's top,
// within their tolerances (1e-7 each) of it: changed, the next operation
// on either would not give what it gives on the same body never asked
// about.
TEST_F(KernelBooleanExtras, QueriesLeaveTheirBodiesTolerancesAsMade) {
  // Each row is one query on the lower and upper body. Results go into locals and are dropped, as
  // only the effect on the two inputs is tested.
  struct Row {
    const char* name;
    std::function<kern::Outcome(const kern::Body&, const kern::Body&)> ask;
  } const rows[] = {
      {"cells",
       [](const kern::Body& a, const kern::Body& b) {
         std::vector<kern::BodyPtr> cells;
         return kern::Cells(a, b, cells);
       }},
      {"slice edge count",
       [](const kern::Body& a, const kern::Body& b) {
         int count = 0;
         return kern::SliceEdgeCount(a, b, count);
       }},
      {"section of the two",
       [](const kern::Body& a, const kern::Body& b) {
         std::vector<kern::BodyPtr> edges;
         return kern::BodySection(a, b, edges);
       }},
      {"plane section of the upper",
       [](const kern::Body&, const kern::Body& b) {
         std::vector<kern::BodyPtr> edges;
         return kern::PlaneSection(b, {0, 0, 1}, {0, 0, 1}, edges);
       }},
      {"split of the upper by that plane",
       [](const kern::Body&, const kern::Body& b) {
         kern::SplitPieces pieces;
         return kern::SplitByPlane(b, {0, 0, 1}, {0, 0, 1}, pieces);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Fresh bodies for each row, so that a tolerance widened by one query can't show up under the
    // next. The gap of 1.5e-7 is more than either tolerance but less than their sum of 2e-7, so
    // the two count as touching.
    const kern::BodyPtr lower = Block({0, 0, 0}, {1, 1, 1}, 1), upper = Block({0.2, 0.2, 1 + 1.5e-7}, {0.8, 0.8, 2}, 201);
    // The checks after the query mean something only if the body starts at 1e-7, so a different
    // start ends the test.
    ASSERT_DOUBLE_EQ(LargestTolerance(*upper), 1e-7);
    EXPECT_TRUE(row.ask(*lower, *upper).ok());
    EXPECT_DOUBLE_EQ(LargestTolerance(*lower), 1e-7);
    EXPECT_DOUBLE_EQ(LargestTolerance(*upper), 1e-7);
  }
}

// A boolean on a body's piece (a lump separated, a cell of two bodies, a
// piece split off) leaves the bodies it came from as they were, where the
// piece's top lies 1.5e-7 under the tool, within their tolerances of it.
TEST_F(KernelBooleanExtras, ABooleanOnAPieceLeavesTheBodiesItCameFromAsTheyWere) {
  // Each row is one way to get pieces out of a body; a way that needs no second body ignores it.
  struct Row {
    const char* name;
    std::function<kern::Outcome(const kern::Body&, const kern::Body&, std::vector<kern::BodyPtr>&)> pieces;
  } const rows[] = {
      {"lumps", [](const kern::Body& a, const kern::Body&,
                   std::vector<kern::BodyPtr>& out) { return kern::SeparateLumps(a, out); }},
      {"cells", [](const kern::Body& a, const kern::Body& b,
                   std::vector<kern::BodyPtr>& out) { return kern::Cells(a, b, out); }},
      {"split by a plane",
       [](const kern::Body& a, const kern::Body&, std::vector<kern::BodyPtr>& out) {
         kern::SplitPieces pieces;
         const kern::Outcome split = kern::SplitByPlane(a, {0.5, 0, 0}, {1, 0, 0}, pieces);
         // The pieces are moved out of the local result, those behind the plane first, so that the
         // caller owns them after it is gone.
         for (std::vector<kern::BodyPtr>* side : {&pieces.behind, &pieces.front})
           for (kern::BodyPtr& piece : *side) out.push_back(std::move(piece));
         return split;
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const kern::BodyPtr body = Block({0, 0, 0}, {1, 1, 1}, 1), far = Block({5, 0, 0}, {6, 1, 1}, 101),
                        other = Block({0.5, 0, 0}, {1.5, 1, 1}, 301);
    // The far block gives the body a second lump, so that separating lumps yields two pieces as
    // well.
    ASSERT_TRUE(kern::Unite(*far, *body).ok());
    std::vector<kern::BodyPtr> pieces;
    ASSERT_TRUE(row.pieces(*body, *other, pieces).ok());
    // Also guards pieces[0] below.
    ASSERT_GE(pieces.size(), 2u);
    // Checked before the boolean too, so that a change made while getting the pieces isn't blamed
    // on the union that follows.
    ASSERT_DOUBLE_EQ(LargestTolerance(*body), 1e-7);
    // The tool reaches from x = -1 to 7 and y = -1 to 2, over the tops of both lumps and of the
    // other block, so it meets the first piece whichever part that is.
    const kern::BodyPtr tool = Block({-1, -1, 1 + 1.5e-7}, {7, 2, 2}, 201);
    ASSERT_TRUE(kern::Unite(*tool, *pieces[0]).ok());
    // The union may widen tolerances in the piece it changes. Were vertices or edges still shared
    // with the source bodies, the wider value would show here.
    EXPECT_DOUBLE_EQ(LargestTolerance(*body), 1e-7);
    EXPECT_DOUBLE_EQ(LargestTolerance(*other), 1e-7);
  }
}

TEST_F(KernelBooleanExtras, AnInterruptedBooleanLeavesBothBodiesAndSaysSo) {
  kern::BodyPtr blank = Block({0, 0, 0}, {10, 10, 10}, 1);
  kern::BodyPtr tool = Block({5, 5, 5}, {15, 15, 15}, 20);
  static int asked = 0;
  // The counter is static so that the lambda can reach it without a capture. Its initialiser runs
  // only once, so it is set back by hand for a repeated run.
  asked = 0;
  kern::SetInterruptCheck([] {
    ++asked;
    return true;
  });
  const kern::Outcome united = kern::Unite(*tool, *blank);
  EXPECT_EQ(united.error, kern::err::Interrupted);
  // Shows that the boolean did ask, and didn't report an interrupt for some other reason.
  EXPECT_GT(asked, 0);
  EXPECT_NEAR(BooleanHealVolumeOf(*blank), 1000, 1e-6);
  EXPECT_NEAR(BooleanHealVolumeOf(*tool), 1000, 1e-6);
  std::vector<kern::BodyPtr> cells;
  EXPECT_EQ(kern::Cells(*blank, *tool, cells).error, kern::err::Interrupted);
  EXPECT_TRUE(cells.empty());

  kern::SetInterruptCheck(nullptr);
  // The same two bodies unite once the check is gone, so the interrupted attempt left them usable.
  // Their common part is 5 x 5 x 5, so the volume is 1000 + 1000 - 125 = 1875.
  EXPECT_TRUE(kern::Unite(*tool, *blank).ok());
  EXPECT_NEAR(BooleanHealVolumeOf(*blank), 1875, 1e-6);
}

// A body of one block per box, combined without a boolean; restored from
// saved kernel data when asked.
kern::BodyPtr Lumps(const std::vector<std::array<kern::Pt, 2>>& boxes, bool restored) {
  // The first box has faces 1 to 6, the next 20 to 25, then 40 to 45. The list must hold at least
  // one box.
  kern::BodyPtr body = Block(boxes.front()[0], boxes.front()[1], 1);
  for (size_t i = 1; i < boxes.size(); ++i) {
    kern::BodyPtr lump = Block(boxes[i][0], boxes[i][1], static_cast<int>(20 * i));
    EXPECT_TRUE(kern::Combine(*lump, *body).ok());
  }
  if (!restored) return body;
  std::stringstream data(std::ios::in | std::ios::out | std::ios::binary);
  std::vector<kern::BodyPtr> back;
  EXPECT_TRUE(kern::SaveBodies({body.get()}, data, kern::DataFormat::Binary).ok());
  EXPECT_TRUE(kern::RestoreBodies(data, kern::DataFormat::Binary, back).ok());
  // Null unless exactly one body came back; the caller asserts on it before use.
  return back.size() == 1 ? std::move(back.front()) : nullptr;
}

TEST_F(KernelBooleanExtras, BodiesWhoseSolidsOverlapAreRefusedWhereverTheyCameFrom) {
  // The lumps become one body, which is the tool of the union when asTool is set and the blank
  // otherwise.
  struct Case {
    const char* name;
    std::vector<std::array<kern::Pt, 2>> lumps;
    bool restored;
    bool asTool;
    bool refused;
  };
  const Case cases[] = {
      {"apart", {{{{0, 0, 0}, {1, 1, 1}}}, {{{3, 0, 0}, {4, 1, 1}}}}, false, false, false},
      {"overlapping", {{{{0, 0, 0}, {2, 2, 2}}}, {{{1, 1, 1}, {3, 3, 3}}}}, false, false, true},
      {"overlapping tool", {{{{0, 0, 0}, {2, 2, 2}}}, {{{1, 1, 1}, {3, 3, 3}}}}, false, true, true},
      // The second lump shares the first's x range but not its y: the
      // overlap is with the third, further along.
      {"overlap past a neighbour",
       {{{{0, 0, 0}, {10, 1, 1}}}, {{{2, 5, 0}, {3, 6, 1}}}, {{{5, 0.5, 0.5}, {15, 1.5, 1.5}}}},
       false,
       false,
       true},
      {"restored apart", {{{{0, 0, 0}, {1, 1, 1}}}, {{{3, 0, 0}, {4, 1, 1}}}}, true, false, false},
      {"restored overlapping", {{{{0, 0, 0}, {2, 2, 2}}}, {{{1, 1, 1}, {3, 3, 3}}}}, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr lumps = Lumps(c.lumps, c.restored);
    ASSERT_TRUE(lumps);
    // This block lies well below all the lumps, so a refusal can come only from lumps that overlap
    // each other.
    kern::BodyPtr other = Block({0, 0, -5}, {1, 1, -4}, 90);
    kern::Body& tool = c.asTool ? *lumps : *other;
    kern::Body& blank = c.asTool ? *other : *lumps;
    // Compared with its own earlier value rather than a computed one, since the blank may itself
    // be the body with overlapping lumps.
    const double before = BooleanHealVolumeOf(blank);
    const kern::Outcome united = kern::Unite(tool, blank);
    EXPECT_EQ(united.ok(), !c.refused);
    if (c.refused) {
      EXPECT_EQ(united.error, kern::err::BadArgument);
      EXPECT_NEAR(BooleanHealVolumeOf(blank), before, 1e-6);
      // A successful union empties its tool, so a tool that still holds its shape shows the
      // refusal came before anything was taken.
      EXPECT_FALSE(tool.IsEmpty());
    }
  }
}

// The six faces of a block as loose sheets, each keeping its id.
std::vector<kern::BodyPtr> LooseFaces(kern::Body& block) {
  std::vector<kern::BodyPtr> sheets;
  for (const kern::Ref& face : kern::Faces(block)) {
    kern::BodyPtr sheet;
    EXPECT_TRUE(kern::PieceBody(face, sheet).ok());
    sheets.push_back(std::move(sheet));
  }
  return sheets;
}

TEST_F(KernelBooleanExtras, JoinedLooseFacesHealIntoAClosedSolidKeepingTheirIds) {
  kern::BodyPtr block = Block({0, 0, 0}, {10, 10, 10}, 1);
  kern::SetBodyColour(*block, kern::Rgb{1, 0, 0});
  std::vector<kern::BodyPtr> sheets = LooseFaces(*block);
  // Join gets plain pointers; the sheets go on owning the bodies, which it leaves empty.
  std::vector<kern::Body*> parts;
  for (kern::BodyPtr& s : sheets) parts.push_back(s.get());
  kern::BodyPtr joined;
  ASSERT_TRUE(kern::Join(parts, joined).ok());
  for (kern::BodyPtr& s : sheets) EXPECT_TRUE(s->IsEmpty());
  // The joined faces lie edge to edge but share no edges yet, so there is something left for
  // healing to sew.
  EXPECT_FALSE(kern::IsClosed(*joined));

  kern::HealReport report;
  ASSERT_TRUE(kern::Heal(*joined, kern::HealSettings{0.01, 0.01, true}, report).ok());
  EXPECT_TRUE(kern::IsClosed(*joined));
  EXPECT_EQ(kern::Lumps(*joined).size(), 1u);
  EXPECT_NEAR(BooleanHealVolumeOf(*joined), 1000, 1e-6);
  std::vector<int> ids = kerntest::FaceIds(*joined);
  // Only the set of ids matters here, not the order of the faces after sewing.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(report.freeEdges, 0);
  EXPECT_FALSE(report.lines.empty());
}

TEST_F(KernelBooleanExtras, HealingRefusesBadSettingsAndEmptyBodiesUnchanged) {
  kern::BodyPtr block = Block({0, 0, 0}, {10, 10, 10}, 1);
  kern::HealReport report;
  EXPECT_EQ(kern::Heal(*block, kern::HealSettings{-1, 0, true}, report).error, kern::err::BadArgument);
  EXPECT_EQ(kerntest::FaceIds(*block), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  kern::BodyPtr joined;
  EXPECT_FALSE(kern::Join({}, joined).ok());
  EXPECT_EQ(joined, nullptr);
  // Starting at -1 shows that both counts are written even when there is nothing to count.
  int edges = -1, vertices = -1;
  ASSERT_TRUE(kern::CountTolerantItems(*block, edges, vertices).ok());
  EXPECT_EQ(edges, 0);
  EXPECT_EQ(vertices, 0);
  // A sound solid passes through healing with its ids.
  ASSERT_TRUE(kern::Heal(*block, kern::HealSettings{}, report).ok());
  EXPECT_EQ(kerntest::FaceIds(*block), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

}  // namespace

namespace {

// One block taken apart, with its top moved or a face left out. leftOpen is the expected outcome,
// both in the report and in the body itself.
struct GapCase {
  const char* name;
  double shift;     // how far the top face is moved up
  bool dropFace;    // one face left out
  bool leftOpen;
};

TEST_F(KernelBooleanExtras, HealingForAClosedResultOnlyStopsAtAGapSewingCannotClose) {
  const GapCase cases[] = {
      {"faces meeting", 0.0, false, false},
      {"a gap within the tolerance", 0.005, false, false},
      {"a gap ten times the tolerance", 0.1, false, true},
      {"a face missing", 0.0, true, true},
  };
  for (const GapCase& c : cases) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr block = Block({0, 0, 0}, {10, 10, 10}, 1);
    std::vector<kern::BodyPtr> sheets = LooseFaces(*block);
    // The list of parts is built from what remains, so a case with a missing face joins five
    // sheets.
    if (c.dropFace) sheets.pop_back();
    std::vector<kern::Body*> parts;
    for (kern::BodyPtr& s : sheets) {
      kern::Box box;
      ASSERT_TRUE(kern::BodyBox(*s, true, box).ok());
      // Only the top face has its whole box this high; the side faces start at z = 0. The limit
      // just under 10 leaves room for a box slightly larger than its face.
      if (box.low.z > 9.99) {
        kern::Xform up;
        up.t = {0, 0, c.shift};
        kern::Transform(*s, up);
      }
      parts.push_back(s.get());
    }
    kern::BodyPtr joined;
    ASSERT_TRUE(kern::Join(parts, joined).ok());
    kern::HealSettings settings{0.01, 0.01, true};
    // With a tolerance of 0.01, a shift of 0.005 can be sewn shut and one of 0.1 can't. With
    // closedOnly the call still succeeds in the second case, and the report tells that the body
    // stayed open.
    settings.closedOnly = true;
    kern::HealReport report;
    ASSERT_TRUE(kern::Heal(*joined, settings, report).ok());
    EXPECT_EQ(report.leftOpen, c.leftOpen);
    EXPECT_EQ(kern::IsClosed(*joined), !c.leftOpen);
    // Left open, the faces are as they came: none sewn to another.
    if (c.leftOpen) {
      // Unsewn, each face keeps four edges of its own: 24 for six faces, 20 for five. A sewn block
      // has 12.
      EXPECT_EQ(kern::Edges(*joined).size(), 4 * sheets.size());
    }
  }
}

}  // namespace
