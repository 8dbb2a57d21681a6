// Surfaces that combine or edit other entities' bodies, rebuilt from their
// links: booleans, joins and face copies, and what they do when an input
// is gone.
#include "cad_entities/curves/CombinationSurfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "acis/AcisBinding.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "cad_entities/surfaces/tests/surface_readback.h"
#include "kernel/MassProps.h"
#include "kernel/Measure.h"
#include "kernel/Pieces.h"
#include "kernel/FacetBodies.h"
#include "kernel/Primitives.h"
#include "kernel/Splits.h"
#include "kernel/Topology.h"

namespace {

// The value FailState holds after a Regenerate that could not rebuild the surface.
constexpr std::uint8_t kFailed = 3;

// Supplies a document with the kernel running and the curve services installed on top. Entities
// made by the helpers are appended to the document's list, so the tests hold plain pointers and do
// not delete them.
class CombinationSurfaceTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    InstallCurveKernelServices();
  }
  // A null body leaves the entity without one, which is how surfaces that are to be built from
  // their links begin. Otherwise release() passes the body over to the entity.
  ASurfClass* Surface(kern::BodyPtr body, std::uint8_t type = 225) {
    auto* surface = new ASurfClass;
    if (body) ReplaceAcisEntity(surface, body.release(), 1);
    surface->Header.SetSubType(type);
    list_.Append(surface);
    return surface;
  }
  // Links are added in the order of the inputs, and that order has a meaning: for a subtraction
  // the first is the body cut and the second the tool.
  ASurfClass* MadeFrom(std::uint8_t type, std::uint8_t kind, const std::vector<EntData*>& inputs) {
    ASurfClass* made = Surface(nullptr, type);
    for (EntData* input : inputs) LINK_AddLink(input, made, kind, 0, LinkFlag::kDependency);
    return made;
  }
};

// The outline repeats its first corner at the end, because only a closed wire bounds a sheet.
kern::BodyPtr Rectangle(double x0, double y0, double x1, double y1) {
  kern::BodyPtr wire, sheet;
  EXPECT_TRUE(kern::PolylineWire({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, {x0, y0, 0}}, wire).ok());
  EXPECT_TRUE(kern::CoverPlanarWire(*wire, sheet).ok());
  return sheet;
}

double AreaOf(EntData* entity) { return surfacetest::AreaOf(GetAcisEntity(entity)); }

// A 10 by 10 square and a 15 by 5 strip overlapping it by 5 by 5.
TEST_F(CombinationSurfaceTest, BooleansOfTwoSheets) {
  struct Case {
    const char* name;
    std::uint8_t type;
    bool swapped;
    double area;
  };
  // The square has area 100, the strip 75 and their overlap 25. So the union is 100 + 75 - 25 =
  // 150, and the two subtractions are 100 - 25 = 75 and 75 - 25 = 50, which shows that the order
  // of the links is respected.
  const Case cases[] = {
      {"unite", ASURF_UNION, false, 150},
      {"subtract the strip", ASURF_SUBTRACT, false, 75},
      {"subtract the square", ASURF_SUBTRACT, true, 50},
      {"intersect", ASURF_INTERSECT, false, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The inputs are made anew for each case because the strip is marked deleted at its end.
    EntData* square = Surface(Rectangle(0, 0, 10, 10));
    EntData* strip = Surface(Rectangle(5, 5, 20, 10));
    ASurfClass* made = MadeFrom(c.type, LINK_SURFACE_BOOLEAN, c.swapped ? std::vector<EntData*>{strip, square}
                                                                        : std::vector<EntData*>{square, strip});
    ASSERT_TRUE(made->Regenerate());
    EXPECT_NEAR(AreaOf(made), c.area, 1e-6);
    strip->Header.SetDeleted(1);
    EXPECT_FALSE(made->Regenerate()) << "an input deleted";
    // A failed rebuild marks the surface but leaves the last good body in place, so the area
    // measured next is still that of the earlier result.
    EXPECT_EQ(made->FailState, kFailed);
    EXPECT_NEAR(AreaOf(made), c.area, 1e-6) << "the result is kept";
  }
}

// The curved face of one half of a sphere cut through its middle.
kern::BodyPtr HalfSphere(bool upper) {
  kern::BodyPtr sphere;
  EXPECT_TRUE(kern::Sphere({0, 0, 0}, 5, sphere).ok());
  kern::SplitPieces pieces;
  EXPECT_TRUE(kern::SplitByPlane(*sphere, {0, 0, 0}, {0, 0, 1}, pieces).ok());
  std::vector<kern::BodyPtr>& side = upper ? pieces.front : pieces.behind;
  if (side.empty()) return nullptr;
  kern::Ref curved;
  double largest = 0;
  // The half is a solid with two faces, the flat disc of area 25 pi = 78.5 and the curved face of
  // 50 pi = 157.1, so the largest face is the curved one.
  for (const kern::Ref& face : kern::Faces(*side.front())) {
    double area = 0;
    if (kern::Area(face, 1e-6, area).ok() && area > largest) {
      largest = area;
      curved = face;
    }
  }
  kern::BodyPtr sheet;
  EXPECT_TRUE(kern::PieceBody(curved, sheet).ok());
  return sheet;
}

TEST_F(CombinationSurfaceTest, TwoHalfSpheresJoinIntoOneClosedBody) {
  EntData* upper = Surface(HalfSphere(true));
  EntData* lower = Surface(HalfSphere(false));
  ASSERT_NE(GetAcisEntity(upper), nullptr);
  ASSERT_NE(GetAcisEntity(lower), nullptr);
  ASurfClass* joined = MadeFrom(ASURF_JOIN, LINK_SURFACE_JOIN, {upper, lower});
  ASSERT_TRUE(joined->Regenerate());
  double area = 0, volume = 0;
  ASSERT_TRUE(kern::Area(*GetAcisEntity(joined), 1e-6, area).ok());
  EXPECT_NEAR(area, 4 * std::numbers::pi * 25, 1e-3);
  // The join sews the two sheets along their shared circle but does not merge them into one face.
  // A cutting disc left behind would show up here and in the area.
  EXPECT_EQ(kern::Faces(*GetAcisEntity(joined)).size(), 2u);
  // Only success is asked for; the volume itself is not compared.
  EXPECT_TRUE(kern::Volume(*GetAcisEntity(joined), 1e-6, volume).ok());
  upper->Header.SetDeleted(1);
  lower->Header.SetDeleted(1);
  EXPECT_FALSE(joined->Regenerate()) << "inputs deleted";
  EXPECT_NEAR(AreaOf(joined), 4 * std::numbers::pi * 25, 1e-3) << "the result is kept";
}

// A copy of a block's face: a face that is gone is taken again as the
// first; without any face the copy fails and keeps its body; without its
// source it becomes a detached face.
TEST_F(CombinationSurfaceTest, FaceCopiesFollowTheirSource) {
  SolidClass* block = BlockSolid({0, 0, 0}, {10, 10, 4});
  ASurfClass* copy = MadeFrom(ASURF_FACE_COPY, LINK_COPY, {block});
  // An id that no face of the block carries, so the lookup fails and the copy has to fall back on
  // the first face.
  copy->IntParams[0] = 987654;
  ASSERT_TRUE(copy->Regenerate()) << "the first face stands in";
  const double area = AreaOf(copy);
  // The faces of a 10 by 10 by 4 block have area 100 or 40. Which of them comes first is left
  // open.
  EXPECT_TRUE(std::fabs(area - 100) < 1e-9 || std::fabs(area - 40) < 1e-9) << area;

  EntData* faceless = LineClass::ConstructFromTwoPoints({0, 0, 0}, {1, 0, 0});
  list_.Append(faceless);
  ASurfClass* orphan = MadeFrom(ASURF_FACE_COPY, LINK_PROFILE, {faceless});
  // The orphan is given a 2 by 3 sheet beforehand, so that keeping the old body can be told from
  // having none.
  ReplaceAcisEntity(orphan, Rectangle(0, 0, 2, 3).release(), 1);
  EXPECT_FALSE(orphan->Regenerate()) << "the source has no face";
  EXPECT_EQ(orphan->FailState, kFailed);
  EXPECT_NEAR(AreaOf(orphan), 6, 1e-9) << "old body kept";

  // Losing the link is reported once: the first Regenerate returns false and changes the subtype
  // to a detached face, and from then on Regenerate succeeds with the body as it is.
  LINK_Unlink(block, copy);
  EXPECT_FALSE(copy->Regenerate());
  EXPECT_EQ(copy->Header.SubType, ASURF_DETACHED_FACE);
  EXPECT_TRUE(copy->Regenerate()) << "a detached face keeps its body";
  EXPECT_NEAR(AreaOf(copy), area, 1e-9);
}

// The section of a clipping plane at z = 2 through two blocks (10 by 10
// and 4 by 5) and a hidden third: one body of both sections, rebuilt when
// the plane moves off a block; none while the plane does not clip or once
// it is deleted.
TEST_F(CombinationSurfaceTest, AClipSurfaceIsThePlanesSectionOfTheVisibleSolids) {
  BlockSolid({0, 0, 0}, {10, 10, 4});
  SolidClass* small = BlockSolid({20, 0, 0}, {24, 5, 3});
  // Hidden but crossed by the plane; if it were counted the area would be 220 instead of 120.
  BlockSolid({40, 0, 0}, {50, 10, 4})->Header.Shown = 0;
  auto* plane = new SurfClass;
  plane->Header.SetSubType(SurfClass::kClipPlaneSubType);
  Pt3D origin{0, 0, 2};
  plane->AssignPoints(&origin, 1);
  plane->Normal = {0, 0, 1};
  plane->ClipOn = 1;
  list_.Append(plane);
  ASurfClass* clip = MadeFrom(ASURF_CLIP, LINK_SURFACE_CLIP, {plane});
  ASSERT_TRUE(clip->Regenerate());
  // At z = 2 the plane cuts both visible blocks: 10 * 10 + 4 * 5 = 120.
  EXPECT_NEAR(AreaOf(clip), 120, 1e-6) << "both visible sections";
  EXPECT_EQ(clip->Header.LayerId, small->Header.LayerId);

  // Above the small block's top at z = 3 but still below the large one's at z = 4, so one section
  // of 100 is left.
  origin.z = 3.5;
  plane->SetPts(0, origin);
  ASSERT_TRUE(clip->Regenerate());
  EXPECT_NEAR(AreaOf(clip), 100, 1e-6) << "above the small block";

  plane->ClipOn = 0;
  // A plane that does not clip is a valid state and not a failure: Regenerate returns true and the
  // body is removed, unlike the booleans, which keep theirs when an input is gone.
  EXPECT_TRUE(clip->Regenerate());
  EXPECT_EQ(GetAcisEntity(clip), nullptr) << "a plane that does not clip";
  // Clipping is turned on again so that there is a body for the deletion to remove.
  plane->ClipOn = 1;
  ASSERT_TRUE(clip->Regenerate());
  plane->Header.SetDeleted(1);
  EXPECT_TRUE(clip->Regenerate());
  EXPECT_EQ(GetAcisEntity(clip), nullptr) << "a deleted plane";

  // Having no linked plane at all is treated differently from a deleted one: the body stays and
  // Regenerate still returns true.
  ASurfClass* orphan = MadeFrom(ASURF_CLIP, LINK_SURFACE_CLIP, {});
  ReplaceAcisEntity(orphan, Rectangle(0, 0, 2, 3).release(), 1);
  EXPECT_TRUE(orphan->Regenerate());
  EXPECT_NEAR(AreaOf(orphan), 6, 1e-9) << "without a plane it keeps its body";
}

}  // namespace
