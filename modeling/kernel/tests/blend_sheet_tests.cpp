// The rounded strip between two faces of separate sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "kernel/Attributes.h"
#include "kernel/BlendSheet.h"
#include "kernel/Check.h"
#include "kernel/FinBlend.h"
#include "kernel/FaceQueries.h"
#include "kernel/FacetBodies.h"
#include "kernel/Measure.h"
#include "kernel/MassProps.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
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
    if (!outcome.ok()) {
      ++refused;
      EXPECT_FALSE(outcome.text.empty());
      EXPECT_EQ(out, nullptr);
      continue;
    }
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
}

}  // namespace
