#include "misc/xform_tools/AlignTools.h"

#include <gtest/gtest.h>

#include <vector>

#include "cad_entities/core/CPClass.h"
#include "misc/transform/tests/transform_fixture.h"

namespace {

class AlignToolsTest : public zoltest::TransformTest {
 protected:
  static Pt3D Moved(const Xform3D& t, const Pt3D& p) {
    Pt3D out;
    Xform3D::ApplyToPoint(&out, t, p);
    return out;
  }
};

TEST_F(AlignToolsTest, EachAlignMethodMovesTheBoxOntoThePoint) {
  const Pt3D lo{1, 2, 3}, hi{3, 6, 4}, point{10, -4, 7};
  const struct {
    int method;
    Pt3D movedLow;
  } cases[] = {
      {1, {10, 2, 3}},   // minimum X onto the point's X
      {2, {8, 2, 3}},    // maximum X
      {3, {1, -8, 3}},   // maximum Y
      {4, {1, -4, 3}},   // minimum Y
      {5, {9, 2, 3}},    // centre X
      {6, {1, -6, 3}},   // centre Y
      {10, {1, 2, 3}},   // no such method: no move
      {0, {1, 2, 3}},
  };
  for (const auto& c : cases)
    ExpectNear(Moved(ComputeAlignXform(c.method, lo, hi, point, nullptr), lo), c.movedLow,
               ("method " + std::to_string(c.method)).c_str());
}

TEST_F(AlignToolsTest, BoxesAreComputedWhenMissingAndDistributeSpacesCentres) {
  // Centres at X = 0, 1, 5, 9 in list order: spacing 3; the second goes to
  // 3, the third to 6.
  std::vector<EntData*> lines;
  for (double x : {0.0, 1.0, 5.0, 9.0}) lines.push_back(Line({x - 0.5, 0, 0}, {x + 0.5, 0, 0}));
  // No stored extents record yet: the box is computed for the question.
  for (EntData* e : lines) {
    delete e->Extents;
    e->Extents = nullptr;
  }
  double spacing = 0;
  ASSERT_TRUE(ComputeDistributeSpacing(lines, 9, nullptr, &spacing));
  EXPECT_NEAR(spacing, 3, 1e-9);
  undo_.BeginGroup("Align", 1);
  EntData* previous = lines[0];
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const Xform3D step = ComputeDistributeStep(lines[i], previous, 9, spacing, nullptr);
    EntData* replacement = nullptr;
    XformEntity(lines[i], step, 0, 0, &replacement, nullptr);
    previous = replacement ? replacement : lines[i];
  }
  undo_.CloseGroup();
  EXPECT_NEAR(lines[1]->Pts[0].x, 2.5, 1e-9);
  EXPECT_NEAR(lines[2]->Pts[0].x, 5.5, 1e-9);
  EXPECT_NEAR(lines[3]->Pts[0].x, 8.5, 1e-9);
  DoUndoCommand(0);
  EXPECT_NEAR(lines[1]->Pts[0].x, 0.5, 1e-9);

  // Along Y (method 8) the X positions do not count.
  ASSERT_TRUE(ComputeDistributeSpacing(lines, 8, nullptr, &spacing));
  EXPECT_NEAR(spacing, 0, 1e-12);
  std::vector<EntData*> one{lines[0]};
  EXPECT_FALSE(ComputeDistributeSpacing(one, 9, nullptr, &spacing));
  Pt3D lo{7, 7, 7}, hi{7, 7, 7};
  EXPECT_FALSE(GetEntityBox(nullptr, &lo, &hi));
  ExpectNear(lo, {7, 7, 7}, "untouched");
  ASSERT_TRUE(GetEntityBox(lines[3], &lo, &hi));
  ExpectNear(lo, {8.5, 0, 0}, "box low");
}

}  // namespace
