// The elliptical fillet of two distances: the distances go to the sides by
// the record's reversed flag, inverted while value 6 is set.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/EdgeFaceIds.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidFillet.h"
#include "kernel/FaceQueries.h"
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

class EllipticalFilletTest : public zoltest::KernelDocumentTest {};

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

}  // namespace
