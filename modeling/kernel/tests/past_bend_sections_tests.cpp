// The creased sweeps of sections past a bend of a closed flat edge, made
// on their own: a side leaning in towards the bend, running straight away
// from the edge (which the kernel's own bodies do not bring: their drafted
// sides come in pieces) or measured at each place, against the volume of
// the sections' union worked out from the ellipse's parallels; and a side
// leaning differently on either side of a crease, refused.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <gp_Elips.hxx>

#include <cmath>
#include <functional>
#include <numbers>

#include "ellipse_bands.h"
#include "kernel/Kernel.h"
#include "kernel/src/BlendPastBend.h"
#include "kernel/src/SidePastBend.h"

namespace {

constexpr double kPastBendSectionsPi = std::numbers::pi;
constexpr double kPastBendSectionsA = 5, kB = 2.5;

// The ellipse round the z axis, anticlockwise seen from above: the normal
// towards the bend is binormal x tangent.
TopoDS_Edge Rim() { return BRepBuilderAPI_MakeEdge(gp_Elips(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), kPastBendSectionsA, kB)).Edge(); }

double PastBendSectionsVolumeOf(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  return std::fabs(props.Mass());
}

// The signed area of the points within u of the ellipse's outline inside
// it (u >= 0), or less that of the band u wide outside it (Steiner's).
double Within(double u) {
  if (u >= 0) return kPastBendSectionsPi * kPastBendSectionsA * kB - kerntest::FartherThan(kPastBendSectionsA, kB, u);
  const double length = kerntest::Simpson(
      [](double t) { return std::hypot(kPastBendSectionsA * std::sin(t), kB * std::cos(t)); }, 0, 2 * kPastBendSectionsPi, 800);
  return -(length * -u + kPastBendSectionsPi * u * u);
}

// The union of the sections of a blend flat across the plane and side down
// a wall leaning in by lean (radians from upright), each a quarter ellipse
// with its corner on the rim, closed round behind the wall and above the
// plane by half the larger distance: at each height the points between the
// back's line and the arc (the cut above the plane), their reaches along
// the normal, measured as bands of the outline.
double SectionsUnion(double flat, double side, double lean) {
  const double c = std::sin(lean), s = std::cos(lean), reach = 0.5 * std::max(flat, side);
  // The back runs from behind the wall's contact up to above the plane.
  const auto back = [&](double z) { return c * side - reach - c * side * (z + s * side) / (reach + s * side); };
  const double above = kerntest::Simpson([&](double z) { return Within(flat) - Within(back(z)); }, 0, reach, 200);
  const auto below = [&](double phi) {
    const double u = flat * (1 - std::sin(phi)) + side * c * (1 - std::cos(phi)), z = -side * s * (1 - std::cos(phi));
    return (Within(u) - Within(back(z))) * side * s * std::sin(phi);
  };
  // Split where the arc passes the tightest bend.
  const double bend = kB * kB / kPastBendSectionsA;
  double split = 0;
  for (double lo = 0, hi = kPastBendSectionsPi / 2, k = 0; k < 60; ++k) {
    split = (lo + hi) / 2;
    (flat * (1 - std::sin(split)) + side * c * (1 - std::cos(split)) > bend ? lo : hi) = split;
  }
  return above + kerntest::Simpson(below, 0, split, 400) + kerntest::Simpson(below, split, kPastBendSectionsPi / 2, 400);
}

// The wall's contact leaning in by the lean at the parameter.
kern::detail::SideContact Leaning(double side, std::function<double(double)> lean) {
  return [side, lean](double t, gp_Pnt& contact, gp_Dir& normal) {
    const gp_Pnt p(kPastBendSectionsA * std::cos(t), kB * std::sin(t), 0);
    const gp_Vec in = gp_Vec(-kB * std::cos(t), -kPastBendSectionsA * std::sin(t), 0).Normalized(), up(0, 0, 1);
    const double angle = lean(t);
    contact = p.Translated((in * std::sin(angle) - up * std::cos(angle)) * side);
    normal = gp_Dir(-in * std::cos(angle) - up * std::sin(angle));
    return true;
  };
}

TEST(PastBendSections, ALeaningSideTakesTheUnionOfItsSections) {
  ASSERT_TRUE(kern::Start().ok());
  struct Row {
    const char* name;
    double flat, side, lean;
  } const rows[] = {{"1.5 across, 1 down leaning 0.2", 1.5, 1, 0.2}, {"2 across, 2 down leaning 0.3", 2, 2, 0.3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const double expected = SectionsUnion(row.flat, row.side, row.lean);
    // Running straight away from the edge, at one angle all round.
    const kern::detail::BendBlend straight{Rim(), gp_Dir(0, 0, 1), 1, 0, std::sin(row.lean), -std::cos(row.lean),
                                           row.flat, row.side, true};
    TopoDS_Shape swept;
    const kern::Outcome made = kern::detail::BlendPastBend(straight, swept);
    ASSERT_TRUE(made.ok()) << made.text;
    EXPECT_NEAR(PastBendSectionsVolumeOf(swept), expected, 1e-6 * expected);
    // Measured at each place.
    const kern::detail::SideBlend measured{Rim(), gp_Dir(0, 0, 1), 1, row.flat, false,
                                           Leaning(row.side, [&](double) { return row.lean; })};
    TopoDS_Shape fromPlaces;
    const kern::Outcome built = kern::detail::SidePastBend(measured, fromPlaces);
    ASSERT_TRUE(built.ok()) << built.text;
    EXPECT_NEAR(PastBendSectionsVolumeOf(fromPlaces), expected, 1e-6 * expected);
  }
}

// A wall whose contact leans in past the centre of the tightest bend (2
// down at 0.9 reaches 1.57 in, past 1.25) would fold the sections; one
// that leans more on one side of the major axis than on the other leaves a
// section and its partner across a crease ending on the cut at different
// depths, and their stretches would not meet there.
TEST(PastBendSections, SidesLeaningPastABendOrOtherwiseAcrossACreaseAreRefused) {
  ASSERT_TRUE(kern::Start().ok());
  const kern::detail::BendBlend past{Rim(), gp_Dir(0, 0, 1), 1, 0, std::sin(0.9), -std::cos(0.9), 1.5, 2, true};
  TopoDS_Shape folded;
  const kern::Outcome folds = kern::detail::BlendPastBend(past, folded);
  EXPECT_EQ(folds.error, kern::err::NotDone);
  EXPECT_EQ(folds.text, "The blend's faces cross themselves: the distances are too large for the bends of the edge.");
  const kern::detail::SideBlend uneven{Rim(), gp_Dir(0, 0, 1), 1, 1.5, false,
                                       Leaning(1, [](double t) { return 0.2 + 0.1 * std::sin(t); })};
  TopoDS_Shape swept;
  const kern::Outcome refused = kern::detail::SidePastBend(uneven, swept);
  EXPECT_EQ(refused.error, kern::err::NotDone);
  EXPECT_EQ(refused.text,
            "The blend's sections past a bend of its edge do not meet where they crease: the face beside the edge leaves "
            "it differently on either side of the crease.");
}

}  // namespace
