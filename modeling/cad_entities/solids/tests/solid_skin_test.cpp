// Skinned solids and face lofts rebuilt from their links: the solid each
// set of sections gives, every section taking part, and the failures that
// keep the old body (reported or silent as each case asks).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/ProfileBodies.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidSkins.h"
#include "kernel/Attributes.h"
#include "kernel/EdgeMakers.h"
#include "kernel/FaceQueries.h"
#include "kernel/FacetBodies.h"
#include "kernel/Isolines.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "testing/log_capture.h"

namespace {

constexpr double kSolidSkinPi = std::numbers::pi;

// Gives -1 for a missing body or a failed measurement, which no expected volume below can match.
double SolidSkinVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

// Counts the log lines that mention a message box, at most one per line, so a silent failure gives
// 0.
int SolidSkinReports(const zoltest::LogCapture& log) {
  int n = 0;
  for (const std::string& line : log.Lines()) n += line.find("message box") != std::string::npos;
  return n;
}

// Builds the sections, guides and solids that the skin tests link to a feature. The wires stay
// owned by the fixture while the curve entities merely point at them, so the two must be separated
// before the document is torn down.
class SkinTest : public zoltest::KernelDocumentTest {
 protected:
  void TearDown() override {
    // Detaches the borrowed wires first, so the document's teardown meets no curve that still
    // points at a body owned by wires_. The wires themselves are freed later, with the fixture.
    for (CurveClass* curve : curves_) curve->kernelEntity = nullptr;
    KernelDocumentTest::TearDown();
  }

 public:
  // Public, like the other makers, because the row lambdas and free functions below call them from
  // outside the class. The curve takes the raw pointer before the wire is moved into wires_; the
  // other way round it would get null.
  EntData* Curve(kern::BodyPtr wire) {
    auto* curve = new CurveClass;
    curve->kernelEntity = wire.get();
    wires_.push_back(std::move(wire));
    curves_.push_back(curve);
    list_.Append(curve);
    return curve;
  }
  EntData* Circle(double z, double r) {
    kern::BodyPtr edge;
    // EXPECT is used in these makers because ASSERT returns without a value and so can't stand in
    // a function that returns one.
    EXPECT_TRUE(kern::EllipseEdge({0, 0, z}, {0, 0, 1}, {r, 0, 0}, 1.0, 0, 2 * kSolidSkinPi, edge).ok());
    return Curve(std::move(edge));
  }
  // half is half the side length, so Square(0, 1) has side 2 and area 4.
  EntData* Square(double z, double half) {
    return Curve(MakePolylineWire({{-half, -half, z}, {half, -half, z}, {half, half, z}, {-half, half, z}}, true));
  }
  EntData* OpenVee(double z) { return Curve(MakePolylineWire({{0, 0, z}, {1, 0, z}, {1, 1, z}}, false)); }
  // Links the sources in the order given, which makes the order of the vector the order of the
  // sections.
  SolidClass* Feature(std::uint8_t subtype, std::uint8_t link, const std::vector<EntData*>& sources) {
    auto* solid = new SolidClass;
    solid->Header.SubType = subtype;
    list_.Append(solid);
    for (EntData* source : sources) LINK_AddLink(source, solid, link, 0, 0);
    return solid;
  }
  SolidClass* Skin(const std::vector<EntData*>& sections) {
    return Feature(kSkinSubtype, LINK_SOLID_SECTION, sections);
  }
  // A listed solid of a triangular prism from the height up by 1.
  SolidClass* Prism(double z) {
    kern::BodyPtr outline, sheet, body;
    // The first point is repeated at the end to close the triangle, whose area is 0.5; raised by 1
    // it gives a volume of 0.5.
    EXPECT_TRUE(kern::PolylineWire({{0, 0, z}, {1, 0, z}, {0, 1, z}, {0, 0, z}}, outline).ok());
    // The cover faces down, away from the sweep, as the underside of the prism should.
    EXPECT_TRUE(kern::CoverWireFacing(*outline, {0, 0, -1}, sheet).ok());
    EXPECT_TRUE(kern::ExtrudeFace(kern::Faces(*sheet).front(), {0, 0, 1}, 0, body).ok());
    auto* solid = new SolidClass;
    // The release hands the body to the solid, which owns it from here on.
    ReplaceAcisEntity(solid, body.release(), 1);
    list_.Append(solid);
    return solid;
  }
  // The feature already holds a body that failures must leave.
  void GiveABody(SolidClass* feature) { CopyAcisEntity(BlockSolid({50, 0, 0}, {51, 1, 1}), feature, 1); }

 protected:
  // Holds the wires for as long as the fixture lives; the entities in curves_ point into them.
  std::vector<kern::BodyPtr> wires_;
  std::vector<CurveClass*> curves_;
};

struct ShapeRow {
  const char* name;
  // A function and not a ready list, because the rows are created when the tests are registered,
  // before there is a fixture to make curves with.
  std::function<std::vector<EntData*>(SkinTest&)> sections;
  double volume;
  // An absolute allowance, not a share of the volume as in the shell tests.
  double tolerance;
};

class SkinShapes : public SkinTest, public testing::WithParamInterface<ShapeRow> {};

// Skins the row's sections and compares the volume with that of the straight solid through them,
// which also shows that the ends are capped.
TEST_P(SkinShapes, RebuildACappedSolidThroughEverySection) {
  const ShapeRow& row = GetParam();
  SolidClass* skin = Skin(row.sections(*this));
  zoltest::LogCapture log;
  ASSERT_EQ(RebuildModifiedOperation(skin), 1);
  EXPECT_EQ(SolidSkinReports(log), 0);
  EXPECT_NEAR(SolidSkinVolume(skin), row.volume, row.tolerance);
}

// The sections of a row are equal, so the volume is area times height: 4 pi * 5 for two circles of
// radius 2, pi * 4 for three unit circles up to height 4, and 4 * 3 for the squares.
INSTANTIATE_TEST_SUITE_P(
    Sections, SkinShapes,
    testing::Values(
        ShapeRow{"TwoCircles", [](SkinTest& t) { return std::vector<EntData*>{t.Circle(0, 2), t.Circle(5, 2)}; },
                 kSolidSkinPi * 4 * 5, 1e-3},
        ShapeRow{"ThreeCircles",
                 [](SkinTest& t) { return std::vector<EntData*>{t.Circle(0, 1), t.Circle(2, 1), t.Circle(4, 1)}; },
                 kSolidSkinPi * 4, 1e-2},
        ShapeRow{"FourSquares",
                 [](SkinTest& t) {
                   return std::vector<EntData*>{t.Square(0, 1), t.Square(1, 1), t.Square(2, 1), t.Square(3, 1)};
                 },
                 4 * 3, 1e-4},
        // Every one of 120 sections: the skin ends at the last one.
        ShapeRow{"AHundredAndTwentyCircles",
                 [](SkinTest& t) {
                   std::vector<EntData*> s;
                   // The last index is 119, at height 11.9, hence the volume of 11.9 pi. A skin
                   // that stopped at the hundredth section would reach just 9.9 and miss the
                   // tolerance by far.
                   for (int i = 0; i < 120; ++i) s.push_back(t.Circle(0.1 * i, 1));
                   return s;
                 },
                 kSolidSkinPi * 11.9, 1e-2}),
    [](const testing::TestParamInfo<ShapeRow>& info) { return info.param.name; });

struct SolidSkinFailureRow {
  const char* name;
  std::function<SolidClass*(SkinTest&)> make;
  // 0 means that the failure is expected to be silent, not that it goes unchecked.
  int reports;
};

class SkinFailures : public SkinTest, public testing::WithParamInterface<SolidSkinFailureRow> {};

// The feature gets its old body after the row has made and linked it. The rebuild must then return
// 0, report as often as the row says, and leave the volume exactly as it was.
TEST_P(SkinFailures, KeepTheOldBody) {
  const SolidSkinFailureRow& row = GetParam();
  SolidClass* skin = row.make(*this);
  GiveABody(skin);
  const double before = SolidSkinVolume(skin);
  zoltest::LogCapture log;
  EXPECT_EQ(RebuildModifiedOperation(skin), 0);
  EXPECT_EQ(SolidSkinReports(log), row.reports);
  EXPECT_DOUBLE_EQ(SolidSkinVolume(skin), before);
}

// A drafted skin between sections that lie on each other has no thickness.
SolidClass* Drafted(SkinTest& t) {
  // Both circles lie at height 0, so there is no distance for the drafts to act over. The same
  // values of 370 and 380 do build when the circles are 2 apart.
  SolidClass* s = t.Skin({t.Circle(0, 1), t.Circle(0, 2)});
  s->data.params[4] = 370;
  s->data.params[5] = 380;
  return s;
}

// A guide beside the sections, crossing neither.
SolidClass* GuidedApart(SkinTest& t) {
  // The circles have radius 1 and the guide stands at x = 3, so it stays 2 away from both of them.
  SolidClass* s = t.Skin({t.Circle(0, 1), t.Circle(2, 1)});
  LINK_AddLink(t.Curve(MakePolylineWire({{3, 0, 0}, {3, 0, 2}}, false)), s, LINK_SOLID_GUIDECURVE, 0, 0);
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkinFailures,
    testing::Values(
        // The silent first try sets the no-twist flag; the second one reports.
        SolidSkinFailureRow{"OneSection", [](SkinTest& t) { return t.Skin({t.Circle(0, 1)}); }, 1},
        SolidSkinFailureRow{"OpenEndSection", [](SkinTest& t) { return t.Skin({t.Circle(0, 1), t.OpenVee(2)}); }, 0},
        SolidSkinFailureRow{"DraftAngles", Drafted, 1}, SolidSkinFailureRow{"GuideApart", GuidedApart, 1}),
    [](const testing::TestParamInfo<SolidSkinFailureRow>& info) { return info.param.name; });

// The undrafted cylinder between two unit circles 2 apart holds 2 pi. The exact bulge is left
// open, so the test asks just for more than that, and for more than 4 pi through three sections up
// to height 4.
TEST_F(SkinTest, DraftsInForceWidenTheSkinAtBothEnds) {
  SolidClass* skin = Skin({Circle(0, 1), Circle(2, 1)});
  skin->data.params[4] = 370;
  skin->data.params[5] = 380;
  EXPECT_EQ(RebuildModifiedOperation(skin), 1);
  EXPECT_GT(SolidSkinVolume(skin), kSolidSkinPi * 2);
  // Through three sections as well.
  SolidClass* three = Skin({Circle(0, 1), Circle(2, 1), Circle(4, 1)});
  three->data.params[4] = 370;
  three->data.params[5] = 380;
  EXPECT_EQ(RebuildModifiedOperation(three), 1);
  EXPECT_GT(SolidSkinVolume(three), kSolidSkinPi * 4);
}

TEST_F(SkinTest, DraftsOutOfForceLeaveAPlainSkin) {
  SolidClass* skin = Skin({Circle(0, 1), Circle(2, 1)});
  // With 10 here in place of 370 the skin comes out as the plain cylinder, although the other
  // angle is still 380.
  skin->data.params[4] = 10;
  skin->data.params[5] = 380;
  EXPECT_EQ(RebuildModifiedOperation(skin), 1);
  EXPECT_NEAR(SolidSkinVolume(skin), kSolidSkinPi * 2, 1e-3);
}

// A single straight guide up the side of two unit circles: the skin is the
// cylinder between them.
TEST_F(SkinTest, ASingleGuideMakesTheSkin) {
  // The guide runs from (1, 0, 0) to (1, 0, 2) and so meets both circles, unlike the one in
  // GuidedApart that is refused.
  SolidClass* skin = Skin({Circle(0, 1), Circle(2, 1)});
  LINK_AddLink(Curve(MakePolylineWire({{1, 0, 0}, {1, 0, 2}}, false)), skin, LINK_SOLID_GUIDECURVE, 0, 0);
  zoltest::LogCapture log;
  ASSERT_EQ(RebuildModifiedOperation(skin), 1);
  EXPECT_EQ(SolidSkinReports(log), 0);
  EXPECT_NEAR(SolidSkinVolume(skin), kSolidSkinPi * 2, 1e-3);
}

// Four guides bowing out to radius 1.5 halfway up bend the skin of two unit
// circles out through their middles; a closed skin (closure 2) would need
// closed guides and is refused with a report.
TEST_F(SkinTest, GuidesBendTheSkinThroughThem) {
  // Closure 0 must build and closure 2 must be refused, with the same four guides.
  for (const std::int16_t closure : {0, 2}) {
    SCOPED_TRACE(closure);
    SolidClass* skin = Skin({Circle(0, 1), Circle(2, 1)});
    skin->data.S2 = closure;
    skin->data.params[1] = 1;
    std::vector<Pt3D> middles;
    for (const double d : {0.0, 90.0, 180.0, 270.0}) {
      const double c = std::cos(d * kSolidSkinPi / 180), s = std::sin(d * kSolidSkinPi / 180);
      kern::BodyPtr arc;
      // Each arc starts and ends on the two unit circles and passes through radius 1.5 at height
      // 1, so it touches both sections as a guide has to.
      ASSERT_TRUE(kern::ArcThroughPoints({c, s, 0}, {1.5 * c, 1.5 * s, 1}, {c, s, 2}, arc).ok());
      LINK_AddLink(Curve(std::move(arc)), skin, LINK_SOLID_GUIDECURVE, 0, 0);
      // Kept so that the finished skin can be measured against the outermost point of each guide.
      middles.push_back({1.5 * c, 1.5 * s, 1});
    }
    zoltest::LogCapture log;
    if (closure != 0) {
      EXPECT_EQ(RebuildModifiedOperation(skin), 0);
      EXPECT_EQ(SolidSkinReports(log), 1);
      continue;
    }
    ASSERT_EQ(RebuildModifiedOperation(skin), 1);
    EXPECT_EQ(SolidSkinReports(log), 0);
    // A deliberately loose bound: the arc turned fully round the axis would hold about 1.84 times
    // the plain cylinder.
    EXPECT_GT(SolidSkinVolume(skin), kSolidSkinPi * 2 * 1.3) << "bowed out beyond the plain cylinder";
    // The volume alone would not show that the skin follows all four guides, so the distance to
    // each middle point is measured. It starts at 1, far above the limit, so an unset value can't
    // pass.
    for (const Pt3D& middle : middles) {
      kern::Pt closest;
      double distance = 1;
      ASSERT_TRUE(kern::PointDistance(*GetAcisEntity(skin), {middle.x, middle.y, middle.z}, closest, distance).ok());
      EXPECT_LT(distance, 1e-3);
    }
  }
}

// The id of the face of the solid whose box lies flat at the height.
int FlatFaceAt(EntData* solid, double z) {
  // Needs a solid that has a body. Both the low and the high z of the box must match, which rules
  // out the side faces that merely touch the height; for a block from 0 to 1, height 1 gives its
  // top. Without a match the result is 0.
  for (const kern::Ref& face : kern::Faces(*GetAcisEntity(solid))) {
    kern::Box box;
    if (kern::ItemBox(face, true, box).ok() && std::fabs(box.low.z - z) < 1e-6 && std::fabs(box.high.z - z) < 1e-6)
      return kern::GetId(face);
  }
  return 0;
}

// result is what the rebuild returns, 1 for a loft made and 0 for one left alone.
struct LoftRow {
  const char* name;
  double magnitude;
  bool moveFace;  // the second face id no longer exists
  short result;
  int reports;
};

class FaceLofts : public SkinTest, public testing::WithParamInterface<LoftRow> {};

// Lofts from the top of one unit block at height 1 to the underside of another at height 3. The
// gap of 2 over an area of 1 gives a volume of 2, with or without a magnitude, because the faces
// lie straight above each other.
TEST_P(FaceLofts, LoftOnlyWhatTheKernelHonours) {
  const LoftRow& row = GetParam();
  SolidClass* low = BlockSolid({0, 0, 0}, {1, 1, 1});
  SolidClass* high = BlockSolid({0, 0, 3}, {1, 1, 4});
  SolidClass* loft = Feature(kFaceLoftSubtype, LINK_SOLID_LOFT, {low, high});
  // auxIndex names the face on the first linked solid and auxValue the one on the second, so they
  // must follow the order of the links.
  loft->data.auxIndex = FlatFaceAt(low, 1);
  loft->data.auxValue = row.moveFace ? 987654 : FlatFaceAt(high, 3);
  loft->data.params[0] = loft->data.params[1] = row.magnitude;
  GiveABody(loft);
  zoltest::LogCapture log;
  EXPECT_EQ(RebuildModifiedOperation(loft), row.result);
  EXPECT_EQ(SolidSkinReports(log), row.reports);
  // The old body has volume 1 and the loft 2, so this tells a replaced body from a kept one. A
  // face that is gone keeps the old body without a report.
  EXPECT_NEAR(SolidSkinVolume(loft), row.result == 1 ? 2.0 : 1.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, FaceLofts,
                         testing::Values(LoftRow{"NoMagnitude", 0, false, 1, 0}, LoftRow{"Magnitude", 1, false, 1, 0},
                                         LoftRow{"FaceGone", 0, true, 0, 0}),
                         [](const testing::TestParamInfo<LoftRow>& info) { return info.param.name; });

// A tangent loft from a square to a triangle builds; with a magnitude that
// is no number it cannot be built, is reported and keeps the old body.
TEST_F(SkinTest, ALoftThatCannotBeBuiltIsReportedAndKeepsTheOldBody) {
  SolidClass* low = BlockSolid({0, 0, 0}, {1, 1, 1});
  SolidClass* high = Prism(3);
  // NaN compares unequal to everything, itself included, so the check against 1.0 below sends it
  // to the failure branch.
  for (const double magnitude : {1.0, std::nan("")}) {
    SCOPED_TRACE(magnitude);
    SolidClass* loft = Feature(kFaceLoftSubtype, LINK_SOLID_LOFT, {low, high});
    loft->data.auxIndex = FlatFaceAt(low, 1);
    loft->data.auxValue = FlatFaceAt(high, 3);
    loft->data.params[0] = loft->data.params[1] = magnitude;
    GiveABody(loft);
    zoltest::LogCapture log;
    if (magnitude == 1.0) {
      EXPECT_EQ(RebuildModifiedOperation(loft), 1);
      EXPECT_EQ(SolidSkinReports(log), 0);
      // The square has area 1 and the triangle 0.5, and the gap is 2. The loft must therefore lie
      // between 1.0, the triangle carried all the way, and 2.0, the square carried all the way.
      EXPECT_GT(SolidSkinVolume(loft), 1.0);
      EXPECT_LT(SolidSkinVolume(loft), 2.0);
      continue;
    }
    EXPECT_EQ(RebuildModifiedOperation(loft), 0);
    EXPECT_EQ(SolidSkinReports(log), 1);
    EXPECT_NEAR(SolidSkinVolume(loft), 1.0, 1e-6);
  }
}

// A skin whose sections are solids takes the face ids from auxIndex and auxValue, as the face loft
// does, and must give the same volume of 2 between the same two blocks.
TEST_F(SkinTest, ASkinStartingAtASolidLoftsItsFaces) {
  SolidClass* low = BlockSolid({0, 0, 0}, {1, 1, 1});
  SolidClass* high = BlockSolid({0, 0, 3}, {1, 1, 4});
  SolidClass* skin = Skin({low, high});
  skin->data.auxIndex = FlatFaceAt(low, 1);
  skin->data.auxValue = FlatFaceAt(high, 3);
  EXPECT_EQ(RebuildModifiedOperation(skin), 1);
  EXPECT_NEAR(SolidSkinVolume(skin), 2.0, 1e-6);
}

}  // namespace
