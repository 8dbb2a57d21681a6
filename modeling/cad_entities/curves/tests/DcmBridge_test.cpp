// The constraint manager's callback table: the type tables, the geometry the
// callbacks answer and move, the children of nodes, and a registration that
// says no manager is attached.
#include <gtest/gtest.h>

#include <memory>

#include "cad_entities/core/DCMClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/DcmBridge.h"
#include "cad_entities/curves/LineClass.h"
#include "testing/log_capture.h"

namespace {

// Drives the constraint manager callbacks with hand-made solver nodes, first as free functions and
// then through a filled table. A SolverNode is built from a kind number, a constraint, an entity
// or a bare point, and the callbacks take its address. Table entries share one generic type, so
// DcmCallback is given the function type that belongs to the slot before the call. Entities stay
// owned by the test and outlive the nodes that refer to them.
TEST(DcmBridge, GeometryTypesFollowTheNodeKind) {
  const struct {
    std::int32_t kind;
    int type;
  } cases[] = {{8, 0}, {9, 1}, {10, 2}, {13, 3}, {11, 4}, {40, 4}, {16, 5}, {17, 5}, {12, 0}, {0, 0}};
  for (const auto& c : cases) {
    SolverNode node(c.kind);
    EXPECT_EQ(DcmGeometryType(&node), c.type) << "kind " << c.kind;
  }
  // A null node gets the same 0 as kinds 8, 12 and 0, so type 0 alone does not tell them apart.
  EXPECT_EQ(DcmGeometryType(nullptr), 0);
}

// Several codes share a type, such as 21, 23 and 28 all giving 4. Codes 19 and 99 give 0, which is
// also the proper answer for code 24.
TEST(DcmBridge, DimensionTypesFollowTheConstraintCode) {
  const struct {
    std::int16_t code;
    int type;
  } cases[] = {{24, 0}, {25, 1}, {27, 2}, {26, 3}, {21, 4}, {23, 4}, {28, 4}, {29, 4}, {32, 4}, {42, 4},
               {43, 4}, {22, 5}, {20, 6}, {18, 7}, {30, 9}, {38, 10}, {39, 11}, {33, 12}, {31, 13}, {11, 14},
               {41, 15}, {34, 18}, {19, 0}, {99, 0}};
  for (const auto& c : cases) {
    DCMClass constraint(c.code);
    SolverNode node(&constraint);
    EXPECT_EQ(DcmDimensionType(&node), c.type) << "code " << c.code;
  }
}

TEST(DcmBridge, TheTableHoldsThirtySevenCallbacksBySlot) {
  // The braces null every slot first; the count below relies on slots left unfilled staying null.
  DcmFrustumTable table{};
  FillDcmFrustumTable(table);
  int filled = 0;
  for (DcmEntry entry : table) filled += entry != nullptr;
  EXPECT_EQ(filled, 37);
  EXPECT_NE(table[DcmSlot::kCallbackFlag], nullptr) << "the last slot, byte position 272";
  EXPECT_EQ(table[16], nullptr);

  std::unique_ptr<CircleClass> circle(CircleClass::ConstructCenterRadiusXY({2, 3, 0}, 1.5));
  SolverNode node(circle.get());
  double centre[2] = {};
  DcmCallback<DcmNodePointFn>(table, DcmSlot::kCircleCentre)(&node, centre);
  EXPECT_DOUBLE_EQ(centre[0], 2);
  EXPECT_DOUBLE_EQ(centre[1], 3);
  EXPECT_DOUBLE_EQ(DcmCallback<DcmNodeDoubleFn>(table, DcmSlot::kCircleRadius)(&node), 1.5);
  DcmCallback<DcmNodeSetFn>(table, DcmSlot::kSetCircleRadius)(&node, 4);
  EXPECT_DOUBLE_EQ(circle->GetRadius(), 4);
  std::unique_ptr<LineClass> line(LineClass::ConstructFromTwoPoints({0, 0, 0}, {1, 0, 0}));
  SolverNode lineNode(line.get());
  // The node's entity is a line, so the circle callback must answer 0 and not read a radius from
  // it.
  EXPECT_DOUBLE_EQ(DcmCallback<DcmNodeDoubleFn>(table, DcmSlot::kCircleRadius)(&lineNode), 0.0)
      << "a radius of what is no circle";

  // Six numbers are two rows of a plane transform: x' = m0 x + m1 y + m2 and y' = m3 x + m4 y +
  // m5. Here (1, 0) goes to (6, -2).
  const double move[6] = {1, 0, 5, 0, 1, -2};
  DcmCallback<DcmTransformFn>(table, DcmSlot::kTransform)(move, &lineNode);
  EXPECT_DOUBLE_EQ(line->Pts[0].x, 5);
  EXPECT_DOUBLE_EQ(line->Pts[0].y, -2);
  EXPECT_DOUBLE_EQ(line->Pts[1].x, 6);
  EXPECT_DOUBLE_EQ(line->Pts[1].y, -2);
  SolverNode point(Pt3D{1, 1, 0});
  // A quarter turn tells rows from columns: (1, 1) goes to (-1, 1), while swapped rows and columns
  // would give (1, -1).
  const double turn[6] = {0, -1, 0, 1, 0, 0};
  DcmCallback<DcmTransformFn>(table, DcmSlot::kTransform)(turn, &point);
  EXPECT_NEAR(point.NodePoint.x, -1, 1e-12);
  EXPECT_NEAR(point.NodePoint.y, 1, 1e-12);
}

TEST(DcmBridge, ChildrenAreFoundByIndexAndTheLastByNineNineNineNine) {
  SolverNode node(9);
  Pt3D p;
  EXPECT_EQ(ChildPoint(&node, 9999, &p), 0) << "no children";
  for (int i = 0; i < 3; ++i) {
    node.Children.push_back(std::make_unique<SolverNode>(Pt3D{double(i), 0, 0}));
    node.Children.back()->NodeHandle = 10 + i;
  }
  // Index 9999 means the last child, here the third at x = 2; the plain index 3 is past the end
  // and finds nothing.
  EXPECT_EQ(ChildPoint(&node, 9999, &p), 1);
  EXPECT_EQ(p.x, 2);
  EXPECT_EQ(ChildHandle(&node, 1, nullptr), 11);
  EXPECT_EQ(ChildHandle(&node, 3, nullptr), 0);
  EXPECT_EQ(ChildHandle(&node, -1, nullptr), 0);
}

TEST(DcmBridge, RegisteringSaysNoConstraintManagerIsAttached) {
  zoltest::LogCapture log;
  // The answer is 0 without a manager, yet the table is still filled and can be read back
  // afterwards.
  EXPECT_EQ(RegisterDcmFrustum(nullptr), 0);
  ASSERT_NE(RegisteredDcmFrustum(), nullptr);
  EXPECT_NE((*RegisteredDcmFrustum())[DcmSlot::kGeometryType], nullptr);
  EXPECT_TRUE(log.Contains("no constraint manager"));
}

}  // namespace
