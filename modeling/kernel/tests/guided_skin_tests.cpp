// Skins bent along guide curves: the skin runs along every guide, and a
// solid one is capped by its end sections.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "kernel/EdgeMakers.h"
#include "kernel/FaceQueries.h"
#include "kernel/GuidedSkin.h"
#include "kernel/Isolines.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Topology.h"

namespace {

constexpr double kGuidedSkinTolerance = 1e-3;

kern::BodyPtr GuidedSkinCircle(double z, double radius) {
  kern::BodyPtr edge;
  EXPECT_TRUE(kern::EllipseEdge({0, 0, z}, {0, 0, 1}, {radius, 0, 0}, 1.0, 0, 2 * std::numbers::pi, edge).ok());
  return edge;
}

kern::BodyPtr Arc(const kern::Pt& a, const kern::Pt& b, const kern::Pt& c) {
  kern::BodyPtr edge;
  EXPECT_TRUE(kern::ArcThroughPoints(a, b, c, edge).ok());
  return edge;
}

kern::Pt Round(double degrees, double radius, double z) {
  const double a = degrees * std::numbers::pi / 180;
  return {radius * std::cos(a), radius * std::sin(a), z};
}

std::vector<const kern::Body*> Views(const std::vector<kern::BodyPtr>& bodies) {
  std::vector<const kern::Body*> views;
  for (const kern::BodyPtr& b : bodies) views.push_back(b.get());
  return views;
}

class GuidedSkinTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kern::Start().ok()); }
};

// Circles of radius 5 at heights 0 and 10 and four guides at the quarters
// that reach out to the bulge radius halfway up: the skin passes through
// every guide's middle, and the solid's volume grows from that of the
// cylinder (bulge 5) as the guides bow out.
TEST_F(GuidedSkinTest, TheSkinFollowsItsGuidesAndClosesIntoASolid) {
  const double cylinder = std::numbers::pi * 25 * 10;
  double previous = 0;
  for (const double bulge : {5.0, 5.5, 6.5}) {
    SCOPED_TRACE(bulge);
    std::vector<kern::BodyPtr> sections, guides;
    sections.push_back(GuidedSkinCircle(0, 5));
    sections.push_back(GuidedSkinCircle(10, 5));
    for (const double d : {0.0, 90.0, 180.0, 270.0}) {
      kern::BodyPtr guide;
      if (bulge == 5)
        ASSERT_TRUE(kern::LineEdge(Round(d, 5, 0), Round(d, 5, 10), guide).ok());
      else
        guide = Arc(Round(d, 5, 0), Round(d, bulge, 5), Round(d, 5, 10));
      guides.push_back(std::move(guide));
    }
    kern::BodyPtr solid;
    const kern::Outcome made = kern::GuidedSkinWires(Views(sections), Views(guides), true, kGuidedSkinTolerance, solid);
    ASSERT_TRUE(made.ok()) << made.text;
    ASSERT_EQ(kern::Lumps(*solid).size(), 1u);
    EXPECT_EQ(kern::Faces(*solid).size(), 3u) << "the skin and two caps";
    double volume = 0;
    ASSERT_TRUE(kern::Volume(*solid, 1e-6, volume).ok());
    if (bulge == 5) {
      EXPECT_NEAR(volume, cylinder, cylinder * 1e-4);
    }
    EXPECT_GT(volume, previous);
    previous = volume;
    for (const double d : {0.0, 90.0, 180.0, 270.0}) {
      kern::Pt closest;
      double distance = 1;
      ASSERT_TRUE(kern::PointDistance(*solid, Round(d, bulge, 5), closest, distance).ok());
      EXPECT_LT(distance, kGuidedSkinTolerance) << "guide at " << d;
    }
  }
}

// Circles of radius 5 at heights 0 and 10 along one guide bowing out to
// 5 + bow halfway up: each section turns with the guide on its way, so
// halfway up, where the guide has turned by a against its ends, the level
// passes the guide's middle and lies 10 cos a across to the opposite side
// (5 cos a to the quarters). A quarter circle guide of radius 10 with the
// unit circles square to it at both ends makes a quarter of a torus along
// a guide round its outside: the skin keeps 1 from the tube's centre line.
TEST_F(GuidedSkinTest, ASingleGuideTurnsTheSectionsWithIt) {
  for (const double bow : {0.5, 2.0}) {
    SCOPED_TRACE(bow);
    std::vector<kern::BodyPtr> sections, guides;
    sections.push_back(GuidedSkinCircle(0, 5));
    sections.push_back(GuidedSkinCircle(10, 5));
    guides.push_back(Arc(Round(0, 5, 0), Round(0, 5 + bow, 5), Round(0, 5, 10)));
    kern::BodyPtr solid;
    const kern::Outcome made = kern::GuidedSkinWires(Views(sections), Views(guides), true, kGuidedSkinTolerance, solid);
    ASSERT_TRUE(made.ok()) << made.text;
    ASSERT_EQ(kern::Lumps(*solid).size(), 1u);
    const double turned = std::cos(std::asin(5 / ((25 + bow * bow) / (2 * bow))));
    for (const kern::Pt& on : {kern::Pt{5 + bow, 0, 5}, kern::Pt{5 + bow - 10 * turned, 0, 5},
                               kern::Pt{5 + bow - 5 * turned, 5, 5}}) {
      kern::Pt closest;
      double distance = 1;
      ASSERT_TRUE(kern::PointDistance(*solid, on, closest, distance).ok());
      EXPECT_LT(distance, kGuidedSkinTolerance) << on.x << " " << on.y;
    }
  }
  std::vector<kern::BodyPtr> sections, guides;
  kern::BodyPtr start, end;
  ASSERT_TRUE(kern::EllipseEdge({10, 0, 0}, {0, 1, 0}, {1, 0, 0}, 1.0, 0, 2 * std::numbers::pi, start).ok());
  ASSERT_TRUE(kern::EllipseEdge({0, 10, 0}, {1, 0, 0}, {0, 1, 0}, 1.0, 0, 2 * std::numbers::pi, end).ok());
  sections.push_back(std::move(start));
  sections.push_back(std::move(end));
  guides.push_back(Arc(Round(0, 11, 0), Round(45, 11, 0), Round(90, 11, 0)));
  kern::BodyPtr sheet;
  const kern::Outcome made = kern::GuidedSkinWires(Views(sections), Views(guides), false, kGuidedSkinTolerance, sheet);
  ASSERT_TRUE(made.ok()) << made.text;
  const kern::Ref face = kern::Faces(*sheet).front();
  kern::ParamBox box;
  ASSERT_TRUE(kern::FaceParamBox(face, box).ok());
  double worst = 0;
  for (int i = 0; i <= 8; ++i)
    for (int j = 0; j <= 8; ++j) {
      kern::Pt p, n;
      ASSERT_TRUE(kern::FacePointAndNormal(face, box.uLow + (box.uHigh - box.uLow) * i / 8,
                                           box.vLow + (box.vHigh - box.vLow) * j / 8, p, n).ok());
      // The distance from the tube's centre line (radius 10 round z).
      const double across = std::hypot(std::hypot(p.x, p.y) - 10, p.z);
      worst = std::max(worst, std::fabs(across - 1));
    }
  // Four curves round the tube bound how close the net can follow it.
  EXPECT_LT(worst, 0.02) << "carried sideways, the middle would shrink to 0.7";
}

// Two open arcs along one guide through their middles: the sheet passes
// the guide's middle, and its ends run beside the guide as the arcs' ends,
// turned with it: halfway, where the guide has turned by a against its
// ends, they lie 5 cos a behind the guide.
TEST_F(GuidedSkinTest, OpenSectionsFollowASingleGuide) {
  std::vector<kern::BodyPtr> sections, guides;
  sections.push_back(Arc({-5, 0, 0}, {0, 5, 0}, {5, 0, 0}));
  sections.push_back(Arc({5, 0, 10}, {0, 5, 10}, {-5, 0, 10}));
  guides.push_back(Arc({0, 5, 0}, {0, 7, 5}, {0, 5, 10}));
  kern::BodyPtr sheet;
  const kern::Outcome made = kern::GuidedSkinWires(Views(sections), Views(guides), false, kGuidedSkinTolerance, sheet);
  ASSERT_TRUE(made.ok()) << made.text;
  EXPECT_EQ(kern::Faces(*sheet).size(), 1u);
  const double behind = 5 * std::cos(std::asin(5 / 7.25));  // the guide's radius: (25 + 2^2) / 4
  for (const kern::Pt& on : {kern::Pt{0, 7, 5}, kern::Pt{5, 7 - behind, 5}, kern::Pt{-5, 7 - behind, 5}}) {
    kern::Pt closest;
    double distance = 1;
    ASSERT_TRUE(kern::PointDistance(*sheet, on, closest, distance).ok());
    EXPECT_LT(distance, kGuidedSkinTolerance) << on.x;
  }
}

// Circles round the tube of a torus (radius 10, tube 3) along guides round
// its axis that close the skin back into its first section: closed both
// ways, it bounds a solid of the torus's volume without caps, with four
// guides or with one.
TEST_F(GuidedSkinTest, ASkinClosedBothWaysBoundsASolid) {
  constexpr double kMajor = 10, kMinor = 3;
  const double torus = 2 * std::numbers::pi * std::numbers::pi * kMajor * kMinor * kMinor;
  for (const int guideCount : {4, 1}) {
    SCOPED_TRACE(guideCount);
    std::vector<kern::BodyPtr> sections, guides;
    for (int k = 0; k < 6; ++k) {
      const double a = 2 * std::numbers::pi * k / 6;
      kern::BodyPtr section;
      ASSERT_TRUE(kern::EllipseEdge({kMajor * std::cos(a), kMajor * std::sin(a), 0}, {-std::sin(a), std::cos(a), 0},
                                    {kMinor * std::cos(a), kMinor * std::sin(a), 0}, 1.0, 0, 2 * std::numbers::pi,
                                    section)
                      .ok());
      sections.push_back(std::move(section));
    }
    for (int k = 0; k < guideCount; ++k) {
      const double tube = 2 * std::numbers::pi * k / 4;
      kern::BodyPtr guide;
      ASSERT_TRUE(kern::EllipseEdge({0, 0, kMinor * std::sin(tube)}, {0, 0, 1},
                                    {kMajor + kMinor * std::cos(tube), 0, 0}, 1.0, 0, 2 * std::numbers::pi, guide)
                      .ok());
      guides.push_back(std::move(guide));
    }
    kern::BodyPtr solid;
    const kern::Outcome made = kern::GuidedSkinWires(Views(sections), Views(guides), true, kGuidedSkinTolerance, solid);
    ASSERT_TRUE(made.ok()) << made.text;
    ASSERT_EQ(kern::Lumps(*solid).size(), 1u);
    EXPECT_EQ(kern::Faces(*solid).size(), 1u) << "no caps";
    double volume = 0;
    ASSERT_TRUE(kern::Volume(*solid, 1e-6, volume).ok());
    EXPECT_NEAR(volume, torus, 1e-2 * torus);
  }
}

TEST_F(GuidedSkinTest, ASheetStaysOpenAndRefusalsSayWhy) {
  std::vector<kern::BodyPtr> sections, guides, open, oneGuide, missing;
  sections.push_back(GuidedSkinCircle(0, 5));
  sections.push_back(GuidedSkinCircle(10, 5));
  for (const double d : {0.0, 120.0, 240.0}) guides.push_back(Arc(Round(d, 5, 0), Round(d, 6, 5), Round(d, 5, 10)));
  kern::BodyPtr sheet;
  ASSERT_TRUE(kern::GuidedSkinWires(Views(sections), Views(guides), false, kGuidedSkinTolerance, sheet).ok());
  EXPECT_TRUE(kern::Lumps(*sheet).empty());
  EXPECT_EQ(kern::Faces(*sheet).size(), 1u);

  open.push_back(Arc({-5, 0, 0}, {0, 5, 0}, {5, 0, 0}));
  open.push_back(Arc({-5, 0, 10}, {0, 5, 10}, {5, 0, 10}));
  std::vector<kern::BodyPtr> openGuides;
  for (const double d : {0.0, 90.0, 180.0}) openGuides.push_back(Arc(Round(d, 5, 0), Round(d, 6, 5), Round(d, 5, 10)));
  oneGuide.push_back(Arc(Round(0, 7, 0), Round(0, 8, 5), Round(0, 7, 10)));
  missing.push_back(Arc(Round(0, 5, 0), Round(0, 6, 5), Round(0, 5, 10)));
  missing.push_back(Arc(Round(90, 7, 0), Round(90, 8, 5), Round(90, 7, 10)));
  const struct {
    const char* what;
    const std::vector<kern::BodyPtr>& sections;
    const std::vector<kern::BodyPtr>& guides;
  } refused[] = {
      {"open sections made a solid", open, openGuides},
      {"a single guide that misses the sections", sections, oneGuide},
      {"a guide that misses the sections", sections, missing},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    kern::BodyPtr out;
    const kern::Outcome made = kern::GuidedSkinWires(Views(c.sections), Views(c.guides), true, kGuidedSkinTolerance, out);
    EXPECT_FALSE(made.ok());
    EXPECT_FALSE(made.text.empty());
    EXPECT_FALSE(out);
  }
}

}  // namespace
