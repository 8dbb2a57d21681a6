// Reversing a kernel surface turns it over and rebuilds the decals on it.
#include <gtest/gtest.h>

#include "acis/AcisBinding.h"
#include "cad_entities/core/EntityReverse.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/FaceQueries.h"
#include "kernel/FacetBodies.h"
#include "kernel/Topology.h"

namespace {

// Each test starts from the document that KernelDocumentTest sets up, which the kernel calls and
// links below work in.
class SurfaceReverseTest : public zoltest::KernelDocumentTest {};

// A decal that counts its rebuilds.
struct Decal : EntData {
  bool Regenerate() override {
    ++rebuilt;
    return true;
  }
  int rebuilt = 0;
};

// The square lies in the plane z = 0, so its normal has only a z part, and the sign of that part
// tells which way the sheet faces.
double SurfaceReverseNormalZ(ASurfClass& surface) {
  kern::Pt p, n;
  EXPECT_TRUE(kern::FacePointAndNormal(kern::Faces(*GetAcisEntity(&surface)).front(), 0.5, 0.5, p, n).ok());
  return n.z;
}

TEST_F(SurfaceReverseTest, ASurfaceTurnsOverAndItsDecalsAreRebuilt) {
  ASurfClass surface;
  kern::BodyPtr wire, sheet;
  ASSERT_TRUE(kern::PolylineWire({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}}, wire).ok());
  ASSERT_TRUE(kern::CoverPlanarWire(*wire, sheet).ok());
  ASSERT_TRUE(ReplaceAcisEntity(&surface, sheet.release(), 1));
  Decal decal;
  // ReverseEntity is given only the surface, so this link is what leads it to the decal.
  LINK_AddLink(&decal, &surface, LINK_RENDER_DECAL, 0, 0);
  const double before = SurfaceReverseNormalZ(surface);
  // With a zero here the comparison with -before would hold even if nothing had turned.
  ASSERT_NE(before, 0);
  ReverseEntity(&surface);
  EXPECT_EQ(surface.Reversed, 1);
  EXPECT_EQ(SurfaceReverseNormalZ(surface), -before);
  EXPECT_EQ(decal.rebuilt, 1);
  // A second reversal takes Reversed from 1 back to 0: it is a toggle, not a count.
  ReverseEntity(&surface);
  EXPECT_EQ(surface.Reversed, 0);
  EXPECT_EQ(SurfaceReverseNormalZ(surface), before);
  ReverseEntity(nullptr);
}

}  // namespace
