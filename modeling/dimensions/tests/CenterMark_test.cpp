/*
 * Checks a center mark's geometry against the circle it is linked to. The fixture appends circles
 * and marks to the document list, links a mark to its circle and regenerates it before the test
 * body sees it. The tests then change the extension, the circle or the mark itself, regenerate
 * where the change needs it, and compare display points with the expected ones to 1e-6 per
 * coordinate.
 */
#include "dimensions/CenterMark.h"

#include <gtest/gtest.h>

#include <vector>

#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/CircleClass.h"
#include "math/Xform3D.h"

namespace {

constexpr std::uint8_t kCenterMarkLinkMeasured = 11;

void ExpectCenterMarkNear(const Pt3D& got, const Pt3D& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-6) << what;
  EXPECT_NEAR(got.y, want.y, 1e-6) << what;
  EXPECT_NEAR(got.z, want.z, 1e-6) << what;
}

class CenterMarkTest : public zoltest::KernelDocumentTest {
 protected:
  CircleClass* Circle(const Pt3D& centre, double radius) {
    CircleClass* c = CircleClass::ConstructCenterRadiusXY(centre, radius);
    list_.Append(c);
    return c;
  }
  // With a circle, the link is added before Regenerate, so the centre and radius come from the
  // circle and not from `at`. With a null circle the mark stays free at `at`. EXPECT_TRUE is used
  // because gtest's ASSERT macros need a void function.
  CenterMark* Mark(EntData* circle, const Pt3D& at = {0, 0, 0}) {
    auto* m = new CenterMark;
    m->AssignPoints(&at, 1);
    list_.Append(m);
    if (circle) LINK_AddLink(circle, m, kCenterMarkLinkMeasured, 0, 1);
    EXPECT_TRUE(m->Regenerate());
    return m;
  }
};

// The cross of 0.05 r, the gap to 0.15 r and the dashes out to r plus the
// extension, on each side of the centre along the circle's axes.
TEST_F(CenterMarkTest, DisplayPointsFromTheCircleAndTheExtension) {
  struct Case {
    Pt3D centre;
    double radius, extension;
    double cross, gap, reach;
  };
  // First row: 0.05 * 2 = 0.1, 0.15 * 2 = 0.3 and 2 + 1 = 3.
  const Case cases[] = {{{1, 1, 0}, 2, 1.0, 0.1, 0.3, 3.0}, {{0, 0, 0}, 10, 0.5, 0.5, 1.5, 10.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    CenterMark* m = Mark(Circle(c.centre, c.radius));
    m->SetExtension(c.extension, true);
    ASSERT_TRUE(m->Regenerate());
    ASSERT_EQ(m->NumDispPts, CenterMark::kDisplayPoints);
    EXPECT_DOUBLE_EQ(m->Style.FirstOffset, c.radius);
    const Pt3D x{1, 0, 0}, y{0, 1, 0};
    const double reach[3] = {c.cross, c.gap, c.reach};
    ExpectCenterMarkNear(Pt3D(&m->DispPts[0]), c.centre, "centre");
    // Point 0 is the centre. Three rings of four follow, in the order +X, -Y, -X, +Y, so k = 2
    // covers points 9 to 12, the outer dash ends.
    for (int k = 0; k < 3; ++k) {
      ExpectCenterMarkNear(Pt3D(&m->DispPts[1 + 4 * k]), c.centre + reach[k] * x, "+X");
      ExpectCenterMarkNear(Pt3D(&m->DispPts[2 + 4 * k]), c.centre - reach[k] * y, "-Y");
      ExpectCenterMarkNear(Pt3D(&m->DispPts[3 + 4 * k]), c.centre - reach[k] * x, "-X");
      ExpectCenterMarkNear(Pt3D(&m->DispPts[4 + 4 * k]), c.centre + reach[k] * y, "+Y");
    }
  }
}

TEST_F(CenterMarkTest, TheExtensionIsAMagnitudeAndStartsAtOne) {
  CenterMark m;
  EXPECT_DOUBLE_EQ(m.GetExtension(true), 1.0);
  DimStyle style;
  // The constructor replaces this 7 by the starting extension of 1.
  style.NextOffset = 7;
  CenterMark fromStyle(style);
  EXPECT_DOUBLE_EQ(fromStyle.GetExtension(true), 1.0);
  m.SetExtension(-0.5, true);
  EXPECT_DOUBLE_EQ(m.Style.NextOffset, 0.5);
}

TEST_F(CenterMarkTest, FollowsItsCircleAndIgnoresTransformsWhileLinked) {
  CircleClass* c = Circle({1, 1, 0}, 2);
  CenterMark* linked = Mark(c);
  CenterMark* free = Mark(nullptr, {5, 5, 0});
  // A free mark has no circle to give it a radius, so the test sets one by hand. This comes after
  // Mark has regenerated, so the dash end at 6 + 1 + 1 = 8 also shows that Transform refreshes the
  // display points.
  free->Style.FirstOffset = 1;
  XformRequest move;
  move.mode = kXformAllPoints;
  move.xform.Translate(1, 0, 0);
  linked->Transform(move);
  free->Transform(move);
  ExpectCenterMarkNear(linked->Pts[0], {1, 1, 0}, "a linked mark stays");
  ExpectCenterMarkNear(free->Pts[0], {6, 5, 0}, "a free mark moves");
  ExpectCenterMarkNear(Pt3D(&free->DispPts[9]), {6 + 1 + 1, 5, 0}, "its dashes move with it");

  const Pt3D centre{4, 0, 0};
  c->MoveCenter(&centre);
  c->SetRadius(3);
  c->Regenerate();
  ASSERT_TRUE(linked->Regenerate());
  ExpectCenterMarkNear(linked->Pts[0], centre, "the circle's new centre");
  // Radius 3 plus the starting extension of 1 puts the +X dash end 4 from the centre.
  ExpectCenterMarkNear(Pt3D(&linked->DispPts[9]), centre + Pt3D{4, 0, 0}, "the new radius");
}

TEST_F(CenterMarkTest, ExplodesIntoSixLines) {
  CenterMark* m = Mark(Circle({0, 0, 0}, 2));
  std::vector<EntData*> lines;
  CenterMark::Explode(*m, lines);
  ASSERT_EQ(lines.size(), 6u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i]->NumDefPts, 2);
    ExpectCenterMarkNear(lines[i]->Pts[0], Pt3D(&m->DispPts[CenterMark::kSegments[i][0]]), "first point");
    ExpectCenterMarkNear(lines[i]->Pts[1], Pt3D(&m->DispPts[CenterMark::kSegments[i][1]]), "second point");
  }
  ExpectCenterMarkNear(lines[2]->Pts[0], {0.3, 0, 0}, "a dash starts past the gap");
  ExpectCenterMarkNear(lines[2]->Pts[1], {3, 0, 0}, "and ends past the circle");
  // The exploded lines were not appended to the list, so the test deletes them itself.
  for (EntData* e : lines) delete e;
}

}  // namespace
