// Face lofts from a face of two outlines (a washer's top, a cylinder's side)
// to a disc of one: the nearer outline joined to the disc's, the other closed
// into a point halfway from its centre to the disc's; everything round the z
// axis, so each solid is its profile turned, worked out here apart from the
// kernel.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "kernel/Booleans.h"
#include "kernel/FaceQueries.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/Skins.h"
#include "kernel/Topology.h"
#include "sound_solid.h"

namespace {

constexpr double kRingToFacePi = std::numbers::pi;

using ProfileSpan = std::array<std::array<double, 2>, 4>;

ProfileSpan RingToFaceLine(std::array<double, 2> p, std::array<double, 2> q) {
  return {{p, {p[0] + (q[0] - p[0]) / 3, p[1] + (q[1] - p[1]) / 3}, {p[0] + 2 * (q[0] - p[0]) / 3, p[1] + 2 * (q[1] - p[1]) / 3}, q}};
}

std::array<double, 2> ProfilePoint(const ProfileSpan& s, double t) {
  const double u = 1 - t, b[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
  std::array<double, 2> p{0, 0};
  for (int k = 0; k < 4; ++k) p = {p[0] + b[k] * s[k][0], p[1] + b[k] * s[k][1]};
  return p;
}

bool SegmentsCross(std::array<double, 2> a, std::array<double, 2> b, std::array<double, 2> c, std::array<double, 2> d) {
  const auto side = [](std::array<double, 2> p, std::array<double, 2> q, std::array<double, 2> r) {
    return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]);
  };
  return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// True when two spans of the closed profile cross (neighbours away from
// the point they share), or a span runs across the axis.
bool ProfileCrosses(const std::vector<ProfileSpan>& loop) {
  constexpr int kSteps = 128;
  const std::size_t n = loop.size();
  std::vector<std::vector<std::array<double, 2>>> lines(n);
  for (std::size_t i = 0; i < n; ++i)
    for (int k = 0; k <= kSteps; ++k) {
      lines[i].push_back(ProfilePoint(loop[i], k / double(kSteps)));
      if (lines[i].back()[0] < -1e-9) return true;
    }
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      // Neighbours meet at the end of i and the start of j (or, for the
      // first and last, the start of i and the end of j).
      const bool after = j == i + 1, round = i == 0 && j == n - 1;
      for (int a = 0; a < kSteps; ++a)
        for (int b = 0; b < kSteps; ++b)
          if (!(after && a == kSteps - 1 && b == 0) && !(round && a == 0 && b == kSteps - 1) &&
              SegmentsCross(lines[i][a], lines[i][a + 1], lines[j][b], lines[j][b + 1]))
            return true;
    }
  return false;
}

// A face of two outlines round the axis: outlines at (radius, height),
// and the face's outward normal in the profile's plane (up for a washer's
// top, outward for a cylinder's side).
struct TwoOutlineFace {
  std::array<std::array<double, 2>, 2> outlines;
  std::array<double, 2> normal;
};

// The profile of the loft from the face (magnitude m) to the disc of radius
// r at height h facing down (magnitude n), outline `joined` joined to the
// disc's and the other closed into the point on the axis halfway from its
// height to h. Each side leaves or enters its faces along their normals
// with the magnitude times its chord; the closing side runs free into the
// point as the parabola's end.
std::vector<ProfileSpan> RingToFaceProfile(const TwoOutlineFace& f, double m, double r, double h, double n,
                                           std::size_t joined) {
  const std::array<double, 2> pj = f.outlines[joined], pc = f.outlines[1 - joined], d{r, h}, apex{0, (pc[1] + h) / 2};
  const double cj = std::hypot(pj[0] - r, pj[1] - h), a = std::hypot(pc[0] - apex[0], pc[1] - apex[1]);
  const ProfileSpan side{{pj, {pj[0] + f.normal[0] * m * cj / 3, pj[1] + f.normal[1] * m * cj / 3}, {r, h - n * cj / 3}, d}};
  const std::array<double, 2> d0{f.normal[0] * m * a, f.normal[1] * m * a};
  const std::array<double, 2> d1{2 * (apex[0] - pc[0]) - d0[0], 2 * (apex[1] - pc[1]) - d0[1]};
  const ProfileSpan closing{{apex, {apex[0] - d1[0] / 3, apex[1] - d1[1] / 3}, {pc[0] + d0[0] / 3, pc[1] + d0[1] / 3}, pc}};
  return {side, RingToFaceLine(d, {0, h}), RingToFaceLine({0, h}, apex), closing, RingToFaceLine(pc, pj)};
}

// The volume the closed profile turns: pi x^2 dz summed along its spans, a
// polynomial of degree 8 in each, so five Gauss points take it exactly.
double RingToFaceTurned(const std::vector<ProfileSpan>& loop) {
  const double g = std::sqrt(5 - 2 * std::sqrt(10.0 / 7)) / 3, h = std::sqrt(5 + 2 * std::sqrt(10.0 / 7)) / 3;
  const double at[5] = {-h, -g, 0, g, h};
  const double weight[5] = {(322 - 13 * std::sqrt(70.0)) / 900, (322 + 13 * std::sqrt(70.0)) / 900, 128.0 / 225,
                            (322 + 13 * std::sqrt(70.0)) / 900, (322 - 13 * std::sqrt(70.0)) / 900};
  double volume = 0;
  for (const ProfileSpan& s : loop)
    for (int k = 0; k < 5; ++k) {
      const double t = (at[k] + 1) / 2, u = 1 - t;
      const double x = ProfilePoint(s, t)[0];
      const double dz = 3 * (u * u * (s[1][1] - s[0][1]) + 2 * u * t * (s[2][1] - s[1][1]) + t * t * (s[3][1] - s[2][1]));
      volume += weight[k] / 2 * kRingToFacePi * x * x * dz;
    }
  return std::fabs(volume);
}

// The volume the loft must have: the nearer pairing's profile, else the
// other's where the nearer one's sides would cross; -1 where both cross.
double RingToFaceExpected(const TwoOutlineFace& f, double m, double r, double h, double n) {
  const auto apart = [&](std::size_t i) { return std::hypot(f.outlines[i][0] - r, f.outlines[i][1] - h); };
  const std::size_t nearer = apart(1) < apart(0) ? 1 : 0;
  for (const std::size_t joined : {nearer, 1 - nearer}) {
    const std::vector<ProfileSpan> loop = RingToFaceProfile(f, m, r, h, n, joined);
    if (!ProfileCrosses(loop)) return RingToFaceTurned(loop);
  }
  return -1;
}

class RingToFaceLoftTest : public testing::Test {
 protected:
  // The top face of a washer of radii a < b whose top lies at z = 0.
  kern::Ref WasherTop(double a, double b) {
    kern::BodyPtr outer, inner;
    EXPECT_TRUE(kern::CylinderCone({0, 0, -1}, {0, 0, 0}, b, 1, b, nullptr, outer).ok());
    EXPECT_TRUE(kern::CylinderCone({0, 0, -2}, {0, 0, 1}, a, 1, a, nullptr, inner).ok());
    EXPECT_TRUE(kern::Subtract(*inner, *outer).ok());
    return Face(std::move(outer), [](const kern::Pt& p, const kern::Pt& n) { return n.z > 0.999 && std::fabs(p.z) < 1e-9; });
  }
  // The side of a cylinder of radius r from z0 to z1.
  kern::Ref CylinderSide(double r, double z0, double z1) {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::CylinderCone({0, 0, z0}, {0, 0, z1}, r, 1, r, nullptr, body).ok());
    return Face(std::move(body), [](const kern::Pt&, const kern::Pt& n) { return std::fabs(n.z) < 0.5; });
  }
  // The bottom of a cylinder of radius r standing on z = h.
  kern::Ref DiscAt(double r, double h) {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::CylinderCone({0, 0, h}, {0, 0, h + 1}, r, 1, r, nullptr, body).ok());
    return Face(std::move(body), [h](const kern::Pt& p, const kern::Pt& n) { return n.z < -0.999 && std::fabs(p.z - h) < 1e-9; });
  }
  static double Volume(const kern::Body& body) {
    double v = -1;
    EXPECT_TRUE(kern::Volume(body, 1e-8, v).ok());
    return v;
  }

 private:
  template <class Pick>
  kern::Ref Face(kern::BodyPtr body, Pick pick) {
    kern::Ref found;
    for (const kern::Ref& face : kern::Faces(*body)) {
      kern::Pt p, n;
      EXPECT_TRUE(kern::FacePointAndNormal(face, 0.5, 0.5, p, n).ok());
      if (pick(p, n)) found = face;
    }
    EXPECT_FALSE(found.IsNull());
    kept_.push_back(std::move(body));
    return found;
  }
  std::vector<kern::BodyPtr> kept_;
};

// Ruled: a washer of radii 1 and 2 to a disc of radius 2 three above, its
// outer circle joined to the disc's and its hole closed by a cone up to
// z = 1.5: the cylinder 12 pi less the cone pi 1.5 / 3; the same with the
// disc picked first; a cylinder's side (radius 1, z 0 to 2) to a disc of
// radius 1 at z = 4, its top circle joined and its bottom closed by a cone
// up to z = 2: 4 pi - 2 pi / 3; a washer of radii 1 and 3 to a disc of
// radius 1 at z = 4, whose nearer hole joined would leave the outer
// circle's cone crossing the side, so the outer circle is joined: the cone
// cut at radius 1 (52 pi / 3) less the hole's cone (2 pi / 3).
TEST_F(RingToFaceLoftTest, RuledLoftsCloseTheOtherOutlineInAPoint) {
  const struct {
    const char* name;
    kern::Ref ring, disc;
    bool discFirst;
    double volume;
  } rows[] = {{"washer to a disc", WasherTop(1, 2), DiscAt(2, 3), false, 11.5 * kRingToFacePi},
              {"disc to a washer", WasherTop(1, 2), DiscAt(2, 3), true, 11.5 * kRingToFacePi},
              {"side to a disc", CylinderSide(1, 0, 2), DiscAt(1, 4), false, 4 * kRingToFacePi - 2 * kRingToFacePi / 3},
              {"hole crossing, outer joined", WasherTop(1, 3), DiscAt(1, 4), false, 50 * kRingToFacePi / 3}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr out;
    const kern::Outcome lofted = row.discFirst ? kern::LoftFaces(row.disc, 0, row.ring, 0, out)
                                               : kern::LoftFaces(row.ring, 0, row.disc, 0, out);
    ASSERT_TRUE(lofted.ok()) << lofted.text;
    kerntest::ExpectSoundSolid(*out);
    EXPECT_EQ(kern::Faces(*out).size(), 4u) << "the two faces, the side and the closing cone";
    EXPECT_NEAR(Volume(*out), row.volume, 1e-6 * row.volume);
  }
}

// Twenty washers and cylinder sides lofted to discs above, ruled or with
// magnitudes, either face first: every loft made is one sound solid of its
// profile's volume, and it is refused just where both pairings' sides cross.
TEST_F(RingToFaceLoftTest, RandomLoftsAreSoundOrRefused) {
  std::mt19937 random(20270102u);
  const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  int made = 0;
  for (int round = 0; round < 20; ++round) {
    const bool washer = round % 2 == 0, discFirst = round % 4 >= 2, tangent = round % 3 != 0;
    TwoOutlineFace shape{};
    kern::Ref ring;
    double top = 0;
    if (washer) {
      const double a = uniform(0.3, 1.5), b = a + uniform(0.3, 1.5);
      shape = {{{{a, 0}, {b, 0}}}, {0, 1}};
      ring = WasherTop(a, b);
    } else {
      const double r = uniform(0.5, 2), length = uniform(0.5, 2);
      shape = {{{{r, 0}, {r, length}}}, {1, 0}};
      ring = CylinderSide(r, 0, length);
      top = length;
    }
    const double r = uniform(0.4, 3), h = top + uniform(1, 4);
    const double m = tangent ? uniform(0.1, 0.6) : 0, n = tangent ? uniform(0.1, 1) : 0;
    SCOPED_TRACE(testing::Message() << "round " << round << (washer ? " washer" : " side") << " m " << m << " n " << n
                                    << " r " << r << " h " << h);
    const kern::Ref disc = DiscAt(r, h);
    kern::BodyPtr out;
    const kern::Outcome lofted = discFirst ? kern::LoftFaces(disc, n, ring, m, out) : kern::LoftFaces(ring, m, disc, n, out);
    const double expected = RingToFaceExpected(shape, m, r, h, n);
    if (!lofted.ok()) {
      EXPECT_EQ(lofted.error, kern::err::BadArgument) << lofted.text;
      EXPECT_EQ(out, nullptr);
      EXPECT_LT(expected, 0) << "refused with a sound profile: " << lofted.text;
      continue;
    }
    ++made;
    kerntest::ExpectSoundSolid(*out);
    ASSERT_GT(expected, 0) << "made where the profile crosses itself";
    EXPECT_NEAR(Volume(*out), expected, 1e-6 * expected);
  }
  EXPECT_GE(made, 10);
}

}  // namespace
