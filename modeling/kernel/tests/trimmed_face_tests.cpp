// Faces of a NURBS surface bounded by model-space loops: edges in any order
// and direction, holes, loops that do not close.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/Measure.h"
#include "kernel/Topology.h"
#include "kernel/TrimmedFaces.h"

namespace {

using kern::Pt;

kern::NurbsSurface Square(double size) {
  kern::NurbsSurface s;
  s.uDegree = s.vDegree = 1;
  s.uCount = s.vCount = 2;
  s.poles = {Pt{0, 0, 0}, Pt{0, size, 0}, Pt{size, 0, 0}, Pt{size, size, 0}};
  s.uKnots = s.vKnots = {0, 0, 1, 1};
  return s;
}

kern::NurbsCurve Segment(Pt a, Pt b) {
  kern::NurbsCurve c;
  c.degree = 1;
  c.poles = {a, b};
  c.knots = {0, 0, 1, 1};
  return c;
}

std::vector<kern::NurbsCurve> Rectangle(double x0, double y0, double x1, double y1) {
  // Out of order, one edge reversed: the loop is sorted out by the kernel.
  return {Segment({x0, y0, 0}, {x1, y0, 0}), Segment({x1, y1, 0}, {x0, y1, 0}), Segment({x1, y1, 0}, {x1, y0, 0}),
          Segment({x0, y1, 0}, {x0, y0, 0})};
}

double SheetArea(const kern::Body& body) {
  double area = 0;
  EXPECT_TRUE(kern::Area(body, 1e-6, area).ok());
  return area;
}

TEST(TrimmedFaceTest, LoopsBoundTheFaceAndMakeHoles) {
  struct Case {
    const char* what;
    std::vector<std::vector<kern::NurbsCurve>> loops;
    double area;
  };
  const std::vector<Case> cases = {
      {"no loops: the whole surface", {}, 100.0},
      {"outer loop inside the surface", {Rectangle(1, 1, 9, 9)}, 64.0},
      {"outer loop and a hole", {Rectangle(1, 1, 9, 9), Rectangle(4, 4, 6, 6)}, 60.0},
      {"the hole first", {Rectangle(4, 4, 6, 6), Rectangle(1, 1, 9, 9)}, 60.0},
      {"both loops in one list", {[] {
         std::vector<kern::NurbsCurve> all = Rectangle(4, 4, 6, 6);
         for (const kern::NurbsCurve& c : Rectangle(1, 1, 9, 9)) all.push_back(c);
         return all;
       }()},
       60.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kern::BodyPtr sheet;
    const kern::Outcome made = kern::TrimmedFaceFromNurbs(Square(10), c.loops, 1e-6, sheet);
    ASSERT_TRUE(made.ok()) << made.text;
    ASSERT_TRUE(sheet);
    EXPECT_EQ(kern::Faces(*sheet).size(), 1u);
    EXPECT_NEAR(SheetArea(*sheet), c.area, 1e-4);
  }
}

TEST(TrimmedFaceTest, OpenLoopsAndBadFormsAreRefused) {
  std::vector<kern::NurbsCurve> open = Rectangle(1, 1, 9, 9);
  open.pop_back();
  kern::BodyPtr sheet;
  EXPECT_FALSE(kern::TrimmedFaceFromNurbs(Square(10), {open}, 1e-6, sheet).ok());
  EXPECT_FALSE(kern::TrimmedFaceFromNurbs(Square(10), {{}}, 1e-6, sheet).ok());
  kern::NurbsSurface bad = Square(10);
  bad.poles.pop_back();
  EXPECT_FALSE(kern::TrimmedFaceFromNurbs(bad, {}, 1e-6, sheet).ok());
  EXPECT_FALSE(sheet);
}

}  // namespace
