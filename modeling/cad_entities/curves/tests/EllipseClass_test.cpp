// Ellipses derive their description from their defining points by subtype
// (the parallelogram subtypes by the inscribed-ellipse fit), answer the curve
// operations in Evaluate's parameter, and keep their data through copies,
// transforms, undo and both versions of their record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/core/tests/display_fixture.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/curves/EllipseAuxAngle.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/tests/circle_expect.h"
#include "files/stream/ModelLength.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"

namespace {

// Checks ellipses from their defining points to their stored record. Most tests go through
// MakeEllipse, which sets a subtype, angles and points and then regenerates, and they compare
// radii, axes and evaluated points with values worked out by hand. Angles are in degrees, while
// Evaluate takes a parameter from 0 at the start angle to 1 at the end angle. Several tests swap a
// global, such as the entity list or the undo recorder, and put the old one back before they
// finish.
constexpr double kEllipseClassTol = 1e-9;
constexpr double kEllipseClassPi = 3.141592653589793;

// Subtype and angles are set before Regenerate, which reads the points according to the subtype.
// Its answer is dropped here, so tests that care about a refusal call it again themselves.
std::unique_ptr<EllipseClass> MakeEllipse(std::uint8_t subType, std::vector<Pt3D> points, double start = 0,
                                          double end = 360) {
  auto e = std::make_unique<EllipseClass>();
  e->Header.SetSubType(subType);
  e->SetStartAngle(start);
  e->SetEndAngle(end);
  e->AssignPoints(points.data(), static_cast<int>(points.size()));
  e->Regenerate();
  return e;
}

// Where the point lies against the ellipse: 1 on it.
double EllipseLevel(const EllipseClass& e, const Pt3D& p) {
  // The sum is (x/a)² + (y/b)² in the ellipse's own axes: 0 at the centre, 1 on the curve, more
  // outside. With radii 2 and 1, the corner (2, 1) gives 2. A distance out of the plane does not
  // show in it.
  const EllipseData& d = e.GetData();
  const Pt3D v = p - d.Center;
  const double x = Pt3DDot(v, d.XAxis) / d.MajorRadius, y = Pt3DDot(v, d.YAxis) / d.MinorRadius;
  return x * x + y * y;
}

class EllipseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gEntList;
    gEntList = &list_;
  }
  void TearDown() override {
    // The list is emptied while it is still the global one; only then does the earlier list come
    // back.
    list_.DeleteAll();
    gEntList = saved_;
  }
  EntListClass list_;
  EntListClass* saved_ = nullptr;
};

// Three consecutive corners O_b, O, O_c of a parallelogram (the middle one
// second), or the centre, a side midpoint and a corner: the fitted ellipse
// touches the four side midpoints; its radii and turn are known.
TEST(EllipseFit, ParallelogramsGiveTheInscribedEllipse) {
  // A NAN in a, b or turn means that value is not compared for the case. The remaining checks, on
  // axis order, right angle and side midpoints, run for every row.
  struct Case {
    const char* what;
    std::uint8_t subType;
    std::vector<Pt3D> points;
    Pt3D centre;
    double a, b;
    double turn;  // of the X axis from (1, 0, 0), degrees; NAN: any (a circle)
  } const cases[] = {
      {"4 by 2 rectangle", 4, {{0, 2, 0}, {0, 0, 0}, {4, 0, 0}}, {2, 1, 0}, 2, 1, 0},
      {"2 by 4 rectangle", 4, {{0, 4, 0}, {0, 0, 0}, {2, 0, 0}}, {1, 2, 0}, 2, 1, 90},
      {"square of side 2", 4, {{0, 2, 0}, {0, 0, 0}, {2, 0, 0}}, {1, 1, 0}, 1, 1, NAN},
      {"skewed", 4, {{1, 2, 0}, {0, 0, 0}, {4, 0, 0}}, {2.5, 1, 0}, 2.0797076269495025, 0.9616736381996075,
       8.551364484526188},
      {"rhombus leaning right", 4, {{3, 5, 0}, {0, 0, 0}, {4, 0, 0}}, {3.5, 2.5, 0}, 3.162277660168379,
       1.5811388300841895, 45},
      {"rhombus leaning left", 4, {{-3, 5, 0}, {0, 0, 0}, {4, 0, 0}}, {0.5, 2.5, 0}, 3.162277660168379,
       1.5811388300841895, -45},
      {"centre, side midpoint, corner of a rhombus", 2, {{0, 0, 0}, {1.5, -0.5, 0}, {3, 0, 0}}, {0, 0, 0},
       1.5 * std::sqrt(2.0), 0.5 * std::sqrt(2.0), 0},
      {"centre, side midpoint, corner, skewed", 2, {{0, 0, 0}, {1, 0, 0}, {1.5, 1, 0}}, {0, 0, 0}, NAN, NAN, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = MakeEllipse(c.subType, c.points);
    const EllipseData& d = e->GetData();
    EXPECT_PT(d.Center, c.centre, kEllipseClassTol);
    if (!std::isnan(c.a)) {
      EXPECT_NEAR(d.MajorRadius, c.a, kEllipseClassTol);
    }
    if (!std::isnan(c.b)) {
      EXPECT_NEAR(d.MinorRadius, c.b, kEllipseClassTol);
    }
    EXPECT_GE(d.MajorRadius, d.MinorRadius) << "a fresh fit puts the longer radius on X";
    if (!std::isnan(c.turn)) {
      const double t = c.turn * kEllipseClassPi / 180;
      // The absolute value accepts an axis pointing either way, since an ellipse looks the same
      // turned by 180 degrees.
      EXPECT_NEAR(std::fabs(Pt3DDot(d.XAxis, Pt3D{std::cos(t), std::sin(t), 0})), 1, 1e-9);
    }
    EXPECT_NEAR(Pt3DDot(d.XAxis, d.YAxis), 0, 1e-12);
    // The four side midpoints of the parallelogram lie on the ellipse.
    Pt3D o, ob, oc;
    if (c.subType == 4) {
      // Subtype 4 stores the shared corner O second, with its two neighbours on either side.
      o = c.points[1], ob = c.points[0], oc = c.points[2];
    } else {
      // For subtype 2, u runs from the centre to a side midpoint and v from there to the corner.
      // For the rhombus, u = (1.5, -0.5) and v = (1.5, 0.5) give O = (-3, 0) and neighbours (0, 1)
      // and (0, -1).
      const Pt3D u = c.points[1] - c.points[0], v = c.points[2] - c.points[1];
      o = c.points[0] - u - v, ob = c.points[0] - u + v, oc = c.points[0] + u - v;
    }
    // The fourth corner closes the parallelogram: (0, 2) + (4, 0) - (0, 0) = (4, 2) for the first
    // rectangle.
    const Pt3D far = ob + oc - o;
    for (const Pt3D& m : {0.5 * (o + ob), 0.5 * (o + oc), 0.5 * (ob + far), 0.5 * (oc + far)})
      EXPECT_NEAR(EllipseLevel(*e, m), 1, 1e-9);
    // and the curve runs through them.
    Pt3D p;
    e->Evaluate(0, 0.3, &p, nullptr);
    EXPECT_NEAR(EllipseLevel(*e, p), 1, 1e-9);
  }
}

// Subtype 1 takes two opposite corners of the surrounding box, so (0, 0) and (6, 2) give centre
// (3, 1) and radii 3 and 1. Subtype 6 takes the centre and a corner, so the differences 3 and 2
// are the radii themselves. The X axis is compared with no tolerance.
TEST(EllipseFit, CornerSubtypesKeepTheirAxes) {
  struct Case {
    std::uint8_t subType;
    std::vector<Pt3D> points;
    Pt3D centre;
    double a, b;
  } const cases[] = {
      {1, {{0, 0, 0}, {6, 2, 0}}, {3, 1, 0}, 3, 1},
      {6, {{1, 1, 0}, {4, 3, 0}}, {1, 1, 0}, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(+c.subType);
    auto e = MakeEllipse(c.subType, c.points);
    EXPECT_PT(e->GetData().Center, c.centre, kEllipseClassTol);
    EXPECT_NEAR(e->GetMajorRadius(), c.a, kEllipseClassTol);
    EXPECT_NEAR(e->GetMinorRadius(), c.b, kEllipseClassTol);
    EXPECT_PT(e->GetData().XAxis, (Pt3D{1, 0, 0}), 0);
  }
}

// Collinear corners make no parallelogram: regeneration refuses and the
// ellipse keeps the shape it had.
TEST(EllipseFit, DegenerateParallelogramKeepsTheLastGeometry) {
  auto e = MakeEllipse(4, {{0, 2, 0}, {0, 0, 0}, {4, 0, 0}});
  ASSERT_NEAR(e->GetMajorRadius(), 2, kEllipseClassTol);
  const Pt3D flat[3] = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
  // The points themselves are replaced; only the derived description and the display keep their
  // earlier state.
  e->AssignPoints(flat, 3);
  EXPECT_FALSE(e->Regenerate());
  EXPECT_NEAR(e->GetMajorRadius(), 2, kEllipseClassTol);
  EXPECT_NEAR(e->GetMinorRadius(), 1, kEllipseClassTol);
  EXPECT_PT(e->GetData().Center, (Pt3D{2, 1, 0}), kEllipseClassTol);
  EXPECT_EQ(e->UpdateFromPoints(0), 0);
  EXPECT_GT(e->NumDispPts, 0) << "the display stays";
}

// A parallelogram ellipse whose X axis carries the shorter radius keeps it
// there through regeneration; a version-1 load decides afresh.
TEST(EllipseFit, TheAxisOrderSurvivesRegeneration) {
  auto e = MakeEllipse(4, {{0, 2, 0}, {0, 0, 0}, {4, 0, 0}});
  // The axes change before the data is read, so d already holds the turned axes. Swapping the
  // radii then describes the same 2 by 1 ellipse, with its short radius on X.
  e->SetAxes(std::vector<Pt3D>{{0, 1, 0}, {-1, 0, 0}}.data());
  EllipseData d = e->GetData();
  std::swap(d.MajorRadius, d.MinorRadius);
  e->SetData(&d);
  ASSERT_TRUE(e->Regenerate());
  EXPECT_NEAR(e->GetMajorRadius(), 1, kEllipseClassTol);
  EXPECT_NEAR(e->GetMinorRadius(), 2, kEllipseClassTol);
  EXPECT_NEAR(std::fabs(e->GetData().XAxis.y), 1, kEllipseClassTol);
  // With argument 1 the fit ignores the earlier axis order and puts the longer radius back on X.
  EXPECT_EQ(e->UpdateFromPoints(1), 1);
  EXPECT_NEAR(e->GetMajorRadius(), 2, kEllipseClassTol);
}

// The parameter ClosestPoint answers is Evaluate's, also where the polar
// and the parametric angle differ.
TEST_F(EllipseTest, ClosestPointAnswersEvaluatesParameter) {
  auto whole = MakeEllipse(6, {{0, 0, 0}, {3, 1, 0}});
  // An end angle above 360 lets an arc cross the zero direction: this one runs from 300 through
  // 360 to 60 degrees.
  auto arc = MakeEllipse(6, {{0, 0, 0}, {3, 1, 0}}, 300, 420);
  // The corner (1, 3) puts the longer radius on Y, because subtype 6 does not reorder its axes.
  auto tall = MakeEllipse(6, {{0, 0, 0}, {1, 3, 0}}, 20, 200);
  for (EllipseClass* e : {whole.get(), arc.get(), tall.get()}) {
    for (double t : {0.0, 0.1, 0.37, 0.5, 0.81, 1.0}) {
      SCOPED_TRACE(t);
      Pt3D p, foot;
      double param = -1;
      ASSERT_EQ(e->Evaluate(0, t, &p, nullptr), 1);
      // The query point is lifted 2 off the plane, so its foot must be the curve point directly
      // beneath it.
      ASSERT_EQ(e->ClosestPoint(0, p + Pt3D{0, 0, 2}, &foot, nullptr, &param), 1);
      EXPECT_PT(foot, p, 1e-7);
      // On a whole ellipse parameters 0 and 1 are the same point, so the answer for t = 1 may be
      // either.
      if (!(e == whole.get() && t == 1.0)) {
        EXPECT_NEAR(param, t, 1e-7);
      }
    }
  }
  // Beyond an arc: the nearer end, answered 0.
  Pt3D foot;
  double param = 0.5;
  // The point faces the middle of the gap between 60 and 300 degrees. Its y of -0.1 tips the
  // choice to the start at 300 degrees. The answer is 0, yet foot and parameter are still filled
  // in.
  EXPECT_EQ(arc->ClosestPoint(0, Pt3D{-10, -0.1, 0}, &foot, nullptr, &param), 0);
  Pt3D start;
  arc->Evaluate(0, 0, &start, nullptr);
  EXPECT_EQ(param, 0);
  EXPECT_PT(foot, start, 1e-12);
  EXPECT_EQ(arc->ExtendToPoint(&foot, 1), 0);
}

// Breaking makes the two arcs on either side of the parameter; their ends
// meet exactly at the break point.
TEST_F(EllipseTest, BreakMakesPiecesMeetingAtThePoint) {
  // A break at the very start leaves one piece, and a parameter beyond the end or NaN leaves none.
  struct Case {
    const char* what;
    double start, end, t;
    int pieces;
  } const cases[] = {
      {"whole, inside", 0, 360, 0.3, 2},
      {"arc across 360", 300, 420, 0.6, 2},
      {"at the start", 30, 200, 0, 1},
      {"past the end", 30, 200, 1.2, 0},
      {"not a number", 30, 200, std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = MakeEllipse(2, {{1, 1, 0}, {2.5, 0.5, 0}, {3.5, 1.5, 0}}, c.start, c.end);
    // A pen value set on the source shows below that a piece inherits its attributes.
    e->Header.Pen.SetValue2(7);
    e->BreakAtPoint(0, c.t, nullptr);
    // The pieces come back through two globals. A case expecting none after one that made some
    // also shows that BreakAtPoint clears them.
    const int made = (gBreakPiece1 ? 1 : 0) + (gBreakPiece2 ? 1 : 0);
    EXPECT_EQ(made, c.pieces);
    if (c.pieces != 2) continue;
    auto* first = dynamic_cast<EllipseClass*>(gBreakPiece1);
    auto* second = dynamic_cast<EllipseClass*>(gBreakPiece2);
    ASSERT_TRUE(first && second);
    Pt3D q, a0, a1, b0, b1;
    // The break point and both ends are read from the source ellipse, giving the pieces fixed
    // points to meet.
    e->Evaluate(0, c.t, &q, nullptr);
    e->Evaluate(0, 0, &a0, nullptr);
    e->Evaluate(0, 1, &b1, nullptr);
    first->Evaluate(0, 1, &a1, nullptr);
    second->Evaluate(0, 0, &b0, nullptr);
    EXPECT_PT(a1, q, 1e-9);
    EXPECT_PT(b0, q, 1e-9);
    Pt3D s;
    first->Evaluate(0, 0, &s, nullptr);
    EXPECT_PT(s, a0, 1e-9);
    second->Evaluate(0, 1, &s, nullptr);
    EXPECT_PT(s, b1, 1e-9);
    EXPECT_EQ(first->Header.Pen.GetValue2(), 7);
  }
}

// A closed ellipse cut at n points gives n pieces, the last running through the start, but a
// single point gives none. An open arc gives one piece more than it has inner points.
TEST_F(EllipseTest, SplitAtPointsTable) {
  auto whole = MakeEllipse(6, {{0, 0, 0}, {3, 1, 0}});
  auto arc = MakeEllipse(6, {{0, 0, 0}, {3, 1, 0}}, 10, 250);
  Pt3D p[2], arcStart, arcEnd;
  whole->Evaluate(0, 0.2, &p[0], nullptr);
  whole->Evaluate(0, 0.45, &p[1], nullptr);
  arc->Evaluate(0, 0, &arcStart, nullptr);
  arc->Evaluate(0, 1, &arcEnd, nullptr);
  // A point this close to the arc's start must not cut off a sliver; the arc comes back as one
  // piece.
  const Pt3D nearStart = arcStart + Pt3D{0.00005, 0, 0};
  struct Case {
    const char* what;
    EllipseClass* curve;
    std::vector<Pt3D> at;
    std::vector<std::pair<Pt3D, Pt3D>> pieces;
  } const cases[] = {
      {"whole at one point", whole.get(), {p[0]}, {}},
      {"whole at two points", whole.get(), {p[0], p[1]}, {{p[0], p[1]}, {p[1], p[0]}}},
      {"arc at two points", arc.get(), {p[0], p[1]}, {{arcStart, p[0]}, {p[0], p[1]}, {p[1], arcEnd}}},
      {"arc at its own start", arc.get(), {nearStart}, {{nearStart, arcEnd}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zolList out;
    c.curve->SplitAtPoints(c.at.data(), static_cast<short>(c.at.size()), &out);
    ASSERT_EQ(out.Count(), static_cast<int>(c.pieces.size()));
    for (int i = 0; i < out.Count(); ++i) {
      // The list holds bare pointers, so each piece is given an owner as it is taken out.
      std::unique_ptr<EllipseClass> piece(static_cast<EllipseClass*>(out.Get(i)));
      EXPECT_EQ(piece->Header.SubType, EllipseSubType::kCentreOnly);
      Pt3D s, e;
      piece->Evaluate(0, 0, &s, nullptr);
      piece->Evaluate(0, 1, &e, nullptr);
      const auto& want = c.pieces[static_cast<std::size_t>(i)];
      // The start tolerance is wider because nearStart lies 0.00005 away from the arc's true
      // start.
      EXPECT_PT(s, want.first, 1e-4);
      EXPECT_PT(e, want.second, 1e-9);
    }
  }
}

// Reversal runs the same curve the other way: the point at t is the old
// point at 1 - t, for every subtype (the parallelogram ones after the next
// regeneration derives them again).
TEST(EllipseOps, ReversalKeepsTheCurve) {
  struct Case {
    const char* what;
    std::uint8_t subType;
    std::vector<Pt3D> points;
    double start, end;
  } const cases[] = {
      {"corner and centre", 6, {{0, 0, 0}, {3, 1, 0}}, 30, 120},
      {"two corners", 1, {{0, 0, 0}, {6, 2, 0}}, 0, 360},
      {"centre, midpoint, corner", 2, {{1, 1, 0}, {2.5, 0.5, 0}, {3.5, 1.5, 0}}, 40, 300},
      {"rectangle corners", 4, {{0, 2, 0}, {0, 0, 0}, {4, 0, 0}}, 10, 100},
      {"skewed corners", 4, {{1, 2, 0}, {0, 0, 0}, {4, 0, 0}}, 200, 330},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = MakeEllipse(c.subType, c.points, c.start, c.end);
    std::vector<Pt3D> before(5);
    for (int i = 0; i < 5; ++i) e->Evaluate(0, i / 4.0, &before[static_cast<std::size_t>(i)], nullptr);
    e->ReverseDirection(0);
    // Regeneration derives the ellipse from its points again, so the reversal must survive that
    // and not only change the stored axes.
    ASSERT_TRUE(e->Regenerate());
    for (int i = 0; i < 5; ++i) {
      Pt3D p;
      // Sample i was taken at i/4, so the reversed curve must meet it at 1 - i/4.
      e->Evaluate(0, 1 - i / 4.0, &p, nullptr);
      EXPECT_PT(p, before[static_cast<std::size_t>(i)], 1e-9) << i;
    }
  }
  auto e = MakeEllipse(6, {{0, 0, 0}, {3, 1, 0}}, 30, 120);
  e->ReverseDirection(0);
  // Angles mirror about 360 and change places: 360 - 120 = 240 and 360 - 30 = 330. With Y flipped
  // as well, the curve covers the same points, and a second reversal restores every value.
  EXPECT_EQ(e->GetStartAngle(), 240);
  EXPECT_EQ(e->GetEndAngle(), 330);
  EXPECT_PT(e->GetData().YAxis, (Pt3D{0, -1, 0}), 0);
  e->ReverseDirection(0);
  EXPECT_EQ(e->GetStartAngle(), 30);
  EXPECT_EQ(e->GetEndAngle(), 120);
  EXPECT_PT(e->GetData().YAxis, (Pt3D{0, 1, 0}), 0);
}

TEST(EllipseOps, RadiusSettersAndScalingMoveThePoints) {
  auto corners = MakeEllipse(1, {{0, 0, 0}, {6, 2, 0}});
  // A radius of 0 is ignored and the old 3 stays.
  corners->SetMajorRadius(0);
  EXPECT_EQ(corners->GetMajorRadius(), 3);
  corners->SetMajorRadius(5);
  // The first corner stays put and the second moves, so the width becomes 10 and the centre shifts
  // from (3, 1) to (5, 1).
  EXPECT_PT(corners->Pts[0], (Pt3D{0, 0, 0}), 0);
  EXPECT_PT(corners->Pts[1], (Pt3D{10, 2, 0}), kEllipseClassTol);
  EXPECT_PT(corners->GetData().Center, (Pt3D{5, 1, 0}), kEllipseClassTol);
  ASSERT_TRUE(corners->Regenerate());
  EXPECT_NEAR(corners->GetMajorRadius(), 5, kEllipseClassTol);

  for (std::uint8_t subType : {std::uint8_t{2}, std::uint8_t{4}}) {
    SCOPED_TRACE(+subType);
    auto e = subType == 2 ? MakeEllipse(2, {{1, 1, 0}, {2.5, 0.5, 0}, {3.5, 1.5, 0}})
                          : MakeEllipse(4, {{0, 2, 0}, {0, 0, 0}, {4, 0, 0}});
    const double a = e->GetMajorRadius(), b = e->GetMinorRadius();
    Xform3D scale;
    scale.ScaleUniform(2);
    scale.SetType(XformType::kScale);
    XformRequest request;
    request.xform = scale;
    e->Transform(request);
    EXPECT_NEAR(e->GetMajorRadius(), 2 * a, 1e-9);
    EXPECT_NEAR(e->GetMinorRadius(), 2 * b, 1e-9);
    // The points lie on the rhombus of the new radii.
    const EllipseData& d = e->GetData();
    // The corner sits at index 2 for subtype 2 and at index 1 for subtype 4.
    const Pt3D corner = e->Pts[subType == 2 ? 2 : 1] - d.Center;
    // The points are rewritten as a rhombus with its corner on the X axis at √2 times the major
    // radius. The 4 by 2 rectangle, scaled by 2, has radius 4 and its corner at about 5.657, where
    // merely scaling the old corner would give 4.472.
    EXPECT_NEAR(corner.Length(), std::sqrt(2.0) * 2 * a, 1e-9);
    EXPECT_NEAR(std::fabs(Pt3DDot(corner.Normalized(), d.XAxis)), 1, 1e-9);
  }
}

TEST(EllipseOps, CopyTakesTheDataAndRefusesAnEllipseWithoutPoints) {
  EllipseClass empty;
  EXPECT_EQ(empty.Copy(Xform3D{}), nullptr);
  auto e = MakeEllipse(6, {{0, 0, 0}, {3, 1, 0}}, 20, 140);
  Xform3D move;
  move.Translate(0, 0, 5);
  std::unique_ptr<EntData> copy(e->Copy(move));
  auto* c = dynamic_cast<EllipseClass*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetStartAngle(), 20);
  EXPECT_EQ(c->GetEndAngle(), 140);
  EXPECT_NEAR(c->GetMinorRadius(), 1, kEllipseClassTol);
  EXPECT_PT(c->GetData().Center, (Pt3D{0, 0, 5}), kEllipseClassTol);
  // The copy is an entity of its own, with a new id, though its angles and shape match the source.
  EXPECT_NE(c->Header.EntityId, e->Header.EntityId);
}

// Projection onto a parallel plane moves the ellipse; onto a tilted plane it
// gives the ellipse that the points project to.
TEST(EllipseOps, ProjectionOntoPlanes) {
  auto e = MakeEllipse(6, {{0, 0, 0}, {2, 2, 0}}, 0, 90);
  const Pt3D up{0, 0, 1}, lifted{0, 0, 4};
  // The result belongs to the caller, and the source ellipse is left in place for the second
  // projection.
  std::unique_ptr<EntData> flat(e->ProjectToPlane(&lifted, &up, 0));
  ASSERT_NE(flat, nullptr);
  Pt3D p;
  dynamic_cast<EllipseClass*>(flat.get())->Evaluate(0, 1, &p, nullptr);
  EXPECT_PT(p, (Pt3D{0, 2, 4}), 1e-9);

  const double t30 = kEllipseClassPi / 6;
  const Pt3D tilted{0, std::sin(t30), std::cos(t30)}, origin{0, 0, 0};
  std::unique_ptr<EntData> image(e->ProjectToPlane(&origin, &tilted, 0));
  auto* shadow = dynamic_cast<EllipseClass*>(image.get());
  ASSERT_NE(shadow, nullptr);
  // Comparing at equal parameters asks for more than the right shape: the image at t must be the
  // projection of the source point at t.
  for (double t : {0.0, 0.25, 0.6, 1.0}) {
    Pt3D q, want, got;
    e->Evaluate(0, t, &q, nullptr);
    Pt3DProjectToPlane(&want, q, tilted, origin);
    shadow->Evaluate(0, t, &got, nullptr);
    EXPECT_PT(got, want, 1e-9) << t;
  }
}

TEST(EllipseOps, TangentsFromAPointAndQuadrantPoints) {
  auto e = MakeEllipse(6, {{0, 0, 0}, {2, 1, 0}});
  Pt3D out[kMaxTangentPoints];
  short count = 0;
  // From (4, 0) the points of contact lie on x = 4/4 = 1, and there (1/2)² + y² = 1 gives y =
  // ±√3/2.
  EXPECT_EQ(e->TangentFromPoint(Pt3D{4, 0, 0}, out, &count), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(out[i].x, 1, 1e-12);
    EXPECT_NEAR(std::fabs(out[i].y), std::sqrt(3.0) / 2, 1e-12);
  }
  // The point is inside the ellipse, from where no tangent can be drawn.
  EXPECT_EQ(e->TangentFromPoint(Pt3D{0.5, 0, 0}, out, &count), 0);

  Pt3D quadrants[5];
  e->GetQuadrantPoints(quadrants, &count);
  EXPECT_EQ(count, 4);
  EXPECT_PT(quadrants[1], (Pt3D{0, 1, 0}), 1e-9);
  auto quarter = MakeEllipse(6, {{0, 0, 0}, {2, 1, 0}}, 0, 90);
  quarter->GetQuadrantPoints(quadrants, &count);
  // The arc's own ends count when they fall on a quadrant, so 0 to 90 degrees gives two points.
  EXPECT_EQ(count, 2);
  EXPECT_PT(quadrants[0], (Pt3D{2, 0, 0}), 1e-9);
  EXPECT_PT(quadrants[1], (Pt3D{0, 1, 0}), 1e-9);
}

// Stands in for the undo system: it keeps the last custom block and its restore function, counts
// point recordings and accepts everything else without storing it.
class EllipseClassBlockRecorder : public UndoRecorder {
 public:
  bool RecordPoints(EntData*) override { return ++points, true; }
  bool RecordChange(EntData*) override { return true; }
  bool RecordCreate(EntData*, int) override { return true; }
  bool RecordFlag(EntData*, int) override { return true; }
  bool RecordLinks(EntData*) override { return true; }
  bool RecordCustom(EntData*, const void* data, int length, UndoRestoreFn r, UndoReleaseFn, UndoCaptureFn) override {
    // The bytes are copied, so the block stays usable after the caller's data has changed.
    block.assign(static_cast<const char*>(data), static_cast<const char*>(data) + length);
    restore = r;
    return true;
  }
  void ClearAll() override {}
  std::vector<char> block;
  UndoRestoreFn restore = nullptr;
  int points = 0;
};

TEST(EllipseOps, UndoSnapshotBringsBackTheDescription) {
  EllipseClassBlockRecorder recorder;
  UndoRecorder* saved = gUndoRecorder;
  gUndoRecorder = &recorder;
  // The axis vector (4, 0, 0) carries the major radius, and the ratio 0.5 makes the minor one 2.
  EllipseClass e(Pt3D{1, 2, 3}, Pt3D{4, 0, 0}, Pt3D{0, 0, 1}, 0.5, 10, 200, 2);
  e.UndoAction(6, 0);
  EXPECT_EQ(recorder.points, 1) << "the points follow the block";
  ASSERT_NE(recorder.restore, nullptr);
  // Changing the ellipse after the snapshot proves that the values checked below come from the
  // block.
  e.SetMajorRadius(9);
  e.SetStartAngle(0);
  recorder.restore(&e, recorder.block.data(), static_cast<int>(recorder.block.size()));
  EXPECT_EQ(e.GetMajorRadius(), 4);
  EXPECT_EQ(e.GetMinorRadius(), 2);
  EXPECT_EQ(e.GetStartAngle(), 10);
  // A plain entity is no ellipse, so restoring into it is refused with 0.
  EntData other;
  EXPECT_EQ(EllipseClass::RestoreData(&other, recorder.block.data()), 0);
  e.UndoAction(16, 0);  // outside the codes: reported and ignored
  // The global goes back before the local recorder is destroyed.
  gUndoRecorder = saved;
}

TEST_F(EllipseTest, BuildersMakeEllipseEntities) {
  EntData* made = nullptr;
  const Pt3D c{1, 1, 0}, corner{4, 3, 0};
  // Both angles are given as 0, yet the result is a whole ellipse ending at 360. The next refusal
  // shows that equal angles are not accepted when the first argument is 0.
  ASSERT_EQ(EntApi::NewEllipse(1, &c, &corner, 0, 0, Pt3D{1, 0, 0}, Pt3D{0, 1, 0}, &made), EntApi::kDone);
  std::unique_ptr<EntData> owned(made);
  auto* e = dynamic_cast<EllipseClass*>(made);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Header.SubType, EllipseSubType::kCentreCorner);
  EXPECT_EQ(e->GetEndAngle(), 360);
  EXPECT_NEAR(e->GetMinorRadius(), 2, kEllipseClassTol);
  EXPECT_EQ(EntApi::NewEllipse(0, &c, &corner, 45, 45, Pt3D{1, 0, 0}, Pt3D{0, 1, 0}, &made), EntApi::kRefused);
  // The refusal clears the result pointer; the first ellipse is not lost, because owned still
  // holds it.
  EXPECT_EQ(made, nullptr);

  const Pt3D end{3, 1, 0};
  ASSERT_EQ(EntApi::NewEllipseFromAxis(&c, &end, 0.25, 0, 180, &made), EntApi::kDone);
  std::unique_ptr<EntData> axis(made);
  // The axis runs from (1, 1) to (3, 1), so the major radius is 2 and the ratio 0.25 makes the
  // minor one 0.5.
  EXPECT_NEAR(dynamic_cast<EllipseClass*>(made)->GetMinorRadius(), 0.5, kEllipseClassTol);

  const double up[3] = {0, 0, 1};
  EntData* curve = nullptr;
  // This builder takes its range in radians, unlike the others, and the entity stores degrees: π
  // becomes 180.
  ASSERT_EQ(MakeEllipseCurve(&curve, Pt3D{}, up, Pt3D{2, 0, 0}, 0.5, 0, kEllipseClassPi), 1);
  std::unique_ptr<EntData> fromKernel(curve);
  auto* half = dynamic_cast<EllipseClass*>(curve);
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->Header.SubType, EllipseSubType::kCentreOnly);
  EXPECT_NEAR(half->GetEndAngle(), 180, 1e-12);
}

class EllipsePickTest : public DisplayTest {};

// A pick that catches only some of the hidden defining points does not
// select the ellipse.
TEST_F(EllipsePickTest, HiddenCornersAlonePickNothing) {
  auto e = MakeEllipse(1, {{-3, -2, 0}, {3, 2, 0}});
  SelectRequest request;
  request.PickPoints = 1;
  double rect[4];
  PickRectAt(gCurView, 130, 80, 6, rect);  // on the corner (3, 2)
  PickRecord record;
  // The ellipse has radii 3 and 2 and does not pass through its corner, so the rectangle catches
  // one defining point and no curve.
  EXPECT_EQ(e->Pick(&request, rect, &record), 0);
  // With this display flag set, the same rectangle on the same corner does select the ellipse.
  e->Header.DisplayFlags = 0x01;
  PickRecord shown;
  EXPECT_EQ(e->Pick(&request, rect, &shown), 1);
}

// ---- the record

class EllipseRecordTest : public ::testing::TestWithParam<short> {
 protected:
  void SetUp() override { file_ = std::tmpfile(); }
  void TearDown() override {
    if (file_) std::fclose(file_);
  }
  std::FILE* file_ = nullptr;
};

TEST_P(EllipseRecordTest, BothVersionsRoundTrip) {
  const short mode = GetParam();
  struct Case {
    short fileVersion;
    std::uint8_t subType;
  } const cases[] = {{10, 2}, {9, 2}, {9, 6}};
  // File version 10 stores the full description, while 9 writes a version-1 record. The version-1
  // cases cover a parallelogram subtype and one defined by centre and corner.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileVersion * 10 + c.subType);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    auto e = c.subType == 2 ? MakeEllipse(2, {{1, 1, 0}, {2.5, 0.5, 0}, {3.5, 1.5, 0}}, 15, 275)
                            : MakeEllipse(6, {{1, 1, 0}, {4, 3, 0}}, 15, 275);
    e->SetReverseNormals(1);
    ASSERT_EQ(e->SaveData(file, mode, c.fileVersion), kEntKeep);
    // Reading this number back after LoadData shows that the load consumed exactly the record,
    // neither a byte more nor less.
    ModelWriteShort(file, mode, 4321);  // whatever follows the record
    std::rewind(file);
    EllipseClass read;
    // Subtype and points are set by hand before loading, because a version-1 load derives the
    // ellipse from them.
    read.Header.SetSubType(c.subType);
    read.AssignPoints(e->Pts, e->NumDefPts);
    ASSERT_EQ(read.LoadData(file, mode), kEntKeep);
    EXPECT_EQ(ModelReadShort(file, mode), 4321);
    const EllipseData& a = e->GetData();
    const EllipseData& b = read.GetData();
    // A version-1 record of a parallelogram ellipse derives its description
    // again, which gives the same ellipse.
    const double tol = c.fileVersion < 10 ? 1e-12 : 0;
    EXPECT_NEAR(b.MajorRadius, a.MajorRadius, tol);
    EXPECT_NEAR(b.MinorRadius, a.MinorRadius, tol);
    EXPECT_PT(b.Center, a.Center, tol);
    EXPECT_PT(b.XAxis, a.XAxis, tol);
    EXPECT_PT(b.YAxis, a.YAxis, tol);
    EXPECT_EQ(b.StartAngle, 15);
    EXPECT_EQ(b.EndAngle, 275);
    EXPECT_EQ(b.ReverseNormals, 1);
    std::fclose(file);
  }
}

TEST_P(EllipseRecordTest, OtherVersionsAreSkippedByTheirLength) {
  const short mode = GetParam();
  // The length is opened before the content and closed after it through field, so a reader can
  // jump over a record it does not know.
  const long field = ModelWriteLengthBegin(file_, mode);
  ModelWriteShort(file_, mode, 3);
  // The huge values would show up in the radius if any of the unknown record were taken over.
  for (int i = 0; i < 12; ++i) ModelWriteDouble(file_, mode, 1e9);
  ModelWriteLengthEnd(file_, mode, field);
  ModelWriteShort(file_, mode, 4321);
  std::rewind(file_);
  auto e = MakeEllipse(6, {{1, 1, 0}, {4, 3, 0}});
  EXPECT_EQ(e->LoadData(file_, mode), kEntSkip);
  EXPECT_EQ(ModelReadShort(file_, mode), 4321);
  // The refused record leaves the ellipse untouched: the corner (4, 3) and centre (1, 1) still
  // give 3.
  EXPECT_EQ(e->GetMajorRadius(), 3);
}

// Each record test runs once on the binary stream and once on the text stream.
INSTANTIATE_TEST_SUITE_P(BothForms, EllipseRecordTest, ::testing::Values(kModelStreamBinary, kModelStreamText));

}  // namespace

namespace {

// Arc ends given on the auxiliary circle become the polar angles of the
// ellipse points beneath them; on the major axis they stay as given.
TEST(EllipseAuxAngle, CircleAnglesBecomeThePolarAnglesOfTheEllipsePoints) {
  auto e = MakeEllipse(4, {{0, 2, 0}, {0, 0, 0}, {4, 0, 0}});
  ASSERT_NEAR(e->GetMajorRadius(), 2, kEllipseClassTol);
  ASSERT_NEAR(e->GetMinorRadius(), 1, kEllipseClassTol);
  // The point beneath circle angle t is (2 cos t, 1 sin t), so at 45 degrees the polar angle has
  // tangent 1/2. The other diagonals mirror this angle into their own quadrants.
  const double low = std::atan(0.5) * 180 / kEllipseClassPi;  // about 26.57
  struct Case {
    double angle;
    short answer;
    double out;
  };
  // Results are brought into one turn, so -45 gives the same as 315, and 405 the same as 45. On
  // the major axis the answer is 0 and the angle passes through as given, so 360 stays 360. At 90
  // the angle is also unchanged, but the answer is 1.
  const Case cases[] = {{45, 1, low},        {90, 1, 90},        {135, 1, 180 - low}, {225, 1, 180 + low},
                        {315, 1, 360 - low}, {-45, 1, 360 - low}, {405, 1, low},      {0, 0, 0},
                        {180, 0, 180},       {360, 0, 360}};
  for (const Case& c : cases) {
    double out = -1;
    EXPECT_EQ(EllipseAngleFromAuxCircle(*e, c.angle, &out), c.answer) << c.angle;
    EXPECT_NEAR(out, c.out, 1e-9) << c.angle;
  }
  double out = -1;
  EXPECT_EQ(EllipseAngleFromAuxCircle(*e, std::numeric_limits<double>::quiet_NaN(), &out), 0);
  EXPECT_EQ(EllipseAngleFromAuxCircle(*e, 45, nullptr), 0);
}

}  // namespace

namespace {

// Values from drawing files: a sound set gives the ellipse it describes,
// every unsound one nothing.
TEST_F(EllipseTest, ConstructFromAxesTakesSoundValuesOnly) {
  const Pt3D c{1, 2, 3}, x{0, 2, 0}, n{0, 0, 1};
  // The direction (0, 2, 0) gives only a heading; the length comes from the radius 4, so the start
  // lies at y = 2 + 4 = 6. The ratio 0.25 makes the other radius 1.
  std::unique_ptr<EllipseClass> e(EllipseClass::ConstructFromAxes(c, x, n, 4, 0.25, 0, 90));
  ASSERT_TRUE(e);
  Pt3D p;
  ASSERT_EQ(e->Evaluate(0, 0, &p, nullptr), 1);
  EXPECT_PT(p, (Pt3D{1, 6, 3}), kEllipseClassTol);
  ASSERT_EQ(e->Evaluate(0, 1, &p, nullptr), 1);
  // The other axis is normal x first axis: (-1, 0, 0), one radius long.
  EXPECT_PT(p, (Pt3D{0, 2, 3}), kEllipseClassTol);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    Pt3D x, n;
    double radius, ratio, end;
  };
  // Each row spoils one input and leaves the rest sound, so a refusal points to that value alone.
  for (const Case& k : {Case{"zero radius", x, n, 0, 0.5, 90}, Case{"ratio 0", x, n, 4, 0, 90},
                        Case{"ratio above 1", x, n, 4, 1.5, 90}, Case{"NaN ratio", x, n, 4, nan, 90},
                        Case{"zero direction", {0, 0, 0}, n, 4, 0.5, 90}, Case{"zero normal", x, {0, 0, 0}, 4, 0.5, 90},
                        Case{"normal along the axis", x, {0, 3, 0}, 4, 0.5, 90},
                        Case{"NaN angle", x, n, 4, 0.5, nan}, Case{"infinite radius", x, n, INFINITY, 0.5, 90}}) {
    // The result is null on refusal; the owner frees an ellipse that was built against
    // expectation.
    std::unique_ptr<EllipseClass> refused(EllipseClass::ConstructFromAxes(c, k.x, k.n, k.radius, k.ratio, 0, k.end));
    EXPECT_FALSE(refused) << k.what;
  }
}

}  // namespace
