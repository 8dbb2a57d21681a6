// The rounded strip between two faces of separate sheets.
#include <gtest/gtest.h>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <functional>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "kernel/Attributes.h"
#include "kernel/BlendSheet.h"
#include "kernel/Check.h"
#include "kernel/EdgeMakers.h"
#include "kernel/FinBlend.h"
#include "kernel/FaceQueries.h"
#include "kernel/FacetBodies.h"
#include "kernel/Measure.h"
#include "kernel/MassProps.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel/WireRevolve.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/SewnFin.h"
#include "kernel_fixture.h"

namespace {

constexpr double kPiSheet = 3.14159265358979323846;

// The face of a block whose box is flat on the given axis at the value.
kern::Ref FlatFace(kern::Body& body, int axis, double at) {
  for (const kern::Ref& face : kern::Faces(body)) {
    kern::BodyPtr piece;
    kern::Box box;
    if (!kern::PieceBody(face, piece).ok() || !kern::BodyBox(*piece, true, box).ok()) continue;
    const double low[3] = {box.low.x, box.low.y, box.low.z}, high[3] = {box.high.x, box.high.y, box.high.z};
    if (std::fabs(low[axis] - at) < 1e-9 && std::fabs(high[axis] - at) < 1e-9) return face;
  }
  return {};
}

TEST(KernelBlendSheet, RoundsTheCornerBetweenTwoPlanes) {
  // A floor (z = 0, x 0..10) and a wall (x = 0, z 0..10), both 10 deep in y.
  kern::BodyPtr floorBlock, wallBlock;
  ASSERT_TRUE(kern::Block({0, 0, -1}, {10, 10, 0}, floorBlock).ok());
  ASSERT_TRUE(kern::Block({-1, 0, 0}, {0, 10, 10}, wallBlock).ok());
  const kern::Ref floor = FlatFace(*floorBlock, 2, 0), wall = FlatFace(*wallBlock, 0, 0);
  ASSERT_FALSE(floor.IsNull());
  ASSERT_FALSE(wall.IsNull());
  struct Case {
    const char* name;
    double radius;
    kern::Pt help;
    bool ok;
  };
  const double r = 2;
  for (const Case& c : {Case{"in the corner", r, {1, 5, 1}, true}, Case{"too big for the faces", 20, {1, 5, 1}, false},
                        Case{"behind both faces", r, {-1, 5, -1}, false}}) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr sheet;
    const kern::Outcome outcome = kern::BlendSheet(floor, wall, c.radius, &c.help, sheet);
    EXPECT_EQ(outcome.ok(), c.ok);
    if (!c.ok) continue;
    ASSERT_TRUE(sheet);
    ASSERT_EQ(kern::Faces(*sheet).size(), 1u);
    double area = 0;
    ASSERT_TRUE(kern::Area(kern::Faces(*sheet)[0], 1e-6, area).ok());
    EXPECT_NEAR(area, M_PI / 2 * r * 10, 1e-3);  // a quarter cylinder 10 long
    kern::Box box;
    ASSERT_TRUE(kern::BodyBox(*sheet, true, box).ok());
    EXPECT_NEAR(box.low.x, 0, 1e-4);
    EXPECT_NEAR(box.high.x, r, 1e-4);
    EXPECT_NEAR(box.low.y, 0, 1e-4);
    EXPECT_NEAR(box.high.y, 10, 1e-4);
  }
  kern::BodyPtr none;
  EXPECT_EQ(kern::BlendSheet(floor, wall, 0, nullptr, none).error, kern::err::BadArgument);
}

TEST(KernelBlendSheet, CutsBothFacesBackToTheRound) {
  kern::BodyPtr floorBlock, wallBlock, body;
  ASSERT_TRUE(kern::Block({0, 0, -1}, {10, 10, 0}, floorBlock).ok());
  ASSERT_TRUE(kern::Block({-1, 0, 0}, {0, 10, 10}, wallBlock).ok());
  const kern::Pt help{1, 5, 1};
  const double r = 2;
  ASSERT_TRUE(kern::BlendWithFaces(FlatFace(*floorBlock, 2, 0), FlatFace(*wallBlock, 0, 0), r, &help, body).ok());
  EXPECT_EQ(kern::Faces(*body).size(), 3u);
  EXPECT_EQ(kern::Shells(*body).size(), 1u) << "sewn into one sheet";
  double area = 0;
  ASSERT_TRUE(kern::Area(*body, 1e-6, area).ok());
  EXPECT_NEAR(area, 2 * (10 - r) * 10 + M_PI / 2 * r * 10, 1e-3);
  EXPECT_EQ(kern::Faces(*floorBlock).size(), 6u);
}

// A floor of two squares side by side (x 0..10 and 10..20 at z = 0) and a
// wall (x = 0): the blend of the wall and the floor's first square cuts both
// back, and the floor's other square and the wall come along into one
// sheet, every face keeping its id.
TEST(KernelBlendSheet, SewsTheWholeSheetsToTheRound) {
  kern::BodyPtr near, far, wall, floor;
  ASSERT_TRUE(kern::PolygonSheet({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, near).ok());
  ASSERT_TRUE(kern::PolygonSheet({{10, 0, 0}, {20, 0, 0}, {20, 10, 0}, {10, 10, 0}}, far).ok());
  ASSERT_TRUE(kern::PolygonSheet({{0, 0, 0}, {0, 10, 0}, {0, 10, 10}, {0, 0, 10}}, wall).ok());
  ASSERT_TRUE(kern::SewSheets({near.get(), far.get()}, 1e-6, floor).ok());
  ASSERT_EQ(kern::Faces(*floor).size(), 2u);
  ASSERT_TRUE(kern::SetId(kern::Faces(*floor)[0], 1).ok());
  ASSERT_TRUE(kern::SetId(kern::Faces(*floor)[1], 2).ok());
  ASSERT_TRUE(kern::SetId(kern::Faces(*wall)[0], 3).ok());
  kern::Ref first;
  for (const kern::Ref& f : kern::Faces(*floor)) {
    kern::Box box;
    ASSERT_TRUE(kern::ItemBox(f, true, box).ok());
    if (box.high.x < 10 + 1e-9) first = f;
  }
  const kern::Pt help{1, 5, 1};
  const double r = 2;
  kern::BodyPtr body;
  const kern::Outcome made = kern::BlendWithBodies(first, kern::Faces(*wall)[0], r, &help, body);
  ASSERT_TRUE(made.ok()) << made.text;
  EXPECT_EQ(kern::Shells(*body).size(), 1u) << "sewn into one sheet";
  std::vector<int> ids;
  for (const kern::Ref& f : kern::Faces(*body)) ids.push_back(kern::GetId(f));
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{-1, 1, 2, 3})) << "the strip new, the rest their own";
  double area = 0;
  ASSERT_TRUE(kern::Area(*body, 1e-6, area).ok());
  EXPECT_NEAR(area, 2 * (10 - r) * 10 + 100 + kPiSheet / 2 * r * 10, 1e-3);
  kern::Pt on;
  double d = 1;
  ASSERT_TRUE(kern::PointDistance(*body, {r - r * std::cos(0.7), 5, r - r * std::sin(0.7)}, on, d).ok());
  EXPECT_LT(d, 1e-6) << "on the round's exact cylinder";
  EXPECT_EQ(kern::Faces(*floor).size(), 2u) << "the sheets are unchanged";
  const kern::BodyPtr reloaded = kerntest::Reloaded(*body);
  ASSERT_TRUE(reloaded);
  double again = 0;
  ASSERT_TRUE(kern::Area(*reloaded, 1e-6, again).ok());
  EXPECT_NEAR(again, area, 1e-9);
}

// A body and one of its faces.
struct Held {
  kern::BodyPtr body;
  kern::Ref face;
};

// The sheet a line from a to b sweeps turning about the z axis by the angle.
Held TurnedSheet(const kern::Pt& a, const kern::Pt& b, double angle) {
  Held h;
  kern::BodyPtr line;
  EXPECT_TRUE(kern::LineEdge(a, b, line).ok());
  EXPECT_TRUE(kern::RevolveWireSheet(*line, {0, 0, 0}, {0, 0, 1}, angle, h.body).ok());
  h.face = kern::Faces(*h.body).front();
  return h;
}

// The volume a corner of radius r between two lines at right angles adds
// turned by the angle about an axis at the distance `from` from the corner
// (the round towards the axis when `inward`): a square less a quarter disc,
// by the centroids of both.
double TurnedCorner(double from, double r, double angle, bool inward) {
  const double s = inward ? -1 : 1;
  return angle * (r * r * (from + s * r / 2) - kPiSheet * r * r / 4 * (from + s * (r - 4 * r / (3 * kPiSheet))));
}


// The volume a flat fin through the axis standing on a cylinder of radius R
// along x, 10 long, gains by a round of radius r: the section is the
// triangle from the axis to the ball's centre and the foot of that on the
// fin, less the ball's sector and the cylinder's.
double AlongTop(double R, double r) {
  const double h = std::sqrt((R + r) * (R + r) - r * r), beta = std::acos(r / (R + r)), alpha = std::atan2(r, h);
  return 10 * (kPiSheet * R * R + h * r / 2 - r * r * beta / 2 - R * R * alpha / 2);
}

// The area of a section and its moment about the line x = 0, for the
// volume it sweeps along 10 or turns about that line.
struct Moments {
  double area = 0, x = 0;
};

// A side of a section: a circle, or a line through (x, y) along (dx, dy).
struct Side {
  bool line;
  double x, y, radius, dx, dy;
};
Side BlendSheetRound(double x, double y, double radius) { return {false, x, y, radius, 0, 0}; }
Side BlendSheetStraight(double x, double y, double dx, double dy) {
  const double l = std::hypot(dx, dy);
  return {true, x, y, 0, dx / l, dy / l};
}

// The section of a round of radius r centred at (cx, cy) in the corner
// outside two sides meeting at the foot (fx, fy): the triangle from the
// foot to the ball's contacts less the circular segments the chords cut
// off the ball and the round sides, by the segments' centroids.
Moments CornerSection(const Side& a, const Side& b, double fx, double fy, double r, double cx, double cy) {
  const auto contact = [&](const Side& c) {
    if (c.line) {
      const double t = (cx - c.x) * c.dx + (cy - c.y) * c.dy;
      return std::pair(c.x + t * c.dx, c.y + t * c.dy);
    }
    const double d = std::hypot(cx - c.x, cy - c.y);
    return std::pair(c.x + (cx - c.x) * c.radius / d, c.y + (cy - c.y) * c.radius / d);
  };
  const auto [ax, ay] = contact(a);
  const auto [bx, by] = contact(b);
  Moments m;
  m.area = std::fabs((ax - fx) * (by - fy) - (bx - fx) * (ay - fy)) / 2;
  m.x = m.area * (fx + ax + bx) / 3;
  const auto segment = [&](double ox, double oy, double radius, double px, double py, double qx, double qy) {
    const double half = std::asin(std::hypot(px - qx, py - qy) / (2 * radius)), theta = 2 * half;
    const double area = radius * radius * (theta - std::sin(theta)) / 2;
    const double reach = 4 * radius * std::pow(std::sin(half), 3) / (3 * (theta - std::sin(theta)));
    const double mx = (px + qx) / 2 - ox, my = (py + qy) / 2 - oy, ml = std::hypot(mx, my);
    m.area -= area;
    m.x -= area * (ox + reach * mx / ml);
  };
  if (!a.line) segment(a.x, a.y, a.radius, fx, fy, ax, ay);
  if (!b.line) segment(b.x, b.y, b.radius, fx, fy, bx, by);
  segment(cx, cy, r, ax, ay, bx, by);
  return m;
}

// A refusal says why and makes nothing; it is counted.
bool Refused(const kern::Outcome& outcome, const kern::BodyPtr& out, int& refused) {
  if (outcome.ok()) return false;
  ++refused;
  EXPECT_FALSE(outcome.text.empty());
  EXPECT_EQ(out, nullptr);
  return true;
}

// Sheets standing on the top of a block 10 cubed along x = foot, leaning at
// random, picked with the top on a random side and rounded with a random
// radius: each either grows the block by the fill, the round's section
// r^2 (cot(a/2) - (pi - a)/2) between faces at the angle a along the 10 of
// the foot, with a sound body, or says why and changes nothing.
TEST(KernelFinBlend, RandomFinsFillTheirCornerOrSayWhy) {
  std::mt19937 random(20261231u);
  const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  int made = 0, refused = 0;
  for (int round = 0; round < 24; ++round) {
    const double foot = uniform(1, 9), lean = uniform(0.3, kPiSheet - 0.3), radius = uniform(0.05, 6);
    const double up = uniform(1, 12), below = round % 3 == 0 ? uniform(0.5, 3) : 0;
    SCOPED_TRACE(testing::Message() << "round " << round << " foot " << foot << " lean " << lean
                                    << " radius " << radius);
    const double dx = std::cos(lean), dz = std::sin(lean);
    kern::BodyPtr block, sheet;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 10, 10}, block).ok());
    const kern::Pt low{foot - below * dx, 0, 10 - below * dz}, high{foot + up * dx, 0, 10 + up * dz};
    ASSERT_TRUE(kern::PolygonSheet({low, {low.x, 10, low.z}, {high.x, 10, high.z}, high}, sheet).ok());
    const kern::Ref top = FlatFace(*block, 2, 10), wall = kern::Faces(*sheet).front();
    // The help point in the corner between the top and the sheet on the side
    // s along x, where they meet at the angle.
    const double s = round % 2 == 0 ? 1 : -1, angle = std::acos(s * dx);
    const double bx = s + dx, bz = dz, bl = std::hypot(bx, bz);
    const kern::Pt help{foot + 0.1 * bx / bl, 5, 10 + 0.1 * bz / bl};
    double before = 0;
    ASSERT_TRUE(kern::Volume(*block, 1e-9, before).ok());
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::BlendSolidWithSheet(top, wall, radius, &help, out);
    double still = 0;
    ASSERT_TRUE(kern::Volume(*block, 1e-9, still).ok());
    EXPECT_EQ(still, before) << "the block stays as it was";
    if (Refused(outcome, out, refused)) continue;
    ++made;
    ASSERT_NE(out, nullptr);
    double volume = 0;
    ASSERT_TRUE(kern::Volume(*out, 1e-10, volume).ok());
    const double section = radius * radius * (1 / std::tan(angle / 2) - (kPiSheet - angle) / 2);
    EXPECT_NEAR(volume, 1000 + 10 * section, 1e-6);
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*out, problems).ok());
    EXPECT_TRUE(problems.empty()) << problems.front().text;
  }
  EXPECT_GT(made, 0);
  EXPECT_GT(refused, 0) << "the table reaches refusals too";
  // Curved fins at random: a pipe turned part or all the way round on the
  // top of a block, rounded inside or out; a wedge of a flat fin round a
  // shaft, rounded above or below; a flat fin along a cylinder's top; a
  // flat fin through a ball off its middle.
  int curvedMade = 0, curvedRefused = 0;
  for (int round = 0; round < 16; ++round) {
    const int kind = round % 4;
    const double r = uniform(0.2, 4);
    Held solid, sheet;
    kern::Pt help;
    double volume = 0;
    if (kind == 0) {
      const double w = uniform(2, 6), turn = round % 4 == 0 ? 2 * kPiSheet : uniform(0.5, 6), up = uniform(6, 12);
      const bool inward = uniform(0, 1) < 0.5;
      EXPECT_TRUE(kern::Block({-10, -10, 0}, {10, 10, 10}, solid.body).ok());
      solid.face = FlatFace(*solid.body, 2, 10);
      sheet = TurnedSheet({w, 0, 5}, {w, 0, 5 + up}, turn);
      const double at = inward ? w - 0.1 : w + 0.1;
      help = {at * std::cos(turn / 2), at * std::sin(turn / 2), 10.1};
      volume = 4000 + TurnedCorner(w, r, turn, inward);
    } else if (kind == 1) {
      const double R = uniform(2, 5), height = uniform(2, 8), turn = uniform(0.5, 2.5);
      const double reach = (R + r + 1) / std::cos(turn / 2), side = uniform(0, 1) < 0.5 ? 1 : -1;
      EXPECT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 10}, R, 1, R, nullptr, solid.body).ok());
      solid.face = kerntest::FaceNear(*solid.body, {-R, 0, 5});
      EXPECT_TRUE(kern::PolygonSheet({{0, 0, height}, {reach * std::cos(turn / 2), -reach * std::sin(turn / 2), height},
                                      {reach * std::cos(turn / 2), reach * std::sin(turn / 2), height}},
                                     sheet.body).ok());
      sheet.face = kern::Faces(*sheet.body).front();
      help = {R + 0.1, 0, height + side * 0.1};
      volume = kPiSheet * R * R * 10 + TurnedCorner(R, r, turn, false);
    } else if (kind == 3) {
      const double R = uniform(2, 5), h = uniform(-0.5, 0.5) * R, foot = std::sqrt(R * R - h * h);
      EXPECT_TRUE(kern::Sphere({0, 0, 0}, R, solid.body).ok());
      solid.face = kern::Faces(*solid.body).front();
      // Wide enough for the round's contact all the way round.
      const double w = R + 2 * r + 1;
      EXPECT_TRUE(kern::PolygonSheet({{-w, -w, h}, {w, -w, h}, {w, w, h}, {-w, w, h}}, sheet.body).ok());
      sheet.face = kern::Faces(*sheet.body).front();
      help = {foot + 0.1 * foot / R, 0, h + 0.1 + 0.1 * h / R};
      const double centre = std::sqrt((R + r) * (R + r) - (h + r) * (h + r));
      volume = 4 * kPiSheet * R * R * R / 3 +
               2 * kPiSheet * CornerSection(BlendSheetRound(0, 0, R), BlendSheetStraight(0, h, 1, 0), foot, h, r, centre, h + r).x;
    } else {
      const double R = uniform(2, 6), up = uniform(1, 8), side = uniform(0, 1) < 0.5 ? 1 : -1;
      EXPECT_TRUE(kern::CylinderCone({0, 0, 0}, {10, 0, 0}, R, 1, R, nullptr, solid.body).ok());
      solid.face = kerntest::FaceNear(*solid.body, {5, 0, R});
      EXPECT_TRUE(kern::PolygonSheet({{0, 0, R - 1}, {10, 0, R - 1}, {10, 0, R + up}, {0, 0, R + up}}, sheet.body).ok());
      sheet.face = kern::Faces(*sheet.body).front();
      help = {5, side * 0.3, std::sqrt(R * R + 0.2)};
      volume = AlongTop(R, r);
    }
    SCOPED_TRACE(testing::Message() << "curved round " << round << " kind " << kind << " radius " << r);
    double before = 0;
    ASSERT_TRUE(kern::Volume(*solid.body, 1e-10, before).ok());
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::BlendSolidWithSheet(solid.face, sheet.face, r, &help, out);
    double still = 0;
    ASSERT_TRUE(kern::Volume(*solid.body, 1e-10, still).ok());
    EXPECT_EQ(still, before) << "the solid stays as it was";
    if (Refused(outcome, out, curvedRefused)) continue;
    ++curvedMade;
    ASSERT_NE(out, nullptr);
    double got = 0;
    ASSERT_TRUE(kern::Volume(*out, 1e-10, got).ok());
    EXPECT_NEAR(got, volume, 1e-7 * volume);
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*out, problems).ok());
    EXPECT_TRUE(problems.empty()) << problems.front().text;
  }
  EXPECT_GT(curvedMade, 0);
  EXPECT_GT(curvedRefused, 0) << "the curved rounds reach refusals too";
}


double ShapeVolume(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props, 1e-10);
  return props.Mass();
}

// Flat fins leaning across a shaft's axis at random, rounded on a random
// side with a random radius: each either joins the shaft, checked, with the
// volume of the same round through half again as many arcs, or says why and
// changes nothing.
TEST(KernelFinBlend, RandomLeaningFinsJoinTheShaftOrSayWhy) {
  std::mt19937 random(20270101u);
  const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  int made = 0, refused = 0;
  for (int round = 0; round < 8; ++round) {
    const double lean = uniform(0.3, 1.2), foot = uniform(3, 7), half = uniform(1, 4), r = uniform(0.2, 1.5);
    const double side = round % 2 == 0 ? 1 : -1;
    SCOPED_TRACE(testing::Message() << "round " << round << " lean " << lean << " half " << half << " radius " << r);
    kern::BodyPtr shaft, sheet;
    ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {10, 0, 0}, 5, 1, 5, nullptr, shaft).ok());
    // The plane through (foot, 0, 5) leaning by the angle from upright
    // towards +x, from below the top to well above it.
    const double dx = std::sin(lean), dz = std::cos(lean);
    const kern::Pt low{foot - 2 * dx, 0, 5 - 2 * dz}, high{foot + 6 * dx, 0, 5 + 6 * dz};
    ASSERT_TRUE(kern::PolygonSheet({{low.x, -half, low.z}, {high.x, -half, high.z}, {high.x, half, high.z},
                                    {low.x, half, low.z}},
                                   sheet)
                    .ok());
    const kern::Ref face = kerntest::FaceNear(*shaft, {5, 0, 5}), wall = kern::Faces(*sheet).front();
    const kern::Pt help{foot + side * 0.3, 0, 5.05};
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::BlendSolidWithSheet(face, wall, r, &help, out);
    double still = 0;
    ASSERT_TRUE(kern::Volume(*shaft, 1e-10, still).ok());
    EXPECT_NEAR(still, 250 * kPiSheet, 1e-9) << "the shaft stays as it was";
    if (Refused(outcome, out, refused)) continue;
    ++made;
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*out, problems).ok());
    EXPECT_TRUE(problems.empty()) << problems.front().text;
    TopoDS_Shape fine, fin;
    ASSERT_TRUE(kern::detail::SewnFin(kern::detail::Data(*shaft).shape, TopoDS::Face(kern::detail::Resolve(face)),
                                      TopoDS::Face(kern::detail::Resolve(wall)), r, &help, fine, fin, 97)
                    .ok());
    double volume = 0;
    ASSERT_TRUE(kern::Volume(*out, 1e-10, volume).ok());
    EXPECT_GT(volume, 250 * kPiSheet);
    EXPECT_NEAR(volume, ShapeVolume(fine), 1e-7 * volume);
  }
  EXPECT_GT(made, 0);
}

// Fins where the solid's face or the sheet is curved but both keep one
// cross-section along a line or round an axis: the fill is exact, a prism
// or a ring of the section, and adds its closed-form volume.
TEST(KernelFinBlend, CurvedFacesAlongALineOrRoundAnAxisAreFilled) {
  struct Case {
    const char* name;
    std::function<Held()> solid, sheet;
    double radius;
    kern::Pt help;
    double volume;
  };
  const auto shaft = [](kern::Pt to, kern::Pt near) {
    return [=] {
      Held h;
      EXPECT_TRUE(kern::CylinderCone({0, 0, 0}, to, 5, 1, 5, nullptr, h.body).ok());
      h.face = kerntest::FaceNear(*h.body, near);
      return h;
    };
  };
  const auto block = [] {
    Held h;
    EXPECT_TRUE(kern::Block({-10, -10, 0}, {10, 10, 10}, h.body).ok());
    h.face = FlatFace(*h.body, 2, 10);
    return h;
  };
  const auto flat = [](std::vector<kern::Pt> corners) {
    return [=] {
      Held h;
      EXPECT_TRUE(kern::PolygonSheet(corners, h.body).ok());
      h.face = kern::Faces(*h.body).front();
      return h;
    };
  };
  const Case cases[] = {
      {"flat fin along a cylinder's side", shaft({10, 0, 0}, {5, 0, 5}),
       flat({{0, 0, 3}, {10, 0, 3}, {10, 0, 15}, {0, 0, 15}}), 2, {5, 0.3, 5.1}, AlongTop(5, 2)},
      {"half pipe on a flat top, round outside", block, [] { return TurnedSheet({4, 0, 5}, {4, 0, 20}, kPiSheet); },
       1.5, {0, 4.1, 10.1}, 4000 + TurnedCorner(4, 1.5, kPiSheet, false)},
      {"half pipe on a flat top, round inside", block, [] { return TurnedSheet({4, 0, 5}, {4, 0, 20}, kPiSheet); },
       1.5, {0, 3.9, 10.1}, 4000 + TurnedCorner(4, 1.5, kPiSheet, true)},
      {"flat fin round half a shaft", shaft({0, 0, 10}, {0, -5, 3}),
       flat({{0, -12, 5}, {12, -12, 5}, {12, 12, 5}, {0, 12, 5}}), 1, {5.1, 0, 5.1},
       250 * kPiSheet + TurnedCorner(5, 1, kPiSheet, false)},
      {"curved fin along a cylinder's side", shaft({10, 0, 0}, {5, 0, 5}),
       [] {
         Held h;
         kern::BodyPtr line;
         EXPECT_TRUE(kern::LineEdge({0, 3, 0}, {10, 3, 0}, line).ok());
         EXPECT_TRUE(kern::RevolveWireSheet(*line, {0, 8, 0}, {-1, 0, 0}, kPiSheet / 2, h.body).ok());
         h.face = kern::Faces(*h.body).front();
         return h;
       },
       1.5, {5, 4, 3.1},
       250 * kPiSheet + 10 * CornerSection(BlendSheetRound(0, 0, 5), BlendSheetRound(8, 0, 5), 4, 3, 1.5, 4, std::sqrt(6.5 * 6.5 - 16)).area},
      {"flat fin round a ball's middle", [] {
         Held h;
         EXPECT_TRUE(kern::Sphere({0, 0, 0}, 5, h.body).ok());
         h.face = kern::Faces(*h.body).front();
         return h;
       },
       flat({{-12, -12, 0}, {12, -12, 0}, {12, 12, 0}, {-12, 12, 0}}), 1.5, {5.05, 0, 0.1},
       4 * kPiSheet * 125 / 3 +
           2 * kPiSheet * CornerSection(BlendSheetRound(0, 0, 5), BlendSheetStraight(0, 0, 1, 0), 5, 0, 1.5, std::sqrt(25.0 + 15), 1.5).x},
      {"half a cone standing on a flat top", block,
       [] {
         const double lean = std::tan(kPiSheet / 9);
         return TurnedSheet({4 - 5 * lean, 0, 5}, {4 + 10 * lean, 0, 20}, kPiSheet);
       },
       1.5, {0, 4.3, 10.1},
       4000 + kPiSheet * CornerSection(BlendSheetStraight(0, 10, 1, 0), BlendSheetStraight(4, 10, std::sin(kPiSheet / 9), std::cos(kPiSheet / 9)),
                                       4, 10, 1.5, 4 + 1.5 * (1 + std::sin(kPiSheet / 9)) / std::cos(kPiSheet / 9),
                                       11.5).x},
      {"whole pipe on a flat top", block, [] { return TurnedSheet({4, 0, 5}, {4, 0, 20}, 2 * kPiSheet); }, 1.5,
       {0, 4.1, 10.1}, 4000 + TurnedCorner(4, 1.5, 2 * kPiSheet, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Held solid = c.solid(), sheet = c.sheet();
    ASSERT_FALSE(solid.face.IsNull());
    double before = 0;
    ASSERT_TRUE(kern::Volume(*solid.body, 1e-10, before).ok());
    kern::BodyPtr out;
    const kern::Outcome outcome = kern::BlendSolidWithSheet(solid.face, sheet.face, c.radius, &c.help, out);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    ASSERT_NE(out, nullptr);
    std::vector<kern::Problem> problems;
    ASSERT_TRUE(kern::Check(*out, problems).ok());
    EXPECT_TRUE(problems.empty()) << problems.front().text;
    double volume = 0;
    ASSERT_TRUE(kern::Volume(*out, 1e-10, volume).ok());
    EXPECT_NEAR(volume, c.volume, 1e-7 * c.volume);
    double still = 0;
    ASSERT_TRUE(kern::Volume(*solid.body, 1e-10, still).ok());
    EXPECT_EQ(still, before) << "the solid stays as it was";
  }
}

// Where the faces keep no one cross-section the round is fitted through
// the ball's arcs and sewn to both faces cut back to it. The same sewing
// on faces that keep one gives their closed forms; a fin leaning across a
// cylinder's axis (the plane z = x + 1 on a shaft of radius 5 along x)
// gives the volume of the same construction through four times as many
// arcs, and a checked body (all within 1e-7 of the body's volume).
TEST(KernelFinBlend, FacesKeepingNoOneSectionAreSewnToTheRound) {
  struct Case {
    const char* name;
    kern::Pt to, near;  // the shaft's end and a point near its face
    std::vector<kern::Pt> sheet;
    double radius;
    kern::Pt help;
    double volume;
  };
  const Case cases[] = {
      {"flat fin along a cylinder's side", {10, 0, 0}, {5, 0, 5}, {{0, 0, 3}, {10, 0, 3}, {10, 0, 15}, {0, 0, 15}}, 2,
       {5, 0.3, 5.1}, AlongTop(5, 2)},
      {"flat fin round half a shaft", {0, 0, 10}, {0, -5, 3}, {{0, -12, 5}, {-12, -12, 5}, {-12, 12, 5}, {0, 12, 5}}, 1,
       {-5.1, 0, 5.1}, 250 * kPiSheet + TurnedCorner(5, 1, kPiSheet, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr shaft, sheet;
    ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, c.to, 5, 1, 5, nullptr, shaft).ok());
    ASSERT_TRUE(kern::PolygonSheet(c.sheet, sheet).ok());
    const kern::Ref face = kerntest::FaceNear(*shaft, c.near);
    TopoDS_Shape grown, fin;
    ASSERT_TRUE(kern::detail::SewnFin(kern::detail::Data(*shaft).shape, TopoDS::Face(kern::detail::Resolve(face)),
                                      TopoDS::Face(kern::detail::Resolve(kern::Faces(*sheet).front())), c.radius, &c.help,
                                      grown, fin)
                    .ok());
    EXPECT_NEAR(ShapeVolume(grown), c.volume, 1e-7 * c.volume);
    EXPECT_TRUE(BRepCheck_Analyzer(grown).IsValid());
  }
  kern::BodyPtr shaft, sheet;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {10, 0, 0}, 5, 1, 5, nullptr, shaft).ok());
  ASSERT_TRUE(kern::PolygonSheet({{2, -3, 3}, {8, -3, 9}, {8, 3, 9}, {2, 3, 3}}, sheet).ok());
  kerntest::NumberItems(*shaft, 100, 200);
  const kern::Ref face = kerntest::FaceNear(*shaft, {5, 0, 5}), wall = kern::Faces(*sheet).front();
  const kern::Pt help{6.5, 0.1, 5};
  kern::BodyPtr out;
  const kern::Outcome outcome = kern::BlendSolidWithSheet(face, wall, 1, &help, out);
  ASSERT_TRUE(outcome.ok()) << outcome.text;
  // The shaft's faces keep their ids, its side in the pieces cut back.
  std::vector<int> ids = kerntest::FaceIds(*out);
  for (const int id : {100, 101, 102}) EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
  std::vector<kern::Problem> problems;
  ASSERT_TRUE(kern::Check(*out, problems).ok());
  EXPECT_TRUE(problems.empty()) << problems.front().text;
  TopoDS_Shape fine, fin;
  ASSERT_TRUE(kern::detail::SewnFin(kern::detail::Data(*shaft).shape,
                                    TopoDS::Face(kern::detail::Resolve(face)), TopoDS::Face(kern::detail::Resolve(wall)), 1,
                                    &help, fine, fin, 257)
                  .ok());
  double volume = 0;
  ASSERT_TRUE(kern::Volume(*out, 1e-10, volume).ok());
  EXPECT_NEAR(volume, ShapeVolume(fine), 1e-7 * volume);
  double still = 0;
  ASSERT_TRUE(kern::Volume(*shaft, 1e-10, still).ok());
  EXPECT_NEAR(still, 250 * kPiSheet, 1e-9);
  // The round runs the whole width of the fin, through the seam of the
  // ball's closed path: the half of the fin on y >= 0, whose end at y = 0
  // is the plane of the middle arc, takes half the fill.
  kern::BodyPtr half, halfOut;
  ASSERT_TRUE(kern::PolygonSheet({{2, 0, 3}, {8, 0, 9}, {8, 3, 9}, {2, 3, 3}}, half).ok());
  const kern::Pt halfHelp{6.5, 1.5, 5};
  ASSERT_TRUE(kern::BlendSolidWithSheet(face, kern::Faces(*half).front(), 1, &halfHelp, halfOut).ok());
  double halfVolume = 0;
  ASSERT_TRUE(kern::Volume(*halfOut, 1e-10, halfVolume).ok());
  EXPECT_NEAR(volume - 250 * kPiSheet, 2 * (halfVolume - 250 * kPiSheet), 1e-6 * volume);
}

}  // namespace
