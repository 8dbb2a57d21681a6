// Curves of every kind flattened onto the plane across an axis view: the
// image is an exact line or ellipse where it is one, a fitted B-spline
// otherwise; it lies in the plane and passes through the projected points
// of the curve.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <memory>

#include "acis/AcisKernel.h"
#include "acis/AcisViewBodies.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/ConicClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SplineClass.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "display/view/View.h"
#include "math/Pt3DGeometry.h"

namespace {

using curvetest::Owned;

Pt3D ViewPlaneFlatteningAt(EntData* curve, double t) {
  Pt3D p;
  EXPECT_EQ(dynamic_cast<CurveClass*>(curve)->Evaluate(0, t, &p, nullptr), 1);
  return p;
}

class ViewPlaneFlattening : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(KernelStart(), 1);
    saved_ = gEntList;
    gEntList = &list_;
  }
  void TearDown() override {
    list_.DeleteAll();
    gEntList = saved_;
  }
  EntListClass list_;
  EntListClass* saved_ = nullptr;
};

enum class Image { Line, Ellipse, Conic, BSpline };

// How far a fitted image may stray from the projected curve.
constexpr double kFit = 0.0025;

TEST_F(ViewPlaneFlattening, EachKindGivesItsImageInTheViewPlane) {
  const double h = std::sqrt(0.5);
  struct Case {
    const char* name;
    std::function<Owned()> make;
    Pt3D eye;  // the view looks from the eye at the origin
    Image image;
    double length;     // of an image line; 0 not checked
    double radii[2];   // of an image ellipse: major and minor; 0 not checked
    bool whole;        // an image ellipse is closed
    double tolerance;  // of the image through the projected points
  };
  const Case cases[] = {
      {"circle edge-on", [] { return curvetest::Arc({1, 2, 3}, 2, 0, 360, {0, 1, 0}); }, {0, 0, 9}, Image::Line, 4,
       {0, 0}, false, 1e-9},
      {"half circle edge-on", [] { return curvetest::Arc({1, 2, 3}, 2, 0, 180, {0, 1, 0}); }, {0, 0, 9}, Image::Line,
       4, {0, 0}, false, 1e-9},
      // Turning past its widest point, the arc covers more than its ends.
      {"arc edge-on", [] { return curvetest::Arc({0, 0, 0}, 2, -30, 120, {0, 1, 0}); }, {0, 0, -9}, Image::Line, 3,
       {0, 0}, false, 1e-9},
      {"circle tilted", [] { return curvetest::Arc({1, 2, 3}, 2, 0, 360, {0, 1, 1}); }, {0, 0, 9}, Image::Ellipse, 0,
       {2, 2 * h}, true, 1e-7},
      {"arc tilted", [] { return curvetest::Arc({0, 0, 1}, 3, 20, 140, {1, 0, 1}, {0, 1, 0}); }, {9, 0, 0},
       Image::Ellipse, 0, {3, 3 * h}, false, 1e-7},
      {"ellipse tilted",
       [] { return Owned(new EllipseClass({0, 0, 0}, {4, 0, 0}, {0, 1, 1}, 0.5, 0, 360, 0)); }, {0, 0, 9},
       Image::Ellipse, 0, {4, 2 * h}, true, 1e-7},
      {"conic tilted",
       [] {
         auto c = std::make_unique<ConicClass>();
         c->Header.SetSubType(ConicSubType::kThreePoints);
         c->SetRho(0.7);
         const Pt3D points[] = {{0, 0, 0}, {4, 0, 4}, {1, 3, 1}};
         c->AssignPoints(points, 3);
         c->Regenerate();
         return Owned(c.release());
       },
       {0, 0, 9}, Image::Conic, 0, {0, 0}, false, 1e-7},
      {"B-spline in space",
       [] { return curvetest::Through({{0, 0, 0}, {2, 1, 1}, {4, -1, 2}, {6, 0, 5}, {7, 3, 4}}); }, {0, 9, 0},
       Image::BSpline, 0, {0, 0}, false, kFit},
      {"spline in space",
       [] {
         const Pt3D points[] = {{0, 0, 0}, {2, 1, 1}, {4, -1, 2}, {6, 0, 5}};
         return Owned(SplineClass::ConstructFromPoints(points, 4));
       },
       {-9, 0, 0}, Image::BSpline, 0, {0, 0}, false, kFit},
      {"kernel curve in space",
       [] {
         NurbData cubic;
         cubic.degree = 3;
         cubic.controlPoints = {{0, 0, 0}, {1, 2, 1}, {3, 2, -1}, {4, 0, 2}};
         cubic.weights = {1, 1, 1, 1};
         cubic.knots = {0, 0, 0, 0, 1, 1, 1, 1};
         cubic.paramEnd = 1;
         return Owned(ACurveClass::ConstructFromData(cubic));
       },
       {0, 0, 9}, Image::BSpline, 0, {0, 0}, false, kFit},
  };
  for (const Case& c : cases) {
    Owned curve = c.make();
    ASSERT_NE(curve, nullptr) << c.name;
    ViewClass view;
    view.eye = c.eye;
    view.target = Pt3D(0, 0, 0);
    const Pt3D d = (view.target - view.eye).Normalized();
    curve->SetColor({10, 120, 230});
    curve->Header.LayerId = 4;
    dynamic_cast<CurveClass*>(curve.get())->edgeId = 77;
    EntData* out = nullptr;
    ASSERT_EQ(FlattenCurveToViewPlane(curve.get(), &view, &out), 1) << c.name;
    ASSERT_NE(out, nullptr) << c.name;
    ASSERT_NE(out, curve.get()) << c.name;
    Owned image(out);
    // The image stands in for the curve: its pen, layer and edge.
    EXPECT_EQ(out->Header.Pen.GetColor(), (RGBColor{10, 120, 230})) << c.name;
    EXPECT_EQ(out->Header.LayerId, 4) << c.name;
    EXPECT_EQ(dynamic_cast<CurveClass*>(out)->edgeId, 77) << c.name;
    switch (c.image) {
      case Image::Line:
        ASSERT_NE(dynamic_cast<LineClass*>(out), nullptr) << c.name;
        EXPECT_NEAR(Pt3DDistance(out->Pts[0], out->Pts[1]), c.length, 1e-9) << c.name;
        break;
      case Image::Ellipse: {
        auto* e = dynamic_cast<EllipseClass*>(out);
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_EQ(e->IsWhole(), c.whole) << c.name;
        if (c.radii[0] > 0) {
          EXPECT_NEAR(std::max(e->GetMajorRadius(), e->GetMinorRadius()), c.radii[0], 1e-9) << c.name;
          EXPECT_NEAR(std::min(e->GetMajorRadius(), e->GetMinorRadius()), c.radii[1], 1e-9) << c.name;
        }
        break;
      }
      case Image::Conic:
        ASSERT_NE(dynamic_cast<ConicClass*>(out), nullptr) << c.name;
        break;
      case Image::BSpline:
        ASSERT_NE(dynamic_cast<BSplClass*>(out), nullptr) << c.name;
        break;
    }
    // Every point of the image lies in the plane through the origin
    // across the view.
    for (int i = 0; i <= 20; ++i) EXPECT_NEAR(Pt3DDot(ViewPlaneFlatteningAt(out, i / 20.0), d), 0, 1e-6) << c.name << " at " << i;
    // The image passes through the curve's projected points, and an open
    // curve's image other than a line starts where its projected start lies.
    for (int i = 0; i <= 20; ++i) {
      Pt3D q;
      Pt3DProjectToPlane(&q, ViewPlaneFlatteningAt(curve.get(), i / 20.0), d, Pt3D(0, 0, 0));
      Pt3D foot;
      double t = 0;
      dynamic_cast<CurveClass*>(out)->ClosestPoint(0, q, &foot, nullptr, &t);
      EXPECT_LT(Pt3DDistance(q, foot), c.tolerance) << c.name << " at " << i;
    }
    if (c.image != Image::Line && !c.whole) {
      Pt3D start;
      Pt3DProjectToPlane(&start, ViewPlaneFlatteningAt(curve.get(), 0), d, Pt3D(0, 0, 0));
      EXPECT_LT(Pt3DDistance(ViewPlaneFlatteningAt(out, 0), start), c.tolerance) << c.name;
    }
  }
}

// An oblique view flattens nothing; a curve standing on the plane as a
// point has no image and stays as it is.
TEST_F(ViewPlaneFlattening, ObliqueViewsAndCurvesWithoutImageKeepTheCurve) {
  struct Case {
    const char* name;
    std::function<Owned()> make;
    Pt3D eye;
    short result;
  };
  const Case cases[] = {
      {"circle, oblique view", [] { return curvetest::Circle({1, 1, 0}, 2); }, {6, 8, 0}, 1},
      {"spline, oblique view", [] { return curvetest::Through({{0, 0, 0}, {1, 2, 0}, {3, 1, 1}}); }, {1, 1, 9}, 1},
      {"spline along the view", [] { return curvetest::Through({{1, 1, 0}, {1, 1, 2}, {1, 1, 5}}); }, {0, 0, 9}, 0},
  };
  for (const Case& c : cases) {
    Owned curve = c.make();
    ASSERT_NE(curve, nullptr) << c.name;
    ViewClass view;
    view.eye = c.eye;
    view.target = Pt3D(0, 0, 0);
    EntData* out = nullptr;
    EXPECT_EQ(FlattenCurveToViewPlane(curve.get(), &view, &out), c.result) << c.name;
    EXPECT_EQ(out, curve.get()) << c.name;
  }
}

}  // namespace
