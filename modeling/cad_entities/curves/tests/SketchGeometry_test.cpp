// Sketch geometry: where a point touches a curve, a sketch's profile in
// chain order, and coincidences copied onto copied geometry.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cad_entities/core/DCMClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SketchGeometry.h"
#include "cad_entities/curves/SketchSolve.h"
#include "cad_entities/solids/SolidClass.h"

namespace {

// Checks the helpers that read and solve a sketch: key points on curves, the profile in chain
// order, copied constraints, the solve pass, and constraints on solid edges. Entities are built by
// hand and tied together with links, from member to sketch and from geometry to constraint, and
// the helpers find their way along these. The fixture makes its own list the global one for the
// length of a test; lines start out in a unique_ptr and are released into that list when a test
// needs them there. The solver is replaced by hooks that write to a static log, so the log must be
// cleared before a pass and the hooks taken out after it.
std::unique_ptr<LineClass> SketchGeometryLine(std::vector<Pt3D> points) {
  std::unique_ptr<LineClass> line(LineClass::ConstructEmpty());
  line->AssignPoints(points.data(), static_cast<int>(points.size()));
  return line;
}

TEST(KeyPointCode, NamesTheCentreEndsMidpointAndDefiningPoints) {
  auto line = SketchGeometryLine({{0, 0, 0}, {10, 0, 0}});
  auto bent = SketchGeometryLine({{0, 0, 0}, {2, 0, 0}, {2, 10, 0}});
  std::unique_ptr<CircleClass> circle(CircleClass::ConstructCenterRadiusXY({5, 5, 0}, 2));
  const struct {
    const char* name;
    // Borrowed from the unique_ptrs above, which live to the end of the test.
    EntData* entity;
    Pt3D point;
    // A named code, or for an inner defining point its index: (2, 0, 0) is point 1 of the bent
    // line. Points up to 0.0009 off still match and one that is 1 off does not, so the tolerance
    // lies between the two.
    std::int32_t code;
  } cases[] = {
      {"line start", line.get(), {0, 0, 0}, kKeyPointStart},
      {"line midpoint", line.get(), {5, 0.0005, 0}, kKeyPointMiddle},
      {"line end", line.get(), {10, 0, 0}, kKeyPointEnd},
      {"on the line elsewhere", line.get(), {3, 0, 0}, kKeyPointElsewhere},
      {"beside the line", line.get(), {5, 1, 0}, kKeyPointElsewhere},
      {"circle centre", circle.get(), {5, 5.0009, 0}, kKeyPointCentre},
      {"inner defining point", bent.get(), {2, 0.0004, 0}, 1},
      {"no entity", nullptr, {0, 0, 0}, kKeyPointElsewhere},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyPointCode(c.entity, c.point), c.code) << c.name;
}

class SketchGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override { gEntList = &list_; }
  void TearDown() override {
    // The list is emptied while gEntList still points to it, and only then is the global pointer
    // cleared.
    list_.Clear(true);
    gEntList = nullptr;
  }
  template <class T>
  T* Listed(T* e) {
    list_.Append(e);
    return e;
  }
  EntData* SketchSolid() {
    // A plain entity with the kind and subtype of a sketch solid serves here, so the helpers
    // tested with it have to tell a sketch by its header and not by its class.
    auto* sketch = new EntData;
    sketch->Header.SetKind(EntKind::kSolid);
    sketch->Header.SubType = kSolidSubtypeSketchSolid;
    return Listed(sketch);
  }
  LineClass* Member(EntData* sketch, Pt3D from, Pt3D to) {
    LineClass* line = Listed(SketchGeometryLine({from, to}).release());
    // The line is the source and the sketch the dependant. The order of these calls is the link
    // order, which the profile test relies on.
    LINK_AddLink(line, sketch, LINK_SKETCH, 0, LinkFlag::kReference);
    return line;
  }
  EntListClass list_;
};

TEST_F(SketchGeometryTest, TheProfileIsTheSolidLinedLiveMembersEndToEnd) {
  EntData* sketch = SketchSolid();
  LineClass* first = Member(sketch, {0, 0, 0}, {1, 0, 0});
  LineClass* apart = Member(sketch, {5, 5, 0}, {6, 6, 0});
  // This line and the two after it start at (1, 0, 0), where the first member ends, and are linked
  // before the true continuation. If its pattern, its owner mark or its deleted mark were
  // overlooked, such a line could take the place of next in the chain.
  LineClass* dashed = Member(sketch, {1, 0, 0}, {1, 1, 0});
  dashed->Header.Pen.Pattern = 2;
  LineClass* owned = Member(sketch, {1, 0, 0}, {1, -1, 0});
  owned->Header.Member = 1;
  LineClass* gone = Member(sketch, {1, 0, 0}, {2, 2, 0});
  gone->Header.Deleted = 2;
  LineClass* next = Member(sketch, {1, 0, 0}, {2, 0, 0});
  std::vector<EntData*> profile;
  GetLinkedProfileCurves(sketch, profile);
  // Chain order wins over link order: next was linked last but continues from (1, 0, 0), while
  // apart touches nothing and comes at the end.
  EXPECT_EQ(profile, (std::vector<EntData*>{first, next, apart}));
}

TEST_F(SketchGeometryTest, CoincidencesAreCopiedOntoTheCopiesOfTheirGeometry) {
  LineClass* a = Listed(SketchGeometryLine({{0, 0, 0}, {1, 0, 0}}).release());
  LineClass* b = Listed(SketchGeometryLine({{1, 0, 0}, {1, 1, 0}}).release());
  LineClass* a2 = Listed(SketchGeometryLine({{0, 5, 0}, {1, 5, 0}}).release());
  LineClass* b2 = Listed(SketchGeometryLine({{1, 5, 0}, {1, 6, 0}}).release());
  auto* coincident = Listed(new DCMClass(ConstraintCode::kCoincident));
  // A value unlike the default, so that the copy can be seen to carry the constraint's fields
  // along.
  coincident->GeomIdA = 3;
  auto* tangent = Listed(new DCMClass(ConstraintCode::kTangent));
  // Both constraints join the same two lines, so the single copy made below shows that the tangent
  // one is passed over.
  for (EntData* c : {static_cast<EntData*>(coincident), static_cast<EntData*>(tangent)}) {
    LINK_AddLink(a, c, LINK_CONSTRAINTS, 0, LinkFlag::kDependency);
    LINK_AddLink(b, c, LINK_CONSTRAINTS, 0, LinkFlag::kDependency);
  }
  std::vector<EntData*> made;
  EXPECT_EQ(CopySketchConstraints({a, b}, {a2}, made), 0) << "lists of different lengths";
  ASSERT_EQ(CopySketchConstraints({a, b}, {a2, b2}, made), 1);
  // The copy is not in the list, so the test owns it.
  std::unique_ptr<EntData> copy(made.front());
  auto* constraint = dynamic_cast<DCMClass*>(copy.get());
  ASSERT_NE(constraint, nullptr);
  EXPECT_EQ(constraint->GeomIdA, 3);
  EXPECT_EQ(OtherConstraintEnd(constraint, a2), b2);
  EXPECT_EQ(OtherConstraintEnd(constraint, b2), a2);
  // The copy is destroyed at the end of the test body, before the lines it is linked to, so its
  // links are taken away first.
  LINK_RemoveLinks(copy.get(), false, false);
}

// What the solver would be told, in order.
struct SolverLog {
  // The int is the flag given with the geometry. In this test it is 1 for the member with an edge
  // id and 0 for the plain one.
  static inline std::vector<std::pair<EntData*, int>> geometry;
  static inline std::vector<EntData*> constraints;
  static inline int opened = 0;
};

TEST_F(SketchGeometryTest, TheSolvePassHandsOverGeometryAxesAndConstraintsInOrder) {
  // The log is static and would otherwise keep entries from an earlier run.
  SolverLog::geometry.clear();
  SolverLog::constraints.clear();
  SolverLog::opened = 0;
  SketchSolverHooks hooks;
  hooks.openSolver = [] { ++SolverLog::opened; };
  hooks.addGeometry = [](EntData* e, int flag) { SolverLog::geometry.emplace_back(e, flag); };
  hooks.addConstraint = [](EntData* c) { SolverLog::constraints.push_back(c); };
  SetSketchSolverHooks(hooks);
  EntData* sketch = SketchSolid();
  LineClass* edge = Member(sketch, {0, 0, 0}, {1, 0, 0});
  edge->edgeId = 5;
  LineClass* plain = Member(sketch, {1, 0, 0}, {1, 1, 0});
  auto* coincident = Listed(new DCMClass(ConstraintCode::kCoincident));
  LINK_AddLink(plain, coincident, LINK_CONSTRAINTS, 0, LinkFlag::kDependency);
  // Gives the line a node before the pass, so that the check after it can show that old nodes are
  // dropped. Asking for the node opens the solver too, hence the counter is set back to 0.
  GetSolverNode(plain);
  ASSERT_NE(plain->ConstraintData, nullptr);
  EXPECT_EQ(SolverLog::opened, 1) << "a node asks for the solver";
  SolverLog::opened = 0;

  SolveSketch(sketch, {edge, plain});
  EXPECT_EQ(SolverLog::opened, 1);
  // The sketch has no axis lines linked yet, so the pass supplies two of its own: 2 + 2 = 4.
  ASSERT_EQ(SolverLog::geometry.size(), 4u) << "two members, then two stand-in axes";
  EXPECT_EQ(SolverLog::geometry[0], std::make_pair(static_cast<EntData*>(edge), 1));
  EXPECT_EQ(SolverLog::geometry[1], std::make_pair(static_cast<EntData*>(plain), 0));
  EXPECT_EQ(SolverLog::geometry[3].second, 1);
  EXPECT_EQ(SolverLog::constraints, (std::vector<EntData*>{coincident}));
  EXPECT_EQ(plain->ConstraintData, nullptr) << "the pass starts without nodes";

  LineClass* xAxis = Listed(SketchGeometryLine({{0, 0, 0}, {1, 0, 0}}).release());
  LineClass* yAxis = Listed(SketchGeometryLine({{0, 0, 0}, {0, 1, 0}}).release());
  for (LineClass* axis : {xAxis, yAxis}) LINK_AddLink(axis, sketch, LINK_SKETCH_AXIS, 0, 2);
  auto* horizontal = Listed(new DCMClass(ConstraintCode::kHorizontal));
  LINK_AddLink(xAxis, horizontal, LINK_CONSTRAINTS, 0, LinkFlag::kDependency);
  SolverLog::geometry.clear();
  SolverLog::constraints.clear();
  // Only the members passed in count: edge is still linked to the sketch but left out, which gives
  // 1 + 2 = 3. The constraint on the X axis follows the member's, in the order of the geometry.
  SolveSketch(sketch, {plain});
  ASSERT_EQ(SolverLog::geometry.size(), 3u);
  EXPECT_EQ(SolverLog::geometry[1].first, xAxis);
  EXPECT_EQ(SolverLog::geometry[2].first, yAxis);
  EXPECT_EQ(SolverLog::constraints, (std::vector<EntData*>{coincident, horizontal}));
  // The hooks outlast the test, so empty ones are put back to keep later tests out of the log.
  SetSketchSolverHooks(SketchSolverHooks{});
}

// A solid whose display already holds two edge curves with the ids 3 and 7
// (and a second curve of id 7, the one a lookup takes).
std::unique_ptr<SolidClass> SolidWithEdges() {
  auto solid = std::make_unique<SolidClass>();
  // The solid is given no body; with the display marked as built, the curves added by hand stand
  // for its edges.
  solid->data.displayState = SolidData::kDisplayBuilt;
  for (int id : {3, 7, 7}) {
    std::unique_ptr<LineClass> edge = SketchGeometryLine({{0, 0, 0}, {double(id), 0, 0}});
    edge->edgeId = id;
    solid->data.edgeCurves.emplace_back(edge.release());
  }
  return solid;
}

TEST_F(SketchGeometryTest, ConstraintsOnSolidEdgesReachTheEdgeCurves) {
  std::unique_ptr<SolidClass> solid = SolidWithEdges();
  EXPECT_EQ(FindSolidEdge(solid.get(), 3), solid->data.edgeCurves[0].get());
  EXPECT_EQ(FindSolidEdge(solid.get(), 7), solid->data.edgeCurves[2].get()) << "the last of that id";
  EXPECT_EQ(FindSolidEdge(solid.get(), 4), nullptr);
  LineClass* line = Listed(SketchGeometryLine({{0, 0, 0}, {1, 0, 0}}).release());
  EXPECT_EQ(FindSolidEdge(line, 3), nullptr) << "only solids hold edges";

  auto* tangent = Listed(new DCMClass(ConstraintCode::kTangent));
  tangent->GeomIdA = 3;
  tangent->GeomIdB = 7;
  LINK_AddLink(solid.get(), tangent, LINK_CONSTRAINTS, 0, LinkFlag::kDependency);
  // Both ends of the constraint lie on the same solid, so it is linked twice, and GeomIdA and
  // GeomIdB tell which edge each end means.
  LINK_AddLink(solid.get(), tangent, LINK_CONSTRAINTS, 0, LinkFlag::kDependency);
  std::vector<EntData*> edges{solid.get()};
  CollectConstraintEdges(edges);
  // The solid stays in front and its edges follow, A before B; for id 7 it is again the last curve
  // of that id.
  EXPECT_EQ(edges, (std::vector<EntData*>{solid.get(), solid->data.edgeCurves[0].get(),
                                          solid->data.edgeCurves[2].get()}));

  const SolverNode* second = GetSolverNode(solid->data.edgeCurves[2].get());
  EdgeConstraintItem item{tangent, ConstraintCode::kTangent, 0, 0};
  // The node belongs to the curve of id 7, which is GeomIdB, so the value goes to ParamB and to
  // the item's second slot, while ParamA stays at 0.
  StoreEdgeConstraintParams(&item, second, 0.625);
  EXPECT_EQ(tangent->ParamB, 0.625);
  EXPECT_EQ(item.second, 0.625);
  EXPECT_EQ(tangent->ParamA, 0.0);
  item.kind = ConstraintCode::kFixed;
  StoreEdgeConstraintParams(&item, second, 0.25);
  EXPECT_EQ(tangent->ParamB, 0.625) << "other kinds are left alone";
  // The solid is freed when the test body ends, but the constraint stays in the list until
  // TearDown, so the links between them have to go first.
  LINK_RemoveLinks(solid.get(), false, false);
}

}  // namespace
