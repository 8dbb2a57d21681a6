// Shaded faces of solids, kernel surfaces and meshes in a real OpenGL pass:
// a plate seen from behind is lit when its normals are turned towards the
// viewer (kernel surfaces and meshes with "FlipNormals"), culled for a
// solid while transparency is on; the triangle arrays are made when memory
// allows, and without them (short memory, a block that cannot be had) the
// faces are drawn facet by facet.
#include <cstdlib>
#include <memory>

#include "base/SystemMemory.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "display/ShadedDraw.h"
#include "display/ShadedEntityDraw.h"
#include "display/view/ShadedRenderOptions.h"
#include "math/ShadedArrays.h"
#include "math/gl/GLState.h"
#include "math/gl/tests_gl/gl_fixture.h"

using zoltest::GLPassTest;
using zoltest::kHeight;
using zoltest::kWidth;

namespace {

constexpr std::uint32_t kShadedBackground = 0xFFFFFFu;
constexpr RGBColor kPlateColour{200, 90, 40};

// The plate (-20, -15) ... (20, 15) in z = 0, its corners turning clockwise
// seen from the eye above it and its normals pointing down, away from the
// eye: the viewer sees its back.
const Pt3D kBackCorners[4] = {{-20, -15, 0}, {-20, 15, 0}, {20, 15, 0}, {20, -15, 0}};
const Pt3D kDown{0, 0, -1};

void FillBackPlate(EntityFacets& facets) {
  ASSERT_TRUE(facets.StartFaceFacets(3, 4, 1, 4));
  for (const Pt3D& p : kBackCorners) ASSERT_TRUE(facets.AddVertex(p, DPt3D{0, 0, -1}));
  ASSERT_TRUE(facets.AddFacet(0, 1, 2, 3));
}

// One light at the eye, whatever the passes before set up.
void LightFromTheEye(short on) {
  GL_ResetLights();
  if (!on) return;
  GLLight light;
  light.color = {255, 255, 255};
  light.points = {{0, 0, 50}};
  light.direction = {0, 0, -1};
  GL_AddLight(light);
}

std::uint64_t gProbeMiB = 4096;
std::uint64_t Probe(std::uint64_t* physical) {
  if (physical) *physical = gProbeMiB << 20;
  return gProbeMiB << 20;
}
void* NoBlocks(std::size_t) { return nullptr; }

class ShadedEntityDrawTest : public GLPassTest {
 protected:
  void SetUp() override {
    GLPassTest::SetUp();
    if (IsSkipped()) return;
    options_.CurrentMode = 3;
    gRenderOptions = &options_;
    GL_SetLightSetup(LightFromTheEye);
    SetAvailableMemoryProbe(Probe);
    gProbeMiB = 4096;
  }
  void TearDown() override {
    SetAvailableMemoryProbe(nullptr);
    SetShadedBlockAllocator(nullptr);
    GL_SetLightSetup(nullptr);
    gRenderOptions = nullptr;
    SetShadedPass(false);
    GLPassTest::TearDown();
  }
  // Draws the entity in a shaded pass of mode 3 (twice: the lights are set
  // up by the first pass); the count the last draw answered.
  int Draw(EntData* e, short mode = 3) {
    int drawn = 0;
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_EQ(GL_Control(1, &view, mode), 1);
      globals->DrawingInGL = 1;
      SetShadedPass(true);
      GL_SetColor(kPlateColour);
      drawn = DrawShadedEntity(e, mode);
      SetShadedPass(false);
      globals->DrawingInGL = 0;
      GL_Control(2, &view, mode);
    }
    return drawn;
  }
  // A pixel of the plate away from the light's highlight in its middle.
  std::uint32_t PlatePixel() const { return Pixel(15, 13); }
  int Brightness() const {
    const std::uint32_t p = PlatePixel();
    return static_cast<int>((p >> 16) & 0xFF) + static_cast<int>((p >> 8) & 0xFF) + static_cast<int>(p & 0xFF);
  }
  ShadedRenderOptions options_;
};

std::unique_ptr<EntData> BackPlate(int kind) {
  if (kind == EntKind::kMesh) return std::make_unique<MeshClass>(kBackCorners, 4, kDown);
  if (kind == EntKind::kSolid) {
    auto solid = std::make_unique<SolidClass>();
    FillBackPlate(solid->data.faceList);
    return solid;
  }
  auto surface = std::make_unique<ASurfClass>();
  FillBackPlate(surface->Facets);
  return surface;
}

// Normals turn towards the eye by kind and option; solids are culled while
// transparency is on, kernel surfaces and meshes never.
TEST_F(ShadedEntityDrawTest, APlateSeenFromBehindByKindAndOption) {
  if (IsSkipped()) return;
  enum Seen { kCulled, kDark, kLit };
  struct Case {
    const char* name;
    int kind;
    std::uint8_t flip;
    short transparency;
    Seen seen;
    short normalMode;
  };
  const Case cases[] = {
      {"solid, transparency on", EntKind::kSolid, 1, 1, kCulled, 2},
      {"solid, transparency off: never flipped", EntKind::kSolid, 1, 0, kDark, 2},
      {"kernel surface, flip on", EntKind::kKernelSurface, 1, 1, kLit, 3},
      {"kernel surface, flip off", EntKind::kKernelSurface, 0, 1, kDark, 2},
      {"mesh, flip on", EntKind::kMesh, 1, 1, kLit, 3},
      {"mesh, flip off", EntKind::kMesh, 0, 0, kDark, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options_.FlipNormals = c.flip;
    globals->TransparencyOn = c.transparency;
    std::unique_ptr<EntData> plate = BackPlate(c.kind);
    plate->Header.Pen.Color = kPlateColour;
    EXPECT_EQ(ShadedNormalMode(plate.get()), c.normalMode);
    EXPECT_EQ(Draw(plate.get()), 2) << "two triangles";
    const std::uint32_t middle = PlatePixel();
    if (c.seen == kCulled) {
      EXPECT_EQ(middle, kShadedBackground);
    } else {
      EXPECT_NE(middle, kShadedBackground);
      if (c.seen == kLit)
        EXPECT_GT(Brightness(), 280) << Brightness();
      else
        EXPECT_LT(Brightness(), 150) << Brightness();
    }
  }
  globals->TransparencyOn = 1;
}

// Arrays when memory allows, kept and drawn again from; short memory draws
// facet by facet and allocates nothing, unless the arrays are there; a
// block that cannot be had leaves the entity drawn facet by facet.
TEST_F(ShadedEntityDrawTest, ArraysByMemoryAndFacetByFacetWithout) {
  if (IsSkipped()) return;
  struct Case {
    const char* name;
    std::uint64_t freeMiB;
    bool blocks;        // the allocator gives blocks
    bool madeBefore;    // arrays made by an earlier draw
    int answered;       // triangles from arrays, facets facet by facet
    bool arraysAfter;
  };
  const Case cases[] = {
      {"plenty", 4096, true, false, 2, true},
      {"short, none made", 100, true, false, 1, false},
      {"short, made before", 50, true, true, 2, true},
      {"no block to be had", 4096, false, false, 1, false},
  };
  options_.FlipNormals = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<EntData> plate = BackPlate(EntKind::kKernelSurface);
    if (c.madeBefore) Draw(plate.get());
    gProbeMiB = c.freeMiB;
    SetShadedBlockAllocator(c.blocks ? nullptr : NoBlocks);
    EXPECT_EQ(Draw(plate.get()), c.answered);
    EXPECT_NE(PlatePixel(), kShadedBackground) << "drawn either way";
    int count = 0;
    GetShadedArrays(plate.get(), &count, nullptr, nullptr);
    EXPECT_EQ(count > 0, c.arraysAfter);
    SetShadedBlockAllocator(nullptr);
    gProbeMiB = 4096;
  }
}

// New facets make the arrays stale: they are made again from the new ones.
TEST_F(ShadedEntityDrawTest, ArraysFollowTheFacets) {
  if (IsSkipped()) return;
  auto surface = std::make_unique<ASurfClass>();
  FillBackPlate(surface->Facets);
  Draw(surface.get());
  int count = 0;
  GetShadedArrays(surface.get(), &count, nullptr, nullptr);
  EXPECT_EQ(count, 18);
  // A second facet in the face: the arrays are stale at once.
  ASSERT_TRUE(surface->Facets.AddFacet(0, 2, 3, -1));
  GetShadedArrays(surface.get(), &count, nullptr, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Draw(surface.get()), 3);
  GetShadedArrays(surface.get(), &count, nullptr, nullptr);
  EXPECT_EQ(count, 27);
}

// Nothing in mode 16, nor in the wire-frame modes, nor outside a pass.
TEST_F(ShadedEntityDrawTest, ModesThatDrawNoFaces) {
  if (IsSkipped()) return;
  std::unique_ptr<EntData> plate = BackPlate(EntKind::kMesh);
  for (const short mode : {1, 7, 8, 12, 16}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(Draw(plate.get(), mode), 0);
    EXPECT_EQ(PlatePixel(), kShadedBackground);
  }
  EXPECT_EQ(DrawShadedEntity(plate.get(), 3), 0) << "outside a shaded pass";
}

// Selection halves the colour, a layer's colour is not halved on a solid's
// faces, black and white shade as greys.
TEST_F(ShadedEntityDrawTest, FaceColours) {
  if (IsSkipped()) return;
  SolidClass solid;
  solid.Header.Pen.Color = {200, 100, 50};
  RGBColor c;
  ASSERT_TRUE(SolidFaceShadedColor(3, solid, 1, &c));
  EXPECT_EQ(c, (RGBColor{200, 100, 50}));
  solid.Header.Selected = 1;
  ASSERT_TRUE(SolidFaceShadedColor(3, solid, 1, &c));
  EXPECT_EQ(c, (RGBColor{100, 50, 25}));
  ASSERT_TRUE(ShadedColorOf(3, &solid, &c));
  EXPECT_EQ(c, (RGBColor{100, 50, 25}));
  solid.Header.Selected = 0;
  solid.Header.Pen.Color = {0, 0, 0};
  ASSERT_TRUE(ShadedColorOf(3, &solid, &c));
  EXPECT_EQ(c, (RGBColor{120, 120, 120}));
  EXPECT_FALSE(ShadedColorOf(9, &solid, &c)) << "the analysis sets no colour";
  ASSERT_TRUE(ShadedColorOf(7, &solid, &c));
  EXPECT_EQ(c, (RGBColor{255, 255, 255})) << "the background";
}

}  // namespace
