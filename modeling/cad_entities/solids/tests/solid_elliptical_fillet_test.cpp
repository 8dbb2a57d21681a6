// The elliptical fillet of two distances: the distances go to the sides by
// the record's reversed flag, inverted while value 6 is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/EdgeFaceIds.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidEllipticalFillet.h"
#include "cad_entities/solids/SolidFillet.h"
#include "kernel/Blends.h"
#include "kernel/Booleans.h"
#include "kernel/Check.h"
#include "kernel/FaceQueries.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel/tests/elliptical_blend_helpers.h"
#include "testing/log_capture.h"

namespace {

constexpr std::uint8_t kSolidEllipticalFilletFilletLink = 53;
constexpr std::uint8_t kSolidEllipticalFilletStateLink = 4;
const double kQuarter = 1 - std::numbers::pi / 4;

kern::Ref EdgeAt(kern::Body& body, const kern::Pt& middle) {
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::hypot(p.x - middle.x, p.y - middle.y, p.z - middle.z) < 1e-6)
      return edge;
  }
  return {};
}

// The area of the body's flat face in the plane where the coordinate
// (0 x, 1 y, 2 z) is at.
double FlatFaceArea(kern::Body& body, int coordinate, double at) {
  for (const kern::Ref& face : kern::Faces(body)) {
    kern::PlanarProps props;
    if (!kern::PlanarFaceProperties(face, 1e-9, props).ok()) continue;
    const double on[] = {props.centroid.x, props.centroid.y, props.centroid.z};
    if (std::fabs(on[coordinate] - at) < 1e-9) return props.area;
  }
  return -1;
}

// The middle of the body's edge along the top (z = top) in the plane of the
// front face (y = 0) or of the right face (x = right).
kern::Pt TopEdgeMiddle(kern::Body& body, bool front, double right, double top) {
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt a, b, m;
    if (!kern::EdgePointAt(edge, 0, a).ok() || !kern::EdgePointAt(edge, 1, b).ok() ||
        !kern::EdgePointAt(edge, 0.5, m).ok())
      continue;
    const double offA = front ? a.y : a.x - right, offB = front ? b.y : b.x - right;
    if (std::fabs(a.z - top) < 1e-9 && std::fabs(b.z - top) < 1e-9 && std::fabs(offA) < 1e-9 && std::fabs(offB) < 1e-9)
      return m;
  }
  ADD_FAILURE() << "no such edge";
  return {};
}

// Of a blend run on along a block's edge across an earlier blend of the
// edge it ended on, to where their corner was: what the earlier blend took
// already of its section's corner (onRim on the face holding the earlier
// blend's rim, onShared on the face both edges bordered) there. That blend's
// face lies, at earlierShared (1 - cos t) from the face across the end,
// earlierAcross (1 - sin t) deep under the shared face; Simpson's rule either
// side of where it passes the section's depth.
double TakenBefore(double earlierShared, double earlierAcross, double onRim, double onShared) {
  const auto slice = [&](double t) {
    return kerntest::CornerWithin(earlierAcross * (1 - std::sin(t)), onRim, onShared) * earlierShared * std::sin(t);
  };
  const auto simpson = [&](double from, double to) {
    constexpr int kPanels = 2000;
    const double h = (to - from) / kPanels;
    double sum = 0;
    for (int k = 0; k < kPanels; ++k) sum += h / 6 * (slice(from + k * h) + 4 * slice(from + (k + 0.5) * h) + slice(from + (k + 1) * h));
    return sum;
  };
  const double passes = onRim < earlierAcross ? std::asin(1 - onRim / earlierAcross) : 0;
  return simpson(0, passes) + simpson(passes, std::numbers::pi / 2);
}

class EllipticalFilletTest : public zoltest::KernelDocumentTest {
 protected:
  // The parent's edge through the middle blended by an elliptical fillet of
  // its own (a on the record's first side, b on the other), rebuilt.
  SolidClass* BlendOn(SolidClass* parent, const kern::Pt& middle, double a, double b, std::int32_t chain,
                      std::int32_t reversed = 0) {
    return Rebuilt(parent, middle, a, b, chain, reversed, true);
  }
  // The same edge rounded with a constant radius by the plain fillet.
  SolidClass* RoundOn(SolidClass* parent, const kern::Pt& middle, double radius, std::int32_t chain) {
    return Rebuilt(parent, middle, radius, 0, chain, 0, false);
  }
  SolidClass* Rebuilt(SolidClass* parent, const kern::Pt& middle, double a, double b, std::int32_t chain,
                      std::int32_t reversed, bool elliptical) {
    const int id = GetTopologyId(EdgeAt(*GetAcisEntity(parent), middle));
    int f1 = -1, f2 = -1;
    EXPECT_EQ(GetEntityEdgeFaceIds(parent, id, &f1, &f2), 1);
    auto* feature = new SolidClass;
    feature->Header.SubType = 235;
    if (elliptical) feature->data.params[2] = 0.5;
    list_.Append(feature);
    LINK_AddLink(parent, feature, kSolidEllipticalFilletFilletLink, 0, kSolidEllipticalFilletStateLink);
    SetBlendEdge(feature, id, f1, f2, a, chain);
    feature->SetFeatureParam(2, id, 0, b);
    feature->SetFeatureParam(16, id, reversed, 0);
    EXPECT_EQ(RebuildFilletFeature(feature), 1);
    return feature;
  }
  static double Volume(SolidClass* solid) {
    double v = -1;
    EXPECT_TRUE(kern::Volume(*GetAcisEntity(solid), 1e-9, v).ok());
    return v;
  }
};

TEST_F(EllipticalFilletTest, TheReversedFlagAndValueSixChooseTheSides) {
  SolidClass* parent = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
  const int id = GetTopologyId(EdgeAt(*GetAcisEntity(parent), {10, 10, 5}));
  int f1 = -1, f2 = -1;
  ASSERT_EQ(GetEntityEdgeFaceIds(parent, id, &f1, &f2), 1);
  struct Case {
    std::int32_t reversed;
    double value6;
    bool swapped;
  };
  bool plainAt9 = false;
  for (const Case& c : {Case{0, 0, false}, Case{1, 0, true}, Case{1, 1, false}, Case{0, 1, true}}) {
    SCOPED_TRACE(testing::Message() << c.reversed << " " << c.value6);
    auto* feature = new SolidClass;
    feature->Header.SubType = 235;
    feature->data.params[2] = 0.5;
    feature->data.params[6] = c.value6;
    list_.Append(feature);
    LINK_AddLink(parent, feature, kSolidEllipticalFilletFilletLink, 0, kSolidEllipticalFilletStateLink);
    SetBlendEdge(feature, id, f1, f2, 1, 0);
    feature->SetFeatureParam(2, id, 0, 3);
    feature->SetFeatureParam(16, id, c.reversed, 0);
    zoltest::LogCapture log;
    ASSERT_EQ(RebuildFilletFeature(feature), 1);
    double v = -1;
    ASSERT_TRUE(GetAcisBodyVolume(GetAcisEntity(feature), &v));
    EXPECT_NEAR(v, 1000 - kQuarter * 3 * 10, 1e-2);  // the measure works to about 1e-5 of the volume
    const bool at9 = !EdgeAt(*GetAcisEntity(feature), {10, 9, 5}).IsNull();
    EXPECT_EQ(at9, EdgeAt(*GetAcisEntity(feature), {10, 7, 5}).IsNull());
    if (c.reversed == 0 && c.value6 == 0) plainAt9 = at9;
    EXPECT_EQ(at9, c.swapped ? !plainAt9 : plainAt9);
  }
}

// The rim of a hemisphere (radius 5 on z = 0), whose sphere does not run
// straight away from it, rebuilds into a rounded rim: the faces keep their
// ids, the blend's face gets a new one, and it takes less than the ring of the
// distance's square round the rim.
TEST_F(EllipticalFilletTest, ACurvedEdgeBesideACurvedFaceRebuilds) {
  kern::BodyPtr body, below;
  ASSERT_TRUE(kern::Sphere(kern::Pt{0, 0, 0}, 5, body).ok());
  ASSERT_TRUE(kern::Block(kern::Pt{-10, -10, -10}, kern::Pt{10, 10, 0}, below).ok());
  ASSERT_TRUE(kern::Subtract(*below, *body).ok());
  auto* parent = new SolidClass;
  ReplaceAcisEntity(parent, body.release(), 1);
  list_.Append(parent);
  kern::Ref rim;
  for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(parent))) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::fabs(p.z) < 1e-9 && kern::EdgeFaces(edge).size() == 2) rim = edge;
  }
  ASSERT_FALSE(rim.IsNull());
  const int id = GetTopologyId(rim);
  int f1 = -1, f2 = -1;
  ASSERT_EQ(GetEntityEdgeFaceIds(parent, id, &f1, &f2), 1);
  double before = -1;
  ASSERT_TRUE(GetAcisBodyVolume(GetAcisEntity(parent), &before));
  auto* feature = new SolidClass;
  feature->Header.SubType = 235;
  list_.Append(feature);
  LINK_AddLink(parent, feature, kSolidEllipticalFilletFilletLink, 0, kSolidEllipticalFilletStateLink);
  constexpr double d = 1;
  SetBlendEdge(feature, id, f1, f2, d, 0);
  feature->SetFeatureParam(2, id, 0, d);
  ASSERT_EQ(RebuildFilletFeature(feature), 1);
  double after = -1;
  ASSERT_TRUE(GetAcisBodyVolume(GetAcisEntity(feature), &after));
  EXPECT_GT(before - after, 0.1);
  EXPECT_LT(before - after, d * d * 2 * std::numbers::pi * 5);
  const std::vector<kern::Ref> faces = kern::Faces(*GetAcisEntity(feature));
  ASSERT_EQ(faces.size(), kern::Faces(*GetAcisEntity(parent)).size() + 1);
  std::set<int> ids;
  for (const kern::Ref& face : faces) ids.insert(GetTopologyId(face));
  EXPECT_EQ(ids.size(), faces.size());  // the blend's face numbered anew
  for (const kern::Ref& face : kern::Faces(*GetAcisEntity(parent))) EXPECT_EQ(ids.count(GetTopologyId(face)), 1u);
}

// A blend run into one made before carries on round it along the smooth
// chain: a block's top edge rounded 2, then the upright edge that ends at the
// round blended with two distances. Its chain runs up the upright, round the
// first blend's arc on the side face and along the top, the distance on that
// side face kept all along: what it takes is the elliptic corner's area along
// the two straight edges and, by Pappus, round the arc at the corner area's
// centroid.
TEST_F(EllipticalFilletTest, AChainedRecordBlendsTheSmoothChainOfItsEdge) {
  constexpr double kSize = 10, kRound = 2, kFar = 1, kNear = 0.5;
  SolidClass* block = BlockSolid({0, 0, 0}, {kSize, kSize, kSize}, 120);
  SolidClass* rounded = BlendOn(block, {kSize, kSize / 2, kSize}, kRound, kRound, 0, 0);
  const double before = Volume(rounded);
  ASSERT_NEAR(before, kSize * kSize * kSize - kQuarter * kRound * kRound * kSize, 1e-6 * before);
  const double centroid = (10 - 3 * std::numbers::pi) / (3 * (4 - std::numbers::pi));
  const auto taken = [&](double onSide, double other) {
    const double straight = 2 * (kSize - kRound);
    return kQuarter * onSide * other * (straight + std::numbers::pi / 2 * (kRound - centroid * onSide));
  };
  double took[2] = {};
  for (std::int32_t reversed : {0, 1}) {
    SCOPED_TRACE(reversed);
    SolidClass* chained = BlendOn(rounded, {kSize, kSize, (kSize - kRound) / 2}, kFar, kNear, 1, reversed);
    took[reversed] = before - Volume(chained);
    const bool farOnSide = std::fabs(took[reversed] - taken(kFar, kNear)) < std::fabs(took[reversed] - taken(kNear, kFar));
    const double onSide = farOnSide ? kFar : kNear;
    EXPECT_NEAR(took[reversed], taken(onSide, farOnSide ? kNear : kFar), 1e-6 * before);
    // The side face loses a strip as wide as the distance on it all along.
    const double sideArea = kSize * kSize - kQuarter * kRound * kRound - onSide * 2 * (kSize - kRound) -
                            std::numbers::pi / 4 * (kRound * kRound - (kRound - onSide) * (kRound - onSide));
    EXPECT_NEAR(FlatFaceArea(*GetAcisEntity(chained), 1, kSize), sideArea, 1e-6 * sideArea);
    EXPECT_TRUE(EdgeAt(*GetAcisEntity(chained), {kSize / 2, kSize, kSize}).IsNull()) << "the top edge is in the chain";
  }
  EXPECT_GT(std::fabs(took[0] - took[1]), 1e-3) << "the reversed record takes its distances the other way round";
  // As large as the first round, the sections round its arc meet at the
  // arc's centre: the corner a ball rolls.
  SolidClass* same = BlendOn(rounded, {kSize, kSize, (kSize - kRound) / 2}, kRound, kRound, 1, 0);
  EXPECT_NEAR(before - Volume(same), taken(kRound, kRound), 1e-6 * before);
}

// A block's upright blended with two equal distances, then its top edge
// rounded with the chain flag: the chain runs along the top edge, round the
// first blend's arc on the top face and along the other top edge, as after a
// round of the upright. A radius as large as the arc's reaches its centre,
// where the round's sections meet as a ball's. What it takes: the round's
// corner area along the two straight edges and, by Pappus, round the arc at
// the corner area's centroid.
TEST_F(EllipticalFilletTest, ARoundRunRoundAnEqualBlendsArcTakesThePappusCorner) {
  constexpr double kSize = 10;
  const double centroid = (10 - 3 * std::numbers::pi) / (3 * (4 - std::numbers::pi));
  struct Row {
    double first, round;
  };
  for (const Row& row : {Row{2, 2}, Row{1.5, 1.5}, Row{2, 1}}) {
    SCOPED_TRACE(testing::Message() << row.first << " then " << row.round);
    SolidClass* block = BlockSolid({0, 0, 0}, {kSize, kSize, kSize}, 120);
    SolidClass* upright = BlendOn(block, {kSize, kSize, kSize / 2}, row.first, row.first, 0);
    const double before = Volume(upright);
    SolidClass* rounded = RoundOn(upright, {kSize, (kSize - row.first) / 2, kSize}, row.round, 1);
    if (GetAcisEntity(rounded) == nullptr) {
      ADD_FAILURE() << "the round is refused";
      continue;
    }
    const double straight = 2 * (kSize - row.first);
    const double taken =
        kQuarter * row.round * row.round * (straight + std::numbers::pi / 2 * (row.first - centroid * row.round));
    EXPECT_NEAR(before - Volume(rounded), taken, 1e-9 * taken);
    EXPECT_TRUE(EdgeAt(*GetAcisEntity(rounded), {(kSize - row.first) / 2, kSize, kSize}).IsNull())
        << "the other top edge is in the chain";
  }
}

// Run into an earlier blend of unequal distances whose rim on the side face
// bends tighter than the distance on that face, the chain cannot be blended
// (its sections would fold there): the upright is blended on its own, run on
// up across the first blend to where the corner was, and the user is told
// so; where the chain is blended, nothing is told.
TEST_F(EllipticalFilletTest, ARecordWhoseChainCannotBeBlendedRunsOnAcrossTheEarlierBlendSayingSo) {
  constexpr double kSize = 10, kNear = 0.5, kFar = 2, kUpright = 1;
  SolidClass* block = BlockSolid({0, 0, 0}, {kSize, kSize, kSize}, 120);
  SolidClass* first = BlendOn(block, {kSize, kSize / 2, kSize}, kNear, kFar, 0);
  // The upright's top lies where the first blend leaves the front face.
  double top = -1;
  for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(first))) {
    kern::Pt a, b;
    if (kern::EdgePointAt(edge, 0, a).ok() && kern::EdgePointAt(edge, 1, b).ok() && std::hypot(a.x - kSize, a.y - kSize) < 1e-9 &&
        std::hypot(b.x - kSize, b.y - kSize) < 1e-9)
      top = std::max(a.z, b.z);
  }
  ASSERT_GT(top, 0);
  const double onFront = kSize - top, onTop = std::fabs(onFront - kNear) < 1e-9 ? kFar : kNear;
  const double before = Volume(first);
  zoltest::LogCapture log;
  SolidClass* runOn = BlendOn(first, {kSize, kSize, top / 2}, kUpright, kUpright, 1);
  EXPECT_NEAR(before - Volume(runOn), kQuarter * kUpright * kUpright * kSize - TakenBefore(onFront, onTop, kUpright, kUpright),
              1e-7 * before);
  EXPECT_TRUE(log.Contains("#" + std::to_string(kChainLeftText)));
  zoltest::LogCapture quiet;
  BlendOn(first, {kSize, kSize, top / 2}, 0.05, 0.05, 1);
  EXPECT_FALSE(quiet.Contains("#" + std::to_string(kChainLeftText))) << "a chain blended tells nothing";
}

// A block's top edges blended one after the other, the second record
// following its chain from its edge round the first blend's rim on the front
// face and down the upright. Where that rim is a circle no tighter than the
// distance on the front face, the chain is blended: what it takes, by Pappus
// round the arc as above. Otherwise (a quarter ellipse of 0.3 and 0.8 bends
// as tight as 0.1125 at its end) the second edge's blend runs on across the
// first blend to where the corner was, leaving no step, and the user is told
// its chain was left: what it takes is its corner's along the whole edge
// less what the first blend took of it. Which distance lies on the top is
// read from the top face's area, (length - first's) x (width - second's).
TEST_F(EllipticalFilletTest, ABlendRunIntoAnEarlierOneAtACornerLeavesNoStep) {
  constexpr double kLength = 2.778, kWidth = 1.389, kHeight = 2;
  struct Row {
    const char* name;
    bool rightFirst;  // the first blend on the right top edge, the second on the front one; else the other way
    double first[2], second[2];
    std::int32_t firstReversed, secondReversed;
  };
  const Row rows[] = {
      {"unequal into unequal", true, {0.3, 0.8}, {0.3, 0.8}, 0, 0},
      {"unequal into unequal", true, {0.3, 0.8}, {0.3, 0.8}, 0, 1},
      {"unequal into unequal", true, {0.3, 0.8}, {0.3, 0.8}, 1, 1},
      {"unequal into unequal, the other way round", false, {0.3, 0.8}, {0.3, 0.8}, 0, 0},
      {"unequal into unequal, the other way round", false, {0.3, 0.8}, {0.3, 0.8}, 1, 0},
      {"unequal into unequal, the other way round", false, {0.3, 0.8}, {0.3, 0.8}, 1, 1},
      {"equal into equal", true, {0.5, 0.5}, {0.5, 0.5}, 0, 0},
      {"equal into equal, the other way round", false, {0.5, 0.5}, {0.5, 0.5}, 0, 0},
      {"unequal into a round", true, {0.8, 0.8}, {0.3, 0.8}, 0, 0},
      {"unequal into a round, the other way round", false, {0.8, 0.8}, {0.3, 0.8}, 0, 0},
      {"equal into unequal", true, {0.3, 0.8}, {0.5, 0.5}, 0, 0},
      {"equal into unequal, the other way round", false, {0.3, 0.8}, {0.5, 0.5}, 1, 0},
  };
  const double centroid = (10 - 3 * std::numbers::pi) / (3 * (4 - std::numbers::pi));
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.name << ", reversed " << row.firstReversed << " " << row.secondReversed);
    SolidClass* block = BlockSolid({0, 0, 0}, {kLength, kWidth, kHeight}, 120);
    // The first edge's length and the second's, before either blend.
    const double firstLength = row.rightFirst ? kWidth : kLength, secondLength = row.rightFirst ? kLength : kWidth;
    SolidClass* first = BlendOn(block, TopEdgeMiddle(*GetAcisEntity(block), !row.rightFirst, kLength, kHeight),
                                row.first[0], row.first[1], 0, row.firstReversed);
    const double before = Volume(first);
    zoltest::LogCapture log;
    SolidClass* second = BlendOn(first, TopEdgeMiddle(*GetAcisEntity(first), row.rightFirst, kLength, kHeight),
                                 row.second[0], row.second[1], 1, row.secondReversed);
    const double top = FlatFaceArea(*GetAcisEntity(second), 2, kHeight);
    double firstOnTop = 0, secondOnTop = 0, nearest = INFINITY;
    for (double a : row.first)
      for (double b : row.second)
        if (const double off = std::fabs((secondLength - a) * (firstLength - b) - top); off < nearest)
          nearest = off, firstOnTop = a, secondOnTop = b;
    EXPECT_LT(nearest, 1e-7);
    const double firstAcross = firstOnTop == row.first[0] ? row.first[1] : row.first[0];
    const double onRim = secondOnTop == row.second[0] ? row.second[1] : row.second[0];
    // The rim is a circle, its radius at least the distance on its face.
    const bool chain = firstAcross == firstOnTop && onRim <= firstAcross;
    const double straight = secondLength - firstOnTop + kHeight - firstAcross;
    const double taken = chain ? kQuarter * onRim * secondOnTop *
                                     (straight + std::numbers::pi / 2 * (firstAcross - centroid * onRim))
                               : kQuarter * onRim * secondOnTop * secondLength -
                                     TakenBefore(firstOnTop, firstAcross, onRim, secondOnTop);
    EXPECT_NEAR(before - Volume(second), taken, 1e-7 * before);
    EXPECT_EQ(log.Contains("#" + std::to_string(kChainLeftText)), !chain);
  }
}

// Both short top edges of the block blended 0.3 / 0.8, then the front top
// edge between them: its chain cannot be blended, and its blend runs on
// across both earlier blends. Each blend's distance on the top is read from
// the top face's area after it.
TEST_F(EllipticalFilletTest, ABlendRunBetweenTwoEarlierOnesRunsOnAcrossBoth) {
  constexpr double kLength = 2.778, kWidth = 1.389, kHeight = 2, kNear = 0.3, kFar = 0.8;
  const auto other = [&](double d) { return std::fabs(d - kNear) < 1e-9 ? kFar : kNear; };
  const auto nearer = [&](double d) { return std::fabs(d - kNear) < std::fabs(d - kFar) ? kNear : kFar; };
  SolidClass* solid = BlockSolid({0, 0, 0}, {kLength, kWidth, kHeight}, 120);
  double onTop[2] = {};
  for (int k = 0; k < 2; ++k) {
    solid = BlendOn(solid, {k == 0 ? kLength : 0, kWidth / 2, kHeight}, kNear, kFar, 0);
    const double top = FlatFaceArea(*GetAcisEntity(solid), 2, kHeight);
    onTop[k] = nearer(kLength - (k == 0 ? 0 : onTop[0]) - top / kWidth);
  }
  const double before = Volume(solid);
  zoltest::LogCapture log;
  SolidClass* front = BlendOn(solid, {(kLength + onTop[1] - onTop[0]) / 2, 0, kHeight}, kNear, kFar, 1);
  const double top = FlatFaceArea(*GetAcisEntity(front), 2, kHeight);
  const double frontOnTop = nearer(kWidth - top / (kLength - onTop[0] - onTop[1])), onRim = other(frontOnTop);
  const double taken = kQuarter * kNear * kFar * kLength - TakenBefore(onTop[0], other(onTop[0]), onRim, frontOnTop) -
                       TakenBefore(onTop[1], other(onTop[1]), onRim, frontOnTop);
  EXPECT_NEAR(before - Volume(front), taken, 1e-7 * before);
  EXPECT_TRUE(log.Contains("#" + std::to_string(kChainLeftText)));
}

// A 10-block's front top edge, blended 3 and 1 with its chain, where the
// chain goes on straight along a wall 2 thick (from x = 10 to 20 along the
// front), or turns round a round of 1 filling the inner corner with a leg 2
// thick (x = 10 to 12, standing out 10 in front; it reaches into the block,
// so that the two tops leave no seam along the front). With 3 on the front and 1
// on the top the chain is blended: the straight edges' corners and, by
// Pappus, the turned section round the inner round. With 3 on the top the
// wall's or leg's top is too narrow for it, and the edge is blended alone,
// told so: not run on along the wall or past the round, which would cut into
// the body beyond what the chain's sections take.
TEST_F(EllipticalFilletTest, AChainGoingOnStraightOrTurningOutIsNotRunOn) {
  const double centroid = (10 - 3 * std::numbers::pi) / (3 * (4 - std::numbers::pi));
  const double corner = kQuarter * 3 * 1;
  struct Row {
    const char* name;
    kern::Pt low, high;  // the wall or leg
    bool rounded;        // the inner corner filled with a round of 1
    double edge;         // the blended edge's length
    double chain;        // what the chain takes
  } const rows[] = {
      {"straight on along a wall", {10, 0, 0}, {20, 2, 10}, false, 10, corner * 20},
      {"round an inner round", {10, -10, 0}, {12, 0.5, 10}, true, 9, corner * (18 + std::numbers::pi / 2 * (1 + centroid))},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kern::BodyPtr body, wall, rounded;
    ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{row.rounded ? 20.0 : 10.0, 10, 10}, body).ok());
    ASSERT_TRUE(kern::Block(row.low, row.high, wall).ok());
    ASSERT_TRUE(kern::Unite(*wall, *body).ok());
    if (row.rounded) {
      ASSERT_TRUE(kern::Fillet(*body, {{EdgeAt(*body, {10, 0, 5}), 1, 1}}, rounded).ok());
      body = std::move(rounded);
    }
    auto* parent = new SolidClass;
    ReplaceAcisEntity(parent, body.release(), 1);
    list_.Append(parent);
    const double before = Volume(parent);
    int chains = 0, alones = 0;
    for (std::int32_t reversed : {0, 1}) {
      SCOPED_TRACE(reversed);
      zoltest::LogCapture log;
      const double took = before - Volume(BlendOn(parent, {row.edge / 2, 0, 10}, 3, 1, 1, reversed));
      const bool told = log.Contains("#" + std::to_string(kChainLeftText));
      EXPECT_NEAR(took, told ? corner * row.edge : row.chain, 1e-8 * before);
      (told ? alones : chains) += 1;
    }
    EXPECT_EQ(chains, 1);
    EXPECT_EQ(alones, 1);
  }
}

// A block's upright blended 1.239 / 2.869 leaves on the top a quarter
// ellipse bending as tightly as 0.5352; the top edge meeting it, blended
// 0.5317 with its chain, carries its section round that rim. At these sizes
// (a few digits off them it did not) the swept face crossed the side face
// near the rim's tightest place and the checker passed the body: it must
// come out one sound solid whose faces do not cross.
TEST_F(EllipticalFilletTest, ASectionCarriedRoundATightRimLeavesNoFacesCrossing) {
  const double sx = 6.0746492054313421, sy = 13.356418894603848, sz = 7.2193052023649216;
  SolidClass* block = BlockSolid({0, 0, 0}, {sx, sy, sz}, 120);
  SolidClass* first = BlendOn(block, {sx, sy, sz / 2}, 1.2390365493018181, 2.8686370186973367, 0, 1);
  kern::Pt middle{0, 0, 0};
  for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(first))) {
    kern::Pt a, b;
    ASSERT_TRUE(kern::EdgePointAt(edge, 0, a).ok());
    ASSERT_TRUE(kern::EdgePointAt(edge, 1, b).ok());
    if (std::fabs(a.x - sx) < 1e-7 && std::fabs(b.x - sx) < 1e-7 && std::fabs(a.z - sz) < 1e-7 &&
        std::fabs(b.z - sz) < 1e-7) {
      ASSERT_TRUE(kern::EdgePointAt(edge, 0.5, middle).ok());
    }
  }
  ASSERT_GT(middle.y, 0);
  SolidClass* chained = BlendOn(first, middle, 0.53173895260396775, 0.53173895260396775, 1);
  kern::Body& body = *GetAcisEntity(chained);
  std::vector<kern::Problem> problems;
  ASSERT_TRUE(kern::Check(body, problems).ok());
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(kern::Lumps(body).size(), 1u);
  EXPECT_TRUE(kern::IsClosed(body));
  bool crossing = true;
  ASSERT_TRUE(kern::FacesCross(body, crossing).ok());
  EXPECT_FALSE(crossing);
  EXPECT_LT(Volume(chained), Volume(first));
}

}  // namespace
