// Faces of a NURBS surface bounded by model-space loops: edges in any order
// and direction, holes, loops that do not close.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "kernel/NurbsSurface.h"
#include "kernel/Primitives.h"

#include "kernel/Measure.h"
#include "kernel/Topology.h"
#include "square_patch.h"
#include "kernel/TrimmedFaces.h"

namespace {

using kern::Pt;

kern::NurbsCurve TrimmedFaceSegment(Pt a, Pt b) {
  kern::NurbsCurve c;
  c.degree = 1;
  c.poles = {a, b};
  c.knots = {0, 0, 1, 1};
  return c;
}

std::vector<kern::NurbsCurve> Rectangle(double x0, double y0, double x1, double y1) {
  // Out of order, one edge reversed: the loop is sorted out by the kernel.
  return {TrimmedFaceSegment({x0, y0, 0}, {x1, y0, 0}), TrimmedFaceSegment({x1, y1, 0}, {x0, y1, 0}), TrimmedFaceSegment({x1, y1, 0}, {x1, y0, 0}),
          TrimmedFaceSegment({x0, y1, 0}, {x0, y0, 0})};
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
    const kern::Outcome made = kern::TrimmedFaceFromNurbs(SquarePatch(10), c.loops, 1e-6, sheet);
    ASSERT_TRUE(made.ok()) << made.text;
    ASSERT_TRUE(sheet);
    EXPECT_EQ(kern::Faces(*sheet).size(), 1u);
    EXPECT_NEAR(SheetArea(*sheet), c.area, 1e-4);
  }
}

// The NURBS form of a primitive's curved face and the model curves of its
// loop, as a file gives a face: the edges a pole shrinks to have no curve.
struct CurvedFace {
  kern::NurbsSurface surface;
  std::vector<kern::NurbsCurve> loop;
};

CurvedFace CurvedFaceOf(kern::Body& body) {
  CurvedFace out;
  for (const kern::Ref& face : kern::Faces(body)) {
    if (!kern::NurbsOf(face, out.surface).ok() || out.surface.uDegree == 1) continue;
    std::vector<std::vector<kern::BodyPtr>> loops;
    EXPECT_TRUE(kern::FaceLoopEdges(face, loops).ok());
    for (const kern::BodyPtr& edge : loops.at(0)) {
      kern::NurbsCurve curve;
      if (kern::NurbsOfEdge(kern::Edges(*edge).at(0), curve).ok()) out.loop.push_back(curve);
    }
    break;
  }
  return out;
}

// Loops that run along a seam: the whole face, with its seam and poles,
// and a closed surface's sheet closes.
TEST(TrimmedFaceTest, LoopsAlongASeamBoundTheWholeSurface) {
  constexpr double pi = std::numbers::pi;
  kern::BodyPtr sphere, cylinder;
  ASSERT_TRUE(kern::Sphere({0, 0, 0}, 12, sphere).ok());
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 30}, 10, 1, 10, nullptr, cylinder).ok());
  const struct {
    const char* what;
    CurvedFace face;
    std::size_t curves;
    double area;
    bool closed;
  } cases[] = {
      {"a sphere: the seam both ways", CurvedFaceOf(*sphere), 2, 4 * pi * 144, true},
      {"a cylinder's side: ends and seam", CurvedFaceOf(*cylinder), 4, 2 * pi * 10 * 30, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.face.loop.size(), c.curves);
    kern::BodyPtr sheet;
    const kern::Outcome made = kern::TrimmedFaceFromNurbs(c.face.surface, {c.face.loop}, 1e-6, sheet);
    ASSERT_TRUE(made.ok()) << made.text;
    EXPECT_EQ(kern::Faces(*sheet).size(), 1u);
    EXPECT_NEAR(SheetArea(*sheet), c.area, c.area * 1e-5);
    EXPECT_EQ(kern::IsClosed(*sheet), c.closed);
  }
}

TEST(TrimmedFaceTest, OpenLoopsAndBadFormsAreRefused) {
  std::vector<kern::NurbsCurve> open = Rectangle(1, 1, 9, 9);
  open.pop_back();
  kern::BodyPtr sheet;
  EXPECT_FALSE(kern::TrimmedFaceFromNurbs(SquarePatch(10), {open}, 1e-6, sheet).ok());
  EXPECT_FALSE(kern::TrimmedFaceFromNurbs(SquarePatch(10), {{}}, 1e-6, sheet).ok());
  kern::NurbsSurface bad = SquarePatch(10);
  bad.poles.pop_back();
  EXPECT_FALSE(kern::TrimmedFaceFromNurbs(bad, {}, 1e-6, sheet).ok());
  EXPECT_FALSE(sheet);
}

}  // namespace
