// Draft sheets standing on a face along an edge: which way the ruling
// leaves (up the normal, away from the face when tilted, below with the
// other side), their size, and what is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kernel/DraftSheets.h"
#include "kernel/FaceQueries.h"
#include "kernel/Measure.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

// Builds small solids, picks a face and one of its edges by position, has DraftSheet raise a sheet
// there, and compares the sheet's tight box and area with values worked out by trigonometry. The
// block cases are table rows run as one parameterised test; the cylinder and the refusals are
// plain loops. The two finders return a null Ref when nothing matches, so the measuring tests
// assert their picks before using them.
constexpr double kDraftSheetPi = std::numbers::pi;

// Takes the first face whose whole box lies at or above z. On the block with z = 0 the sides start
// at z = -1 and drop out, which leaves the top.
kern::Ref FaceAbove(kern::Body& body, double z) {
  for (const kern::Ref& f : kern::Faces(body)) {
    kern::Box box;
    if (kern::ItemBox(f, true, box).ok() && box.low.z > z - 1e-9) return f;
  }
  return {};
}

// Matches on the point at fraction 0.5 of the edge, so the caller must pass the edge's midpoint;
// another point on the same edge finds nothing.
kern::Ref DraftSheetEdgeThrough(kern::Body& body, const kern::Pt& middle) {
  for (const kern::Ref& e : kern::Edges(body)) {
    kern::Pt p;
    if (kern::EdgePointAt(e, 0.5, p).ok() && std::hypot(p.x - middle.x, p.y - middle.y, p.z - middle.z) < 1e-6)
      return e;
  }
  return {};
}

struct DraftSheetDraftRow {
  const char* name;
  double angle;
  bool otherSide;
  kern::Box box;  // of the sheet on the edge y = 0 of the top of (0, 0, -1)-(2, 2, 0)
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const DraftSheetDraftRow& row, std::ostream* os) { *os << row.name; }

// The length 2 is measured along the ruling, so a 30 degree tilt rises 2 cos 30 = 1.732 and shifts
// sideways 2 sin 30 = 1, the -1 or 1 in the rows' y. It must stay above kRows, which reads it
// during initialisation.
const double kRise = 2 * std::cos(kDraftSheetPi / 6);
const DraftSheetDraftRow kRows[] = {
    {"UprightAlongTheNormal", 0, false, {{0, 0, 0}, {2, 0, 2}}},
    {"OtherSideBelowTheFace", 0, true, {{0, 0, -2}, {2, 0, 0}}},
    {"TiltedAwayFromTheFace", 30, false, {{0, -1, 0}, {2, 0, kRise}}},
    {"TiltedOverTheFace", -30, false, {{0, 0, 0}, {2, 1, kRise}}},
    {"OtherSideTiltedAway", 30, true, {{0, -1, -kRise}, {2, 0, 0}}},
};

class DraftSheets : public testing::TestWithParam<DraftSheetDraftRow> {};

TEST_P(DraftSheets, LeaveTheEdgeAsTheAngleSays) {
  const DraftSheetDraftRow& row = GetParam();
  kern::BodyPtr block, sheet;
  ASSERT_TRUE(kern::Block({0, 0, -1}, {2, 2, 0}, block).ok());
  const kern::Ref top = FaceAbove(*block, 0), edge = DraftSheetEdgeThrough(*block, {1, 0, 0});
  ASSERT_FALSE(top.IsNull());
  ASSERT_FALSE(edge.IsNull());
  ASSERT_TRUE(kern::DraftSheet(edge, top, 2, row.angle, row.otherSide, sheet).ok());
  kern::Box box;
  ASSERT_TRUE(kern::BodyBox(*sheet, true, box).ok());
  EXPECT_NEAR(box.low.x, row.box.low.x, 1e-6);
  EXPECT_NEAR(box.low.y, row.box.low.y, 1e-6);
  EXPECT_NEAR(box.low.z, row.box.low.z, 1e-6);
  EXPECT_NEAR(box.high.x, row.box.high.x, 1e-6);
  EXPECT_NEAR(box.high.y, row.box.high.y, 1e-6);
  EXPECT_NEAR(box.high.z, row.box.high.z, 1e-6);
  double area = 0;
  ASSERT_TRUE(kern::Area(*sheet, 1e-6, area).ok());
  // Tilting turns the strip without changing its length, so the area is 2 x 2 in every row.
  EXPECT_NEAR(area, 4, 1e-6) << "a strip two long and two wide";
}

// The row names become test name suffixes, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Rows, DraftSheets, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<DraftSheetDraftRow>& info) { return std::string(info.param.name); });

// Round the top circle of a cylinder the upright draft is the cylinder's
// continuation; tilted away it opens into a cone.
TEST(DraftSheetsOnCurves, FollowTheCircleOfACylinder) {
  kern::BodyPtr cylinder;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 1}, 1, 1, 1, nullptr, cylinder).ok());
  const kern::Ref top = FaceAbove(*cylinder, 1);
  kern::Ref circle;
  for (const kern::Ref& e : kern::Edges(*cylinder)) {
    kern::Box box;
    // The bottom circle and the seam both reach down to z = 0, so only the top circle passes.
    if (kern::ItemBox(e, true, box).ok() && box.low.z > 1 - 1e-9) circle = e;
  }
  ASSERT_FALSE(top.IsNull());
  ASSERT_FALSE(circle.IsNull());
  for (const double angle : {0.0, 30.0}) {
    SCOPED_TRACE(angle);
    kern::BodyPtr sheet;
    ASSERT_TRUE(kern::DraftSheet(circle, top, 2, angle, false, sheet).ok());
    // At 30 degrees the far radius is 1 + 2 x 0.5 = 2 and the side's area pi x (1 + 2) x 2 =
    // 18.85; upright it stays 1, giving 4 pi.
    const double far = 1 + 2 * std::sin(angle * kDraftSheetPi / 180);
    kern::Box box;
    ASSERT_TRUE(kern::BodyBox(*sheet, true, box).ok());
    EXPECT_NEAR(box.high.x, far, 1e-3);
    EXPECT_NEAR(box.high.z, 1 + 2 * std::cos(angle * kDraftSheetPi / 180), 1e-3);
    double area = 0;
    ASSERT_TRUE(kern::Area(*sheet, 1e-6, area).ok());
    EXPECT_NEAR(area, kDraftSheetPi * (1 + far) * 2, 1e-2) << "the frustum's side";
  }
}

TEST(DraftSheetsOnCurves, RefuseWhatMakesNoWall) {
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block({0, 0, -1}, {2, 2, 0}, block).ok());
  const kern::Ref top = FaceAbove(*block, 0), edge = DraftSheetEdgeThrough(*block, {1, 0, 0});
  // In turn: no length, a ruling flat in the face's plane, one tilted beyond it, a length that is
  // no number, a face passed as the edge, and a null face.
  struct Case {
    double length, angle;
    kern::Ref edge, face;
  } const cases[] = {{0, 0, edge, top},   {2, 90, edge, top}, {2, -95, edge, top},
                     {NAN, 0, edge, top}, {2, 0, top, top},   {2, 0, edge, {}}};
  for (const Case& c : cases) {
    kern::BodyPtr sheet;
    EXPECT_FALSE(kern::DraftSheet(c.edge, c.face, c.length, c.angle, false, sheet).ok());
    EXPECT_FALSE(sheet);
  }
}

}  // namespace
