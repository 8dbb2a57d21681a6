// Kernel surfaces rebuilt as networks from the curves along their edges,
// with the deviation from the old surface that the box shows.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/ConstructionSurfaces.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/NetworkRebuild.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SplineFaces.h"
#include "cad_entities/surfaces/tests/surface_readback.h"
#include "kernel/Discs.h"
#include "kernel/FacetBodies.h"
#include "kernel/Topology.h"

namespace {

// Message boxes are silenced around each test. The mode found at the start is kept and put back in
// TearDown, so tests that run later see the setting they had before.
class NetworkRebuildTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    // Read before the mode is overwritten; the other way round TearDown would restore true
    // whatever the mode had been.
    wasSilent_ = SilentMessages();
    SetSilentMessages(true);
  }
  void TearDown() override {
    SetSilentMessages(wasSilent_);
    KernelDocumentTest::TearDown();
  }
  // Wraps a kernel body in a surface entity. release() gives up the pointer, so nothing here frees
  // the body after the call. A null body stops at the && and fails the expectation without
  // reaching ReplaceAcisEntity, and the surface comes back with no body bound. EXPECT is used
  // because the ASSERT macros need a function returning void.
  static std::unique_ptr<ASurfClass> Bound(kern::BodyPtr body) {
    auto surface = std::make_unique<ASurfClass>();
    EXPECT_TRUE(body && ReplaceAcisEntity(surface.get(), body.release(), 1));
    return surface;
  }
  // The corners are given in order round the outline. A sheet that fails to build is reported here
  // and then again by Bound.
  static std::unique_ptr<ASurfClass> Sheet(std::vector<kern::Pt> corners) {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::PolygonSheet(corners, body).ok());
    return Bound(std::move(body));
  }
  // A cubic patch over [0, 3] x [0, 3] with two inner control points raised.
  static std::unique_ptr<ASurfClass> Bump() {
    NurbSurfData net;
    net.countU = net.countV = 4;
    net.degreeU = net.degreeV = 3;
    // v runs fastest, so point (i, j) lands at index 4 * i + j, and the raised points (1, 1) and
    // (2, 2) are entries 5 and 10. The boundary points stay at z = 0, evenly spaced, so the four
    // edges are straight although the inside is not flat.
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) net.controlPoints.emplace_back(i, j, (i == 1 && j == 1) || (i == 2 && j == 2) ? 1.0 : 0.0);
    net.weights.assign(16, 1.0);
    // Each direction has 4 points and degree 3, so it needs 4 + 3 + 1 = 8 knots. Four equal knots
    // at either end leave a single span whose patch reaches its corner control points.
    net.knotsU = net.knotsV = {0, 0, 0, 0, 1, 1, 1, 1};
    net.knotCountU = net.knotCountV = 8;
    auto surface = std::make_unique<ASurfClass>();
    EXPECT_EQ(NurbDataToSurfaceEntity(&net, surface.get()), 1);
    return surface;
  }

 private:
  bool wasSilent_ = false;
};

// The number and closure of the boundary edges pick the construction: four sides split into two
// families of two for a net, three sides go into one family for a skin, and a single closed edge
// gives no construction.
TEST_F(NetworkRebuildTest, BoundaryCurvesChooseTheConstruction) {
  struct Case {
    const char* name;
    std::unique_ptr<ASurfClass> source;
    // classified is the return value and code the construction written through the pointer; the
    // two are checked apart because both building rows return 1 and differ in code.
    short classified, code;
    int familyA, familyB;
  };
  Case cases[] = {
      {"four-sided trimmed plane", Sheet({{0, 0, 0}, {4, 0.5, 0}, {3.5, 3, 0}, {0.5, 2.5, 0}}), 1, NetworkCode::kNet, 2, 2},
      {"three straight sides", Sheet({{0, 0, 0}, {4, 0, 0}, {1, 3, 0}}), 1, NetworkCode::kSkin, 3, 0},
      {"one closed edge", nullptr, 0, NetworkCode::kNone, 0, 0},
  };
  // The disc is built through an out parameter and so cannot be written inside the table. Its row
  // starts with a null source, which has to be filled before the loop runs.
  kern::BodyPtr disc;
  ASSERT_TRUE(kern::Disc({0, 0, 0}, {0, 0, 1}, 2, disc).ok());
  cases[2].source = Bound(std::move(disc));
  for (Case& c : cases) {
    NetworkFamilies families;
    short code = NetworkCode::kNone;
    EXPECT_EQ(ClassifyBoundaryCurves(c.source.get(), families, &code), c.classified) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(families.a.Count(), c.familyA) << c.name;
    EXPECT_EQ(families.b.Count(), c.familyB) << c.name;
  }
}

// Rebuilds each source and checks the deviation reported for it. A net is measured; a skin is
// built but reports -1, and so does the disc, for which no surface is made.
TEST_F(NetworkRebuildTest, FourAndThreeSidedSurfacesRebuiltWithTheirDeviations) {
  struct Case {
    const char* name;
    std::unique_ptr<ASurfClass> source;
    bool built;
    double most;  // the largest deviation allowed; below 0: none is measured
  };
  Case cases[] = {
      {"four-sided trimmed plane, net", Sheet({{0, 0, 0}, {4, 0.5, 0}, {3.5, 3, 0}, {0.5, 2.5, 0}}), true, 0.01},
      {"untrimmed cubic patch, isolines", Bump(), true, 0.01},
      {"three straight sides, skin", Sheet({{0, 0, 0}, {4, 0, 0}, {1, 3, 0}}), true, -1},
      {"disc, nothing", nullptr, false, -1},
  };
  kern::BodyPtr disc;
  ASSERT_TRUE(kern::Disc({0, 0, 0}, {0, 0, 1}, 2, disc).ok());
  cases[3].source = Bound(std::move(disc));
  for (Case& c : cases) {
    // 99 is neither -1 nor within 0 to 0.01, so a call that left the deviation unwritten would
    // fail in any row.
    double shown = 99;
    std::unique_ptr<ASurfClass> rebuilt = NetworkSurfaceFromEdges(c.source.get(), &shown);
    ASSERT_EQ(rebuilt != nullptr, c.built) << c.name;
    // Leaving here also keeps the disc row, whose rebuilt surface is null, away from the
    // dereferences below.
    if (c.most < 0) {
      EXPECT_EQ(shown, -1) << c.name;
      continue;
    }
    EXPECT_GE(shown, 0) << c.name;
    EXPECT_LE(shown, c.most) << c.name;
    EXPECT_EQ(kern::Faces(*GetAcisEntity(rebuilt.get())).size(), 1u) << c.name;
    // The surface handed back is the one whose deviation was shown.
    double measured = -1;
    ASSERT_EQ(MaxIsoCurveDeviation(c.source.get(), rebuilt.get(), &measured), 1) << c.name;
    EXPECT_DOUBLE_EQ(measured, shown) << c.name;
  }
}

// The parameter is the stream form, text or binary, in which the surface is written and read.
class NetworkReadBackTest : public NetworkRebuildTest, public ::testing::WithParamInterface<short> {};

using surfacetest::AreaOf;

// A network surface under the construction type its caller gives it, read
// back and rebuilt without the working curves it was made from: it keeps
// its sheet, as near to the old surface as before.
TEST_P(NetworkReadBackTest, NetworkSurfacesReadBackWithTheirSheet) {
  InstallCurveKernelServices();
  struct Case {
    const char* name;
    std::unique_ptr<ASurfClass> source;
    std::uint8_t type;
  };
  Case cases[] = {
      {"four-sided net", Sheet({{0, 0, 0}, {4, 0.5, 0}, {3.5, 3, 0}, {0.5, 2.5, 0}}), ASURF_NET},
      {"net of isolines", Bump(), ASURF_NET},
      {"three-sided skin", Sheet({{0, 0, 0}, {4, 0, 0}, {1, 3, 0}}), ASURF_SKIN},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ASurfClass> rebuilt = NetworkSurfaceFromEdges(c.source.get());
    ASSERT_NE(rebuilt, nullptr);
    // The type has to be on the surface before ReadBack takes it, because the loaded copy is
    // regenerated later under the type it carries.
    rebuilt->Header.SetSubType(c.type);
    double before = -1;
    ASSERT_EQ(MaxIsoCurveDeviation(c.source.get(), rebuilt.get(), &before), 1);
    std::unique_ptr<ASurfClass> loaded = surfacetest::ReadBack(*rebuilt, GetParam());
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(loaded->Regenerate());
    ASSERT_NE(GetAcisEntity(loaded.get()), nullptr);
    EXPECT_EQ(kern::Faces(*GetAcisEntity(loaded.get())).size(), 1u);
    const double area = AreaOf(GetAcisEntity(rebuilt.get()));
    // The tolerance scales with the area: the four-sided sheet covers 8.75, so its copy may differ
    // by about 9e-9.
    EXPECT_NEAR(AreaOf(GetAcisEntity(loaded.get())), area, area * 1e-9);
    double after = -1;
    // Both deviations are taken from the same source surface, so equal values mean the loaded copy
    // lies as near to it as the surface that was written.
    ASSERT_EQ(MaxIsoCurveDeviation(c.source.get(), loaded.get(), &after), 1);
    EXPECT_NEAR(after, before, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, NetworkReadBackTest, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         surfacetest::FormName);

}  // namespace
