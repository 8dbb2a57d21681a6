// Lofts tangent to the faces of closed sections and of more than two.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "kernel/Check.h"
#include "kernel/FaceQueries.h"
#include "kernel/Lofts.h"
#include "kernel/Measure.h"
#include "kernel/Picks.h"
#include "kernel/Pipes.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "closed_forms.h"
#include "kernel_fixture.h"

namespace {

// Lofts through circles, lines, plate edges and points, and measures the results against geometry
// worked out by hand. The helpers for sections with edges each build a body, put its edges, and
// for rims and plates a face to be tangent to, into a LoftSection, and move the body into the
// caller's keep vector, so that it stays alive through the loft call. One test samples points and
// normals on the loft, one expects a refusal, and the last compares areas with those of cubic
// profiles.
constexpr double kPiLoft = 3.14159265358979323846;

using Normal = std::function<kern::Pt(const kern::Pt&)>;

// Unit normal of a cylinder about the z axis, pointing outwards. The point must lie off the axis,
// since r = 0 would divide by zero.
kern::Pt Radial(const kern::Pt& p) {
  const double r = std::hypot(p.x, p.y);
  return {p.x / r, p.y / r, 0};
}
kern::Pt TangentLoftUp(const kern::Pt&) { return {0, 0, 1}; }

// The circle edge of a cylinder at the height, with the cylinder's side.
kern::LoftSection CylinderRim(std::vector<kern::BodyPtr>& keep, double radius, double low, double high, double at) {
  kern::BodyPtr cylinder;
  EXPECT_TRUE(kern::CylinderCone({0, 0, low}, {0, 0, high}, radius, 1, radius, nullptr, cylinder).ok());
  kern::LoftSection section;
  for (const kern::Ref& e : kern::Edges(*cylinder)) {
    kern::Pt m;
    // Both end circles have the same curve kind, so the height of a point on the edge picks the
    // rim: with low 6, high 8 and at 6, the circle at z = 6 is taken. Without a match the edges
    // stay empty.
    if (kern::EdgeCurveKind(e) == 2 && kern::EdgePointAt(e, 0.5, m).ok() && std::fabs(m.z - at) < 1e-9) section.edges = {e};
  }
  for (const kern::Ref& f : kern::Faces(*cylinder))
    if (kern::FaceSurfaceKind(f) != 1) section.face = f;
  keep.push_back(std::move(cylinder));
  return section;
}

kern::LoftSection FreeCircle(std::vector<kern::BodyPtr>& keep, double radius, double z) {
  kern::BodyPtr circle;
  EXPECT_TRUE(kern::MakeCircleWire({0, 0, z}, {0, 0, 1}, radius, circle).ok());
  kern::LoftSection section{kern::Edges(*circle)};
  // No face is set and the weight is 0, so nothing prescribes a direction here; WithLaw overwrites
  // the weight when it gives the circle a law.
  section.weight = 0;
  keep.push_back(std::move(circle));
  return section;
}

// The edge along x at (y, 0) of a plate whose top face lies at z = 0.
kern::LoftSection PlateEdge(std::vector<kern::BodyPtr>& keep, double y0, double y1, double edgeY) {
  kern::BodyPtr plate;
  EXPECT_TRUE(kern::Block({0, y0, -1}, {10, y1, 0}, plate).ok());
  kern::LoftSection section;
  for (const kern::Ref& e : kern::Edges(*plate)) {
    kern::Pt m;
    // The midpoint has to match in all three coordinates: x = 5 leaves out the edges at the
    // plate's ends, z = 0 those of the bottom, and edgeY picks one of the two long sides.
    if (kern::EdgePointAt(e, 0.5, m).ok() && std::fabs(m.y - edgeY) < 1e-9 && std::fabs(m.z) < 1e-9 &&
        std::fabs(m.x - 5) < 1e-9)
      section.edges = {e};
  }
  for (const kern::Ref& f : kern::Faces(*plate)) {
    kern::Box box;
    // The plate spans z from -1 to 0, so only the box of the top face starts at 0; the boxes of
    // the other five faces start at -1.
    if (kern::ItemBox(f, true, box).ok() && box.low.z > -1e-9) section.face = f;
  }
  keep.push_back(std::move(plate));
  return section;
}

kern::LoftSection FreeLine(std::vector<kern::BodyPtr>& keep, double y, double z) {
  kern::BodyPtr line = kerntest::Segment({0, y, z}, {10, y, z});
  kern::LoftSection section{kern::Edges(*line)};
  keep.push_back(std::move(line));
  return section;
}

double TangentLoftDistance(kern::Body& body, const kern::Pt& p) {
  kern::Pt on;
  // Starts huge, so that a query that fails without writing a distance also breaks the caller's
  // bound.
  double d = 1e300;
  EXPECT_TRUE(kern::PointDistance(body, p, on, d).ok());
  return d;
}

TEST(KernelTangentLoft, RunsThroughEverySectionTangentToItsFace) {
  struct Case {
    const char* name;
    std::function<std::vector<kern::LoftSection>(std::vector<kern::BodyPtr>&)> sections;
    std::vector<Normal> normals;  // the face normal each section's loft must meet; null for free
    // A point of each section's curve at the fraction t.
    std::function<kern::Pt(std::size_t, double)> onSection;
  };
  // Some of the table's lambdas capture these arrays by reference, so they have to live as long as
  // the table.
  const double radii[] = {2, 3, 1};
  const double heights[] = {2, 4, 6};
  const double ys[] = {1, 4, 8};
  const Case cases[] = {
      {"two closed rims of cylinders",
       [](std::vector<kern::BodyPtr>& k) {
         return std::vector{CylinderRim(k, 2, 0, 2, 2), CylinderRim(k, 1, 6, 8, 6)};
       },
       {Radial, Radial},
       [](std::size_t i, double t) {
         const double r = i == 0 ? 2 : 1, z = i == 0 ? 2 : 6;
         return kern::Pt{r * std::cos(2 * kPiLoft * t), r * std::sin(2 * kPiLoft * t), z};
       }},
      {"three closed sections, the middle one free",
       [](std::vector<kern::BodyPtr>& k) {
         return std::vector{CylinderRim(k, 2, 0, 2, 2), FreeCircle(k, 3, 4), CylinderRim(k, 1, 6, 8, 6)};
       },
       {Radial, nullptr, Radial},
       [&](std::size_t i, double t) {
         return kern::Pt{radii[i] * std::cos(2 * kPiLoft * t), radii[i] * std::sin(2 * kPiLoft * t), heights[i]};
       }},
      {"three closed sections, each tangent",
       [](std::vector<kern::BodyPtr>& k) {
         return std::vector{CylinderRim(k, 2, 0, 2, 2), CylinderRim(k, 3, 4, 4.5, 4), CylinderRim(k, 1, 6, 8, 6)};
       },
       {Radial, Radial, Radial},
       [&](std::size_t i, double t) {
         return kern::Pt{radii[i] * std::cos(2 * kPiLoft * t), radii[i] * std::sin(2 * kPiLoft * t), heights[i]};
       }},
      {"three open sections off and onto flat faces",
       [](std::vector<kern::BodyPtr>& k) {
         return std::vector{PlateEdge(k, 0, 1, 1), FreeLine(k, 4, 2), PlateEdge(k, 8, 9, 8)};
       },
       {TangentLoftUp, nullptr, TangentLoftUp},
       [&](std::size_t i, double t) { return kern::Pt{10 * t, ys[i], i == 1 ? 2.0 : 0.0}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<kern::BodyPtr> keep;
    const std::vector<kern::LoftSection> sections = c.sections(keep);
    for (const kern::LoftSection& s : sections) ASSERT_FALSE(s.edges.empty());
    kern::BodyPtr loft;
    const kern::Outcome outcome = kern::LoftSections(sections, loft);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*loft, problems).ok());
    EXPECT_TRUE(problems.empty());
    // Both front() and the v positions below rely on one face running through all the sections.
    ASSERT_EQ(kern::Faces(*loft).size(), 1u);
    const kern::Ref face = kern::Faces(*loft).front();
    kern::ParamBox box;
    ASSERT_TRUE(kern::FaceParamBox(face, box).ok());
    for (std::size_t i = 0; i < sections.size(); ++i) {
      // The fractions run from 0.37 / 9, about 0.04, to 8.37 / 9 = 0.93, so no sample falls on an
      // end of the section's curve.
      for (int k = 0; k < 9; ++k)
        EXPECT_LT(TangentLoftDistance(*loft, c.onSection(i, (k + 0.37) / 9)), 1e-5) << "section " << i << " at " << k;
      if (!c.normals[i]) continue;
      // Along the section the loft's normal lies along the face's.
      const double v = box.vLow + (box.vHigh - box.vLow) * static_cast<double>(i) / static_cast<double>(sections.size() - 1);
      // Section i is read at its even share of the v range: three sections lie at 0, 1/2 and 1.
      // The u values are the middles of 17 equal strips, which keeps them off the ends of the
      // range.
      for (int k = 0; k < 17; ++k) {
        const double u = box.uLow + (box.uHigh - box.uLow) * (k + 0.5) / 17;
        kern::Pt p, n;
        ASSERT_TRUE(kern::FacePointAndNormal(face, u, v, p, n).ok());
        const kern::Pt m = c.normals[i](p);
        // The length of the cross product is the sine of the angle between unit normals. It is 0
        // for opposite normals too, so the face's orientation does not matter; 2e-3 allows about
        // 0.11 degrees.
        const double cross = std::hypot(n.y * m.z - n.z * m.y, n.z * m.x - n.x * m.z, n.x * m.y - n.y * m.x);
        EXPECT_LT(cross, 2e-3) << "section " << i << " at u " << u;
      }
    }
    const kern::BodyPtr reloaded = kerntest::Reloaded(*loft);
    ASSERT_TRUE(reloaded);
    double area = 0, again = 0;
    ASSERT_TRUE(kern::Area(*loft, 1e-6, area).ok());
    ASSERT_TRUE(kern::Area(*reloaded, 1e-6, again).ok());
    EXPECT_NEAR(area, again, 1e-9 * area);
  }
}

// An open line between two closed rims: the error has to carry its reason in words, and the output
// has to stay null.
TEST(KernelTangentLoft, RefusesMixedSections) {
  std::vector<kern::BodyPtr> keep;
  kern::BodyPtr loft;
  const kern::Outcome mixed = kern::LoftSections({CylinderRim(keep, 2, 0, 2, 2), FreeLine(keep, 4, 2),
                                                  CylinderRim(keep, 1, 6, 8, 6)}, loft);
  EXPECT_EQ(mixed.error, kern::err::BadArgument);
  EXPECT_NE(mixed.text.find("open or all closed"), std::string::npos);
  EXPECT_FALSE(loft);
}

// A section that is a single point on the z axis. It has no edges, so there is no body to keep.
kern::LoftSection Apex(double z) {
  kern::LoftSection apex;
  apex.isPoint = true;
  apex.point = {0, 0, z};
  return apex;
}

// Works on its own copy of the section and returns it. The law's parameter t runs from 0 to high:
// 2 pi makes it the angle round a circle, while 1 is used for a line.
kern::LoftSection WithLaw(kern::LoftSection section, const char* law, double high, double weight = 1) {
  section.law = law;
  section.lawLow = 0;
  section.lawHigh = high;
  section.weight = weight;
  return section;
}

// Sections leaving along direction laws, and lofts ending in a point: each
// loft is made of the cubics between the sections that leave along the law
// (or the face), a chord's length (times the weight) long, turned about the
// axis or run straight along the lines.
TEST(KernelTangentLoft, LeavesSectionsAlongLawsAndEndsInPoints) {
  struct Case {
    const char* name;
    std::function<std::vector<kern::LoftSection>(std::vector<kern::BodyPtr>&)> sections;
    double area;
  };
  const double a = 2 * kPiLoft;
  // The braces given to TurnCubic are the four Bezier poles of a profile, as (radius, height) for
  // the turned lofts. An inner pole lies a third of the end's derivative away from that end. A
  // free end takes twice the chord less the derivative at the other end, which makes the profile a
  // parabola.
  const Case cases[] = {
      {"circles leaving straight up", [=](std::vector<kern::BodyPtr>& keep) {
         return std::vector<kern::LoftSection>{WithLaw(FreeCircle(keep, 5, 0), "vec(0,0,1)", a),
                                               WithLaw(FreeCircle(keep, 5, 10), "vec(0,0,1)", a)};
       }, 2 * kPiLoft * 5 * 10},
      {"circle leaving outwards into one arriving upwards", [=](std::vector<kern::BodyPtr>& keep) {
         return std::vector<kern::LoftSection>{WithLaw(FreeCircle(keep, 5, 0), "vec(cos(t),sin(t),0)", a),
                                               WithLaw(FreeCircle(keep, 5, 10), "vec(0,0,1)", a)};
       }, kerntest::TurnCubic({{{5, 0}, {5 + 10.0 / 3, 0}, {5, 10 - 10.0 / 3}, {5, 10}}}).area},
      {"circle leaving inwards at half weight through a free one", [=](std::vector<kern::BodyPtr>& keep) {
         return std::vector<kern::LoftSection>{WithLaw(FreeCircle(keep, 5, 0), "vec(-cos(t),-sin(t),1)", a, 0.5),
                                               FreeCircle(keep, 5, 10)};
       }, [] {
         // It leaves along (-1, 1) / sqrt 2, 5 long; the free end arrives
         // along twice the chord less that.
         const double lean = 5 / std::sqrt(2.0);
         // With lean = 3.54 the profile starts along (-3.54, 3.54) and ends along 2 (0, 10) -
         // (-3.54, 3.54) = (3.54, 16.46). A third of the first added to (5, 0), and a third of the
         // second taken from (5, 10), give the inner poles.
         return kerntest::TurnCubic({{{5, 0}, {5 - lean / 3, lean / 3}, {5 - lean / 3, 10 - (20 - lean) / 3}, {5, 10}}}).area;
       }()},
      {"circle leaving upwards into a point", [=](std::vector<kern::BodyPtr>& keep) {
         return std::vector<kern::LoftSection>{WithLaw(FreeCircle(keep, 5, 0), "vec(0,0,1)", a), Apex(10)};
       }, [] {
         // The chord from (5, 0) to (0, 10) is sqrt(25 + 100) = 11.18 long. The point is free, so
         // the profile arrives along 2 (-5, 10) - (0, 11.18) = (-10, 8.82), which puts the last
         // inner pole at (10 / 3, 10 - 8.82 / 3).
         const double reach = std::sqrt(125.0);
         return kerntest::TurnCubic({{{5, 0}, {5, reach / 3}, {10.0 / 3, 10 - (20 - reach) / 3}, {0, 10}}}).area;
       }()},
      {"circle leaving upwards into a point reached level", [=](std::vector<kern::BodyPtr>& keep) {
         kern::LoftSection apex = Apex(10);
         apex.law = "vec(-cos(t),-sin(t),0)";
         apex.lawHigh = a;
         return std::vector<kern::LoftSection>{WithLaw(FreeCircle(keep, 5, 0), "vec(0,0,1)", a), apex};
       }, [] {
         const double reach = std::sqrt(125.0);
         // The apex has a law of its own pointing inwards, so the last inner pole sits at the
         // apex's height, a third of the chord out from the axis.
         return kerntest::TurnCubic({{{5, 0}, {5, reach / 3}, {reach / 3, 10}, {0, 10}}}).area;
       }()},
      {"rim tangent to its cylinder through a free circle into a point", [](std::vector<kern::BodyPtr>& keep) {
         return std::vector<kern::LoftSection>{CylinderRim(keep, 2, 0, 2, 2), FreeCircle(keep, 3, 4), Apex(10)};
       }, [] {
         // Up the cylinder a chord long, through the free circle along the
         // chord between its neighbours, into the point as a parabola.
         const double chord = std::sqrt(5.0);
         // At the free circle the derivative is half the chord from (2, 2) to (0, 10), which is
         // (-1, 4). Both cubics use it, a third to either side of (3, 4), so they join smoothly.
         // The last one arrives along 2 (-3, 6) - (-1, 4) = (-5, 8).
         return kerntest::TurnCubic({{{2, 2}, {2, 2 + chord / 3}, {3 + 1.0 / 3, 4 - 4.0 / 3}, {3, 4}}}).area +
                kerntest::TurnCubic({{{3, 4}, {3 - 1.0 / 3, 4 + 4.0 / 3}, {5.0 / 3, 10 - 8.0 / 3}, {0, 10}}}).area;
       }()},
      {"line leaving upwards into a free one", [](std::vector<kern::BodyPtr>& keep) {
         // Here the profile lies in the y-z plane and runs 10 along x instead of turning, so the
         // area is 10 times its length.
         return std::vector<kern::LoftSection>{WithLaw(FreeLine(keep, 0, 0), "vec(0,0,1)", 1), FreeLine(keep, 10, 0)};
       }, 10 * kerntest::TurnCubic({{{0, 0}, {0, 10.0 / 3}, {10 - 20.0 / 3, 10.0 / 3}, {10, 0}}}).length},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<kern::BodyPtr> keep;
    kern::BodyPtr loft;
    const kern::Outcome outcome = kern::LoftSections(c.sections(keep), loft);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*loft, problems).ok());
    EXPECT_TRUE(problems.empty());
    double area = 0;
    ASSERT_TRUE(kern::Area(*loft, 1e-9, area).ok());
    EXPECT_NEAR(area, c.area, 1e-6 * c.area);
  }
}

}  // namespace
