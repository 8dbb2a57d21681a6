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
#include "kernel/Booleans.h"
#include "kernel/FaceQueries.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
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

// The area of the body's flat face in the plane y = at.
double SideFaceArea(kern::Body& body, double at) {
  for (const kern::Ref& face : kern::Faces(body)) {
    kern::PlanarProps props;
    if (kern::PlanarFaceProperties(face, 1e-9, props).ok() && std::fabs(props.centroid.y - at) < 1e-9) return props.area;
  }
  return -1;
}

class EllipticalFilletTest : public zoltest::KernelDocumentTest {
 protected:
  // The parent's edge through the middle blended by an elliptical fillet of
  // its own (a on the record's first side, b on the other), rebuilt.
  SolidClass* BlendOn(SolidClass* parent, const kern::Pt& middle, double a, double b, std::int32_t chain,
                      std::int32_t reversed = 0) {
    const int id = GetTopologyId(EdgeAt(*GetAcisEntity(parent), middle));
    int f1 = -1, f2 = -1;
    EXPECT_EQ(GetEntityEdgeFaceIds(parent, id, &f1, &f2), 1);
    auto* feature = new SolidClass;
    feature->Header.SubType = 235;
    feature->data.params[2] = 0.5;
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
    EXPECT_NEAR(SideFaceArea(*GetAcisEntity(chained), kSize), sideArea, 1e-6 * sideArea);
    EXPECT_TRUE(EdgeAt(*GetAcisEntity(chained), {kSize / 2, kSize, kSize}).IsNull()) << "the top edge is in the chain";
  }
  EXPECT_GT(std::fabs(took[0] - took[1]), 1e-3) << "the reversed record takes its distances the other way round";
  // As large as the first round, the sections round its arc meet at the
  // arc's centre: the corner a ball rolls.
  SolidClass* same = BlendOn(rounded, {kSize, kSize, (kSize - kRound) / 2}, kRound, kRound, 1, 0);
  EXPECT_NEAR(before - Volume(same), taken(kRound, kRound), 1e-6 * before);
}

// Run into an earlier blend of unequal distances whose rim on the side face
// bends tighter than the distance on that face, the chain cannot be blended
// (its sections would fold there): the upright alone is, and the user is
// told so; where the chain is blended, nothing is told.
TEST_F(EllipticalFilletTest, ARecordWhoseChainCannotBeBlendedIsBlendedAloneSayingSo) {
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
  const double before = Volume(first);
  zoltest::LogCapture log;
  SolidClass* alone = BlendOn(first, {kSize, kSize, top / 2}, kUpright, kUpright, 1);
  EXPECT_NEAR(before - Volume(alone), kQuarter * kUpright * kUpright * top, 1e-6 * before);
  EXPECT_TRUE(log.Contains("#" + std::to_string(kChainLeftText)));
  zoltest::LogCapture quiet;
  BlendOn(first, {kSize, kSize, top / 2}, 0.05, 0.05, 1);
  EXPECT_FALSE(quiet.Contains("#" + std::to_string(kChainLeftText))) << "a chain blended tells nothing";
}

}  // namespace
