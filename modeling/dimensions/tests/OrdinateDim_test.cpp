/*
 * Checks dimensions that give a point's distance from an origin along one axis and run a jogged
 * leader from that point to the text. The fixture's helper takes the defining points in the order
 * origin, measured point, leader end. In these cases subtypes 96 and 98 measure along X and 97
 * along Y, and the value is positive on both sides of the origin. Later tests tie an ordinate to a
 * base dimension whose origin it follows, then transform, copy and explode ordinates.
 */
#include "dimensions/OrdinateDim.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "dimensions/DimItemPlacement.h"
#include "math/Xform3D.h"

namespace {

void ExpectOrdinateNear(const Pt3D& got, const Pt3D& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-6) << what;
  EXPECT_NEAR(got.y, want.y, 1e-6) << what;
  EXPECT_NEAR(got.z, want.z, 1e-6) << what;
}

class OrdinateDimTest : public zoltest::KernelDocumentTest {
 protected:
  // Style, points and text are set before Regenerate, so a test that edits one of them afterwards
  // has to regenerate again.
  OrdinateDim* Ordinate(unsigned char subtype, const Pt3D& origin, const Pt3D& point, const Pt3D& end,
                        int placement = 1) {
    auto* d = new OrdinateDim;
    d->Header.SetSubType(subtype);
    d->Style.ExtensionGap = 2;
    d->Style.TextPlacement = static_cast<std::uint8_t>(placement);
    const Pt3D points[3] = {origin, point, end};
    d->AssignPoints(points, 3);
    d->SetText("#");
    list_.Append(d);
    EXPECT_TRUE(d->Regenerate());
    return d;
  }
};

// The value along the measured axis, and the leader's four points: a gap
// after the measured point, a quarter of the run, the jog, the last quarter
// and a gap before the text.
TEST_F(OrdinateDimTest, MeasuresAlongItsAxisAndJogsTheLeader) {
  struct Case {
    unsigned char subtype;
    Pt3D point, end;
    double value;
    Pt3D leader[4];
  };
  // In the first row the run from y = 10 to y = 40 is 30 and a quarter of it is 7.5. With the gap
  // of 2 the points fall at 12, 12 + 7.5 = 19.5, 38 - 7.5 = 30.5 and 40 - 2 = 38. The quarter is
  // taken from the full run, not from what the gaps leave.
  const Case cases[] = {
      {96, {30, 10, 0}, {30, 40, 0}, 30, {{30, 12, 0}, {30, 19.5, 0}, {30, 30.5, 0}, {30, 38, 0}}},
      {96, {-30, 10, 0}, {-20, 40, 0}, 30, {{-30, 12, 0}, {-30, 19.5, 0}, {-20, 30.5, 0}, {-20, 38, 0}}},
      {97, {10, 20, 0}, {-20, 20, 0}, 20, {{8, 20, 0}, {0.5, 20, 0}, {-10.5, 20, 0}, {-18, 20, 0}}},
      {97, {10, -20, 0}, {50, -10, 0}, 20, {{12, -20, 0}, {22, -20, 0}, {38, -10, 0}, {48, -10, 0}}},
      {98, {10, 20, 0}, {30, 20, 0}, 10, {{12, 20, 0}, {17, 20, 0}, {23, 20, 0}, {28, 20, 0}}},
  };
  for (const Case& c : cases) {
    // The subtype is an unsigned char and would print as a character, so it is cast to int.
    SCOPED_TRACE(testing::Message() << int(c.subtype) << " at " << c.point.x);
    OrdinateDim* d = Ordinate(c.subtype, {0, 0, 0}, c.point, c.end);
    EXPECT_NEAR(d->GetMeasuredValue(), c.value, 1e-9);
    // This covers just the values 30, 20 and 10; a row with another value needs the expression
    // extended.
    EXPECT_EQ(d->ItemText(0), c.value == 30 ? "30" : (c.value == 20 ? "20" : "10"));
    ASSERT_EQ(d->NumDispPts, OrdinateDim::kDisplayPoints);
    for (int i = 0; i < 4; ++i) ExpectOrdinateNear(Pt3D(&d->DispPts[i]), c.leader[i], "leader point");
  }
}

TEST_F(OrdinateDimTest, AHorizontalTextSitsBeyondTheLeaderEnd) {
  Pt3D box[5];
  OrdinateDim* up = Ordinate(96, {0, 0, 0}, {30, 10, 0}, {30, 40, 0});
  ASSERT_TRUE(up->TextBox(0x03, box));
  // Corners run lower left, upper left, upper right, lower right. So 0 and 3 span the bottom edge,
  // 1 and 2 the top edge, 3 and 2 the right edge, and the edge that faces the leader is the one
  // that sits on its end.
  ExpectOrdinateNear(DimMid(box[0], box[3]), {30, 40, 0}, "above the end, centred on it");
  OrdinateDim* down = Ordinate(96, {0, 0, 0}, {30, 10, 0}, {30, -40, 0});
  ASSERT_TRUE(down->TextBox(0x03, box));
  ExpectOrdinateNear(DimMid(box[1], box[2]), {30, -40, 0}, "below the end");
  OrdinateDim* left = Ordinate(97, {0, 0, 0}, {10, 20, 0}, {-20, 20, 0});
  ASSERT_TRUE(left->TextBox(0x03, box));
  ExpectOrdinateNear(DimMid(box[3], box[2]), {-20, 20, 0}, "left of the end, ending there");
  OrdinateDim* turned = Ordinate(96, {0, 0, 0}, {30, 10, 0}, {30, 40, 0}, 2);
  EXPECT_FLOAT_EQ(turned->GetItem(0)->GetAngle(), 90.0f) << "break-in turns a horizontal ordinate's text";
}

// A prefix re-centres a horizontal text by half its width; in the other
// placements it takes the value's place and the value moves on by its width.
TEST_F(OrdinateDimTest, APrefixShiftsTheValueByPlacement) {
  struct Case {
    int placement;
    double shareOfWidth;
  };
  for (const Case& c : {Case{1, 0.5}, Case{2, 1.0}}) {
    SCOPED_TRACE(c.placement);
    // The pair shares points and placement and differs in the prefix alone, so the distance
    // between their anchors is the prefix's effect.
    OrdinateDim* plain = Ordinate(97, {0, 0, 0}, {10, 20, 0}, {40, 20, 0}, c.placement);
    OrdinateDim* prefixed = Ordinate(97, {0, 0, 0}, {10, 20, 0}, {40, 20, 0}, c.placement);
    prefixed->SetText("X#");
    ASSERT_TRUE(prefixed->Regenerate());
    ASSERT_NE(prefixed->GetItem(DimenClass::kSlotPrefix), nullptr);
    const double w = DimItemWidth(*prefixed, DimenClass::kSlotPrefix);
    ASSERT_GT(w, 0);
    ExpectOrdinateNear(DimItemAnchor(*prefixed, 0), DimItemAnchor(*plain, 0) + Pt3D{c.shareOfWidth * w, 0, 0}, "the value");
    // The value starts 1.1 prefix widths after the prefix, which leaves a gap of a tenth of that
    // width. Against the plain value the prefix lies at 0.5 - 1.1 = -0.6 widths for placement 1
    // and at -0.1 widths for placement 2.
    ExpectOrdinateNear(DimItemAnchor(*prefixed, DimenClass::kSlotPrefix),
               DimItemAnchor(*plain, 0) + Pt3D{(c.shareOfWidth - 1.1) * w, 0, 0}, "the prefix before it");
  }
}

TEST_F(OrdinateDimTest, TheBaseMeasuresZeroAndOrdinatesFollowIt) {
  OrdinateDim* base = Ordinate(96, {0, 0, 0}, {7, 3, 0}, {0, 20, 0});
  // Without this flag the dimension would measure 7, the X distance of its second point.
  base->Style.DimFlags |= OrdinateDim::kBaseFlag;
  ASSERT_TRUE(base->Regenerate());
  EXPECT_DOUBLE_EQ(base->GetMeasuredValue(), 0.0);
  ExpectOrdinateNear(base->Pts[1], base->Pts[0], "the measured point is pinned on the origin");

  OrdinateDim* d = Ordinate(96, {0, 0, 0}, {30, 10, 0}, {30, 40, 0});
  LINK_AddLink(base, d, LINK_DIM_ORD_BASE, 0, 1);
  // The base is not regenerated here: the linked ordinate reads the new origin from the base's
  // first point, and 30 - 5 gives 25.
  base->Pts[0] = Pt3D{5, 0, 0};
  ASSERT_TRUE(d->Regenerate());
  ExpectOrdinateNear(d->Pts[0], {5, 0, 0}, "the base's origin");
  EXPECT_NEAR(d->GetMeasuredValue(), 25, 1e-9);

  // A base that is gone leaves the link inert.
  base->Header.Deleted = 1;
  // The base's origin is moved once more so that a link still being followed would show up as x =
  // -50.
  base->Pts[0] = Pt3D{-50, 0, 0};
  ASSERT_TRUE(d->Regenerate());
  ExpectOrdinateNear(d->Pts[0], {5, 0, 0}, "keeps its own origin");
}

TEST_F(OrdinateDimTest, TransformMovesReferencedPointsOrTheWholeDimension) {
  OrdinateDim* d = Ordinate(96, {0, 0, 0}, {30, 10, 0}, {30, 40, 0});
  XformRequest move;
  move.mode = kXformReferencedPoints;
  move.xform.Translate(0, 5, 0);
  d->AddPointRef(2, 0);
  d->Transform(move);
  ExpectOrdinateNear(d->Pts[1], {30, 10, 0}, "unreferenced point stays");
  ExpectOrdinateNear(d->Pts[2], {30, 45, 0}, "referenced point moves");
  // Clearing the references turns the same request into a move of the whole dimension. The leader
  // end goes from y = 45 to 50, and the leader stops the gap of 2 before it, at 48.
  d->SetPointRefs(0, nullptr, 0);
  d->Transform(move);
  ExpectOrdinateNear(d->Pts[0], {0, 5, 0}, "without references everything moves");
  ExpectOrdinateNear(Pt3D(&d->DispPts[3]), {30, 48, 0}, "and the leader is rebuilt");

  XformRequest scale;
  scale.xform.Scale(2, 2, 2);
  scale.xform.SetType(XformType::kScale);
  const double height = d->GetItem(0)->GetSize(true);
  d->Transform(scale);
  EXPECT_NEAR(d->GetItem(0)->GetSize(true), 2 * height, 1e-9) << "a scaling scales the texts";
  EXPECT_NEAR(d->Style.ExtensionGap, 4, 1e-9);
}

TEST_F(OrdinateDimTest, CopyIsAnOrdinateMovedByTheCopyTransform) {
  OrdinateDim* d = Ordinate(97, {0, 0, 0}, {10, 20, 0}, {-20, 20, 0});
  Xform3D shift;
  shift.Translate(100, 0, 0);
  // The caller owns the copy, so the unique_ptr frees it.
  std::unique_ptr<EntData> copy(d->Copy(shift));
  auto* o = dynamic_cast<OrdinateDim*>(copy.get());
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->Header.SubType, 97);
  EXPECT_NE(o->Header.EntityId, d->Header.EntityId);
  ASSERT_EQ(o->NumDefPts, 3);
  ExpectOrdinateNear(o->Pts[1], {110, 20, 0}, "moved");
  EXPECT_EQ(o->ItemText(0), "20");
  EXPECT_NE(o->GetItem(0), d->GetItem(0)) << "texts are copies";
}

TEST_F(OrdinateDimTest, ExplodesIntoThreeLinesAndNeedsThreePoints) {
  OrdinateDim* d = Ordinate(96, {0, 0, 0}, {30, 10, 0}, {30, 40, 0});
  std::vector<EntData*> lines;
  OrdinateDim::Explode(*d, lines);
  ASSERT_EQ(lines.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    ExpectOrdinateNear(lines[static_cast<std::size_t>(i)]->Pts[0], Pt3D(&d->DispPts[i]), "start");
    ExpectOrdinateNear(lines[static_cast<std::size_t>(i)]->Pts[1], Pt3D(&d->DispPts[i + 1]), "end");
  }
  for (EntData* e : lines) delete e;

  // This one is built by hand because the fixture's helper takes three points and regenerates at
  // once.
  OrdinateDim two;
  const Pt3D points[2] = {{0, 0, 0}, {3, 4, 0}};
  two.AssignPoints(points, 2);
  OrdinateDim::BuildDisplayPoints(two);
  EXPECT_EQ(two.NumDispPts, 0);
}

}  // namespace
