// Hidden lines on meshes: scenes with known visible and hidden edges; every
// segment lies on its model edge and the pieces of an edge cover it once.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "kernel/HiddenLine.h"
#include "kernel/Isolines.h"
#include "kernel/MassProps.h"
#include "kernel/Offsets.h"
#include "kernel/Pipes.h"
#include "kernel/Picks.h"
#include "kernel/Primitives.h"
#include "kernel/Skins.h"
#include "kernel/Topology.h"

namespace {

// Straight-line distance in model space. The lengths summed with it below are chord lengths, not
// lengths as projected on the view, so a curved edge cut into straight pieces measures a little
// shorter than its arc.
double Distance(const kern::Pt& a, const kern::Pt& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Both lengths start at zero, so an edge that never had a hidden piece keeps hidden at exactly 0,
// and the other way round.
struct EdgeCover {
  double visible = 0, hidden = 0;
};

// Lengths of the visible and hidden pieces of each model edge, checking
// that each piece lies on its straight edge.
std::map<int, EdgeCover> Cover(const std::vector<kern::HiddenSegment>& segments) {
  // Keyed by the edge's index alone, without its owner: edges of two bodies with the same index
  // would be added together, so pass the segments of one body only.
  std::map<int, EdgeCover> cover;
  for (const auto& s : segments) {
    // Outline pieces carry a null edge; they have no model edge to be measured against.
    if (s.edge.IsNull()) continue;
    double first = 0, last = 0;
    kern::Pt a, b;
    EXPECT_TRUE(kern::EdgeParamRange(s.edge, first, last).ok());
    EXPECT_TRUE(kern::EdgePointAtParam(s.edge, first, a).ok());
    EXPECT_TRUE(kern::EdgePointAtParam(s.edge, last, b).ok());
    if (kern::EdgeCurveKind(s.edge) == 1) {
      const double along = Distance(a, b);
      // A point lies between a and b when its distances to both add up to the edge's length. On an
      // edge from x = 0 to 10, x = 4 gives 4 + 6 = 10, while x = 12 gives 12 + 2 = 14 and fails.
      for (const kern::Pt& p : {s.start, s.end})
        EXPECT_NEAR(Distance(a, p) + Distance(p, b), along, 1e-6);
    }
    (s.visible ? cover[s.edge.index].visible : cover[s.edge.index].hidden) += Distance(s.start, s.end);
  }
  return cover;
}

TEST(KernelHiddenLine, BoxSeenFromACorner) {
  kern::BodyPtr box;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 20, 30}, box).ok());
  std::vector<kern::HiddenSegment> segments;
  ASSERT_TRUE(kern::HiddenLine({box.get()}, {{100, 80, 120}, {5, 10, 15}, false}, {}, segments).ok());
  const auto cover = Cover(segments);
  // All edges must be reported, the hidden ones too.
  ASSERT_EQ(cover.size(), 12u);
  int visible = 0, hidden = 0;
  for (const auto& [index, c] : cover) {
    const double length = c.visible + c.hidden;
    // A gap between pieces would shorten the sum and an overlap would lengthen it, so matching a
    // side of the box shows that the edge is covered once.
    EXPECT_TRUE(std::abs(length - 10) < 1e-6 || std::abs(length - 20) < 1e-6 || std::abs(length - 30) < 1e-6);
    // An edge with both kinds of pieces adds to neither count, so 9 and 3 out of 12 also prove
    // that no edge is split. The hidden three meet at the origin, the corner farthest from the
    // eye.
    if (c.hidden < 1e-9) ++visible;
    if (c.visible < 1e-9) ++hidden;
  }
  EXPECT_EQ(visible, 9);
  EXPECT_EQ(hidden, 3);
}

TEST(KernelHiddenLine, BarHidesPartOfThePlateBelow) {
  kern::BodyPtr bar, plate;
  ASSERT_TRUE(kern::Block({-1, -8, 10}, {1, 8, 12}, bar).ok());
  ASSERT_TRUE(kern::Block({-5, -5, 0}, {5, 5, 2}, plate).ok());
  std::vector<kern::HiddenSegment> segments;
  ASSERT_TRUE(kern::HiddenLine({bar.get(), plate.get()}, {{0, 0, 100}, {0, 0, 0}, false}, {}, segments).ok());
  // The plate's top edges along x (y = -5 and 5) pass under the bar: hidden
  // exactly over its width, visible elsewhere.
  double hidden = 0, visible = 0;
  for (const auto& s : segments) {
    if (s.edge.owner != plate.get()) continue;
    // The z test drops the bottom and upright edges, and the equal y of both ends drops the top
    // edges that run along y.
    const bool topAlongX = std::abs(s.start.z - 2) < 1e-6 && std::abs(s.end.z - 2) < 1e-6 &&
                           std::abs(std::abs(s.start.y) - 5) < 1e-6 && std::abs(s.start.y - s.end.y) < 1e-6;
    if (!topAlongX) continue;
    if (s.visible) {
      visible += Distance(s.start, s.end);
    } else {
      hidden += Distance(s.start, s.end);
      // The total length says only how much is hidden; these bounds say that it lies under the
      // bar.
      EXPECT_LE(std::abs(s.start.x), 1 + 1e-6);
      EXPECT_LE(std::abs(s.end.x), 1 + 1e-6);
    }
  }
  // The bar is 2 wide and crosses two edges of length 10: 2 * 2 = 4 hidden and 20 - 4 = 16
  // visible.
  EXPECT_NEAR(hidden, 4, 1e-3);
  EXPECT_NEAR(visible, 16, 1e-3);
}

TEST(KernelHiddenLine, CylinderFromTheSideHasOutlinesAndNoSeam) {
  kern::BodyPtr cylinder;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 10}, 2, 1, 2, nullptr, cylinder).ok());
  std::vector<kern::HiddenSegment> segments;
  ASSERT_TRUE(kern::HiddenLine({cylinder.get()}, {{100, 0, 5}, {0, 0, 5}, false}, {}, segments).ok());
  double outline = 0;
  for (const auto& s : segments) {
    // The end circles are model edges, so a null edge leaves just the side lines, 10 + 10 = 20.
    if (s.edge.IsNull() && s.visible) outline += Distance(s.start, s.end);
    if (!s.edge.IsNull()) {
      EXPECT_NE(kern::EdgeCurveKind(s.edge), 1) << "the seam is not a drawn line";
    }
  }
  EXPECT_NEAR(outline, 20, 0.5);  // two side lines of the cylinder's height
}

// An open cylinder surface, seen from the side and from above at a slant,
// shows its two side lines as a solid cylinder does.
TEST(KernelHiddenLine, OpenCylinderSurfaceKeepsItsSideLines) {
  kern::BodyPtr low, high, swept, skin;
  ASSERT_TRUE(kern::MakeCircleWire({0, 0, 0}, {0, 0, 1}, 2, low).ok());
  ASSERT_TRUE(kern::MakeCircleWire({0, 0, 10}, {0, 0, 1}, 2, high).ok());
  // Sweeping the lower circle up by 10 gives the same tube as the skin between the two circles:
  // radius 2, height 10.
  ASSERT_TRUE(kern::SweepWireSheet(*low, {0, 0, 10}, swept).ok());
  kern::SkinOptions sheet;
  sheet.solid = false;
  ASSERT_TRUE(kern::SkinWires({high.get(), low.get()}, sheet, skin).ok());
  for (const auto& [what, tube] : {std::pair{"swept", swept.get()}, std::pair{"skin", skin.get()}}) {
    for (const kern::Pt eye : {kern::Pt{100, 0, 5}, kern::Pt{100, 0, 60}}) {
      SCOPED_TRACE(std::string(what) + " " + std::to_string(eye.z));
      std::vector<kern::HiddenSegment> segments;
      ASSERT_TRUE(kern::HiddenLine({tube}, {eye, {0, 0, 5}, false}, {}, segments).ok());
      double outline = 0;
      for (const auto& s : segments)
        if (s.edge.IsNull() && s.visible) outline += Distance(s.start, s.end);
      // The slanted eye expects 20 as well, because the pieces are measured in space and not
      // foreshortened.
      EXPECT_NEAR(outline, 20, 0.5);
    }
  }
}

TEST(KernelHiddenLine, BadViewsAndEmptyListsAreRefused) {
  kern::BodyPtr box;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, box).ok());
  std::vector<kern::HiddenSegment> segments;
  // With the eye on the target there is no viewing direction.
  EXPECT_FALSE(kern::HiddenLine({box.get()}, {{1, 1, 1}, {1, 1, 1}, false}, {}, segments).ok());
  EXPECT_FALSE(kern::HiddenLine({}, {{0, 0, 10}, {0, 0, 0}, false}, {}, segments).ok());
  EXPECT_TRUE(segments.empty());
}

}  // namespace

namespace {

double SegmentsLength(const std::vector<std::array<kern::Pt, 2>>& segments) {
  double total = 0;
  for (const auto& s : segments) total += Distance(s[0], s[1]);
  return total;
}

TEST(KernelSilhouettes, CurvedFacesTurnAwayAlongTheirContour) {
  kern::BodyPtr cylinder, sphere, block;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 10}, 2, 1, 2, nullptr, cylinder).ok());
  ASSERT_TRUE(kern::Sphere({0, 0, 0}, 3, sphere).ok());
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, block).ok());
  std::vector<std::array<kern::Pt, 2>> segments;
  double side = 0;
  for (const kern::Ref& face : kern::Faces(*cylinder)) {
    // The same vector serves every call, so the sum relies on each call replacing its contents;
    // otherwise the pieces of an earlier face would be counted again.
    ASSERT_TRUE(kern::Silhouettes(face, {100, 0, 5}, {0, 0, 5}, false, segments).ok());
    side += SegmentsLength(segments);
    for (const auto& s : segments) EXPECT_NEAR(std::abs(s[0].y), 2, 1e-6);
  }
  EXPECT_NEAR(side, 20, 1e-6);  // the two side lines, whole
  ASSERT_TRUE(kern::Silhouettes(kern::Faces(*sphere)[0], {0, 0, 50}, {0, 0, 0}, false, segments).ok());
  // The contour is made of chords, so it comes close to the circumference 2 * pi * 3, about 18.85,
  // without matching it exactly.
  EXPECT_NEAR(SegmentsLength(segments), 2 * M_PI * 3, 0.1);  // the equator
  for (const auto& s : segments) EXPECT_NEAR(s[0].z, 0, 0.2);
  for (const kern::Ref& face : kern::Faces(*block)) {
    ASSERT_TRUE(kern::Silhouettes(face, {10, 7, 5}, {0, 0, 0}, false, segments).ok());
    // A flat face has one normal and cannot turn away within itself. The list must be empty here
    // although the sphere has just filled it.
    EXPECT_TRUE(segments.empty());
  }
  EXPECT_FALSE(kern::Silhouettes(kern::Faces(*sphere)[0], {1, 1, 1}, {1, 1, 1}, false, segments).ok());
}

}  // namespace
