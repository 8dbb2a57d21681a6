// Transforms and copies of kernel surfaces: the facets move with the body
// for moves, turns and even scales; mirrors and uneven scales drop them,
// and a transform the user stopped frees them.
#include <gtest/gtest.h>

#include "acis/AcisBinding.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Body.h"
#include "kernel/FacetBodies.h"
#include "math/FaceList.h"

namespace {

class SurfaceTransformTest : public zoltest::KernelDocumentTest {
 protected:
  // A listed 4 x 4 square sheet with its facets made.
  ASurfClass* Square() {
    auto* surface = new ASurfClass;
    list_.Append(surface);
    kern::BodyPtr wire, sheet;
    EXPECT_TRUE(kern::PolylineWire({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}}, wire).ok());
    EXPECT_TRUE(kern::CoverPlanarWire(*wire, sheet).ok());
    EXPECT_TRUE(ReplaceAcisEntity(surface, sheet.release(), 1));
    // The facets must exist before a transform, or a later HasFaces() of false could mean never
    // made instead of dropped.
    EXPECT_TRUE(surface->EnsureFacets());
    return surface;
  }
};

// The largest x of the facet vertices.
float MaxX(const ASurfClass& surface) {
  // Without any vertices the result stays at -1e30, which fails every expected value in the cases.
  float x = -1e30f;
  for (const FaceRecord& face : surface.Facets.Faces()->Faces())
    for (const DPt3D& v : face.vertices) x = std::max(x, v.x);
  return x;
}

// One row serves both the transform and the copy test. maxX is read only when carried is true, so
// the 0 in the dropped rows is a filler.
struct XformCase {
  const char* name;
  Xform3D xform;
  bool stopped;
  bool carried;
  float maxX;  // of the carried facets
};

// The square spans x from 0 to 4, which gives the expected maxima: moving by 10 gives 14, the half
// turn takes it to -4..0 and so gives 0, and doubling gives 8.
std::vector<XformCase> Cases() {
  Xform3D move, turn, scale, stretch, mirror;
  move.Translate(10, 0, 0);
  turn.SetAxisRotation(3, 180);
  scale.ScaleUniform(2);
  stretch.Scale(2, 1, 1);
  // The matrix entry is written directly here, so the type is set by hand to agree with it.
  mirror.m[0][0] = -1;
  mirror.SetType(XformType::kMirror);
  return {{"move", move, false, true, 14},    {"turn", turn, false, true, 0},
          {"even scale", scale, false, true, 8}, {"uneven scale", stretch, false, false, 0},
          {"mirror", mirror, false, false, 0}, {"stopped move", move, true, false, 0}};
}

TEST_F(SurfaceTransformTest, TheFacetsMoveAlongOrAreDropped) {
  for (const XformCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    ASurfClass* surface = Square();
    ASSERT_TRUE(surface->Facets.HasFaces());
    // The interrupt is raised only around Transform and cleared straight after, so that the next
    // case can build and facet its square undisturbed.
    context_.KernelInterrupt = c.stopped ? kErrorInterrupted : 0;
    XformRequest request;
    request.mode = kXformAllPoints;
    request.xform = c.xform;
    surface->Transform(request);
    context_.KernelInterrupt = 0;
    EXPECT_EQ(surface->Facets.HasFaces(), c.carried);
    if (c.carried) {
      EXPECT_NEAR(MaxX(*surface), c.maxX, 1e-4);
    }
  }
}

TEST_F(SurfaceTransformTest, ACopyHoldsOnlyItsBodyAndItsFacets) {
  for (const XformCase& c : Cases()) {
    // The stopped case has the same matrix as the plain move. No interrupt is raised in this test,
    // so its expectation of dropped facets would not apply.
    if (c.stopped) continue;
    SCOPED_TRACE(c.name);
    ASurfClass* surface = Square();
    // A construction type is set first, so that finding ASURF_BODY on the copy shows that Copy
    // changed it.
    surface->Header.SetSubType(11);
    std::unique_ptr<EntData> made(surface->Copy(c.xform));
    auto* copy = dynamic_cast<ASurfClass*>(made.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Header.SubType, ASURF_BODY);
    ASSERT_NE(copy->Body, nullptr);
    EXPECT_EQ(copy->Facets.HasFaces(), c.carried);
    if (c.carried) {
      EXPECT_NEAR(MaxX(*copy), c.maxX, 1e-4);
    }
  }
}

}  // namespace

namespace {

// A body-only surface showing its control net takes moved control points
// as its shape.
TEST_F(SurfaceTransformTest, MovedControlPointsReshapeABodyOnlySurface) {
  ASurfClass* surface = Square();
  surface->Header.SetSubType(ASURF_BODY);
  surface->Header.DisplayFlags = 1;
  // With the control net shown, Regenerate fills NurbData and the definition points, and the rest
  // of the test needs both.
  ASSERT_TRUE(surface->Regenerate());
  ASSERT_NE(surface->NurbData, nullptr);
  ASSERT_GE(surface->NumDefPts, 4);
  const std::int32_t corner = 0;
  // Only point 0 is referenced, and kXformReferencedPoints moves just that one, so its z goes from
  // 0 to 3.
  surface->SetPointRefs(1, &corner, 0);
  // Taken before the transform: a different number afterwards tells a rebuilt body from one that
  // was left alone.
  const std::uint64_t generation = surface->Body->Generation();
  XformRequest request;
  request.mode = kXformReferencedPoints;
  request.xform.Translate(0, 0, 3);
  surface->Transform(request);
  EXPECT_EQ(surface->Pts[0].z, 3);
  ASSERT_NE(surface->Body, nullptr);
  EXPECT_NE(surface->Body->Generation(), generation) << "the body was made again";
  Pt3D min{1e30, 1e30, 1e30}, max{-1e30, -1e30, -1e30};
  surface->GetExtents(0, &min, &max);
  EXPECT_NEAR(max.z, 3, 1e-6);
}

}  // namespace
