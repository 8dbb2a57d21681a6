// Extents and picks of a block and a cylinder seen from above: clicks on a
// face, on an edge and beside the solid; windows around the whole solid,
// inside a face and across one side.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "acis/AcisBinding.h"
#include "base/tests/staged_strings.h"
#include "base/zolList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidClipCap.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "cad_entities/core/WindowPick.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "math/FaceList.h"

namespace {

// Bits for a request's PickFlags, which may be joined, as faces and points are below. A request
// left without them asks for whole entities.
constexpr std::uint32_t kFaces = 0x4;
constexpr std::uint32_t kEdges = 0x2;
constexpr std::uint32_t kPoints = 0x1;

// A top view of the square -10..10 on 200 x 200 pixels.
class SolidPickTest : public zoltest::KernelDocumentTest {
 protected:
  // The window is 20 units wide on 200 pixels, so one unit is 10 pixels, the origin is at pixel
  // (100, 100) and y runs downwards: the model point (2, 2) is at pixel (120, 80). The click tests
  // rely on this scale. The view and render options are members reached through globals, so both
  // pointers must be set before any pick.
  void SetUp() override {
    KernelDocumentTest::SetUp();
    view_.eye = {0, 0, 10};
    view_.up = {0, 1, 0};
    view_.windowMin = {-10, -10, 0};
    view_.windowMax = {10, 10, 0};
    view_.screenRight = 200;
    view_.screenBottom = 200;
    gCurView = &view_;
    savedDisplay_ = gRenderOptions;
    gRenderOptions = &display_;
    // The point is the base centre, so the block spans 0 to 4 in x and y and 0 to 2 in z. The
    // cylinder stands clear of it, from -7 to -3 in x and y, so a click or window can reach one
    // without the other.
    block = new BlockClass(&corner, 4.0, 4.0, 2.0);
    cylinder = new CylinderClass(Pt3D{-5, -5, 0}, 2.0, 2.0, 3.0);
    for (SolidClass* s : {block, cylinder}) {
      ASSERT_NE(GetAcisEntity(s), nullptr);
      list_.Append(s);
    }
  }
  // Both globals point into this fixture, so they are put back before it goes away.
  void TearDown() override {
    gRenderOptions = savedDisplay_;
    gCurView = nullptr;
    KernelDocumentTest::TearDown();
  }
  // The window between two model points, in the view's plane.
  static void Window(Pt3D a, Pt3D b, double rect[4]) {
    Pt3D p[2] = {a, b};
    ViewClass::Project(gCurView, 2, p, 0);
    rect[kPickLeft] = std::min(p[0].x, p[1].x);
    rect[kPickRight] = std::max(p[0].x, p[1].x);
    rect[kPickBottom] = std::min(p[0].y, p[1].y);
    rect[kPickTop] = std::max(p[0].y, p[1].y);
  }
  // The display mode of the last redraw, and the block with or without its
  // facets.
  void ShowBlock(std::uint8_t displayMode, bool faceted) {
    display_.CurrentMode = displayMode;
    if (faceted) {
      block->EnsureFacets();
    } else {
      block->data.faceList.Free();
    }
  }
  ViewClass view_;
  ShadedRenderOptions display_;
  ShadedRenderOptions* savedDisplay_ = nullptr;
  Pt3D corner{2, 2, 0};  // the block's base centre
  SolidClass* block = nullptr;
  SolidClass* cylinder = nullptr;
};

TEST_F(SolidPickTest, ExtentsHoldTheBody) {
  struct Case {
    SolidClass** solid;
    Pt3D min, max;
  };
  const Case cases[] = {{&block, {0, 0, 0}, {4, 4, 2}}, {&cylinder, {-7, -7, 0}, {-3, -3, 3}}};
  for (const Case& c : cases) {
    SolidClass* solid = *c.solid;
    // The bare body has to come first: once EnsureFacets has run the solid keeps its facets, and
    // the unfaceted reading could no longer be tested.
    for (const bool faceted : {false, true}) {
      SCOPED_TRACE(std::to_string(solid->Header.SubType) + (faceted ? " faceted" : " unfaceted"));
      if (faceted) solid->EnsureFacets();
      EXPECT_EQ(solid->data.faceList.HasFaces(), faceted);
      // The box starts inside out, with the smallest corner far above and the largest far below,
      // so that any real point widens it and an untouched box is easily seen.
      Pt3D min{1e12, 1e12, 1e12}, max{-1e12, -1e12, -1e12};
      solid->GetExtents(0, &min, &max);
      // Extents read from facets are held to a tighter tolerance than those read from the body.
      const double tol = faceted ? 1e-6 : 1e-3;
      EXPECT_NEAR(min.x, c.min.x, tol);
      EXPECT_NEAR(min.y, c.min.y, tol);
      EXPECT_NEAR(min.z, c.min.z, tol);
      EXPECT_NEAR(max.x, c.max.x, tol);
      EXPECT_NEAR(max.y, c.max.y, tol);
      EXPECT_NEAR(max.z, c.max.z, tol);
    }
  }
  // Facets spread wider than 1e12 are dropped and the body tells.
  ASSERT_TRUE(block->StartFaceFacets(99, 1, 0, 1));
  ASSERT_TRUE(block->data.faceList.AddVertex(Pt3D{2e12, 0, 0}, DPt3D{0, 0, 1}));
  Pt3D min{1e12, 1e12, 1e12}, max{-1e12, -1e12, -1e12};
  block->GetExtents(0, &min, &max);
  // The far vertex must not show: x ends at 4 again, as the body says, and the facets are gone,
  // the good ones included.
  EXPECT_NEAR(max.x, 4, 1e-3);
  EXPECT_FALSE(block->data.faceList.HasFaces());
  // A hidden split source has no extents of its own.
  block->Header.SetSubType(kSolidSubtypeSplitSource);
  // The extents are deleted and set to null first, so that a box found afterwards could only have
  // been made by ComputeExtents.
  delete block->Extents;
  block->Extents = nullptr;
  block->ComputeExtents(17);
  EXPECT_EQ(block->Extents, nullptr);
}

// A click that asks for whole entities hits a solid inside its faces only
// while the views show faces; in wireframe only its edges are there to hit.
TEST_F(SolidPickTest, ClicksInsideAFaceHitTheSolidWhereFacesAreShown) {
  // The clicks stand at least 2 units, or 20 pixels, from the block's sides, so no edge is near
  // enough to be hit and only the treatment of faces decides the result.
  struct Case {
    const char* what;
    std::uint8_t displayMode;
    Pt3D at;
    bool faceted;
    bool hit;
  };
  const Case cases[] = {
      {"wireframe, inside the top face", 1, {2, 2, 0}, true, false},
      {"shaded, inside the top face", 2, {2, 2, 0}, true, true},
      {"shaded, inside the top face, no facets yet", 2, {2, 2, 0}, false, true},
      {"hidden lines, inside the top face", 7, {2, 2, 0}, true, true},
      {"shaded, beside the block", 2, {6, 2, 0}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowBlock(c.displayMode, c.faceted);
    // Checks that the facets are really there or really gone, as the case without them is about a
    // pick that must manage without.
    ASSERT_EQ(block->data.faceList.HasFaces(), c.faceted);
    // PickFlags stays at its default here, which makes this a request for the whole entity.
    SelectRequest request;
    double rect[4];
    // Turns the model point into pixels by the fixture's scale: (6, 2) becomes (160, 80), which is
    // 20 pixels to the right of the block's side at 140.
    PickRectAt(gCurView, static_cast<short>(100 + 10 * c.at.x), static_cast<short>(100 - 10 * c.at.y), 8, rect);
    PickRecord record;
    record.ClickPick = 1;
    EXPECT_EQ(block->Pick(&request, rect, &record) != 0, c.hit);
    if (c.hit) {
      EXPECT_EQ(record.Kind, kHitWholeEntity);
      // With the whole solid hit there is no face or edge to name, and the first hit reads -1.
      EXPECT_EQ(record.FirstHit(), -1);
    }
  }
}

// Runs clicks and windows through the same call; the record's ClickPick tells Pick which of the
// two it has. The kind found is 4 for a point, 5 for an edge and 6 for a face.
TEST_F(SolidPickTest, ClicksAndWindowsPickFacesAndEdges) {
  struct Case {
    const char* what;
    SolidClass** solid;
    bool click;
    Pt3D a, b;  // the click point, or the window's corners
    std::uint32_t flags;
    int hits;   // -1: any number but at least one
    std::uint8_t kind;
  };
  // A window takes only what lies wholly inside it. The one from x 3 to 5 holds the four edges of
  // the side at x 4, while the edges running along x reach out of it and are left. That side, seen
  // edge-on, is also the only face it holds. Round the whole block there are 6 faces; round the
  // cylinder 3, its two ends and its wall.
  const Case cases[] = {
      {"click on the top face", &block, true, {2, 2, 0}, {}, kFaces, -1, 6},
      {"click on a side edge", &block, true, {4, 2, 0}, {}, kEdges, 1, 5},
      {"click beside the block", &block, true, {8, 8, 0}, {}, kFaces, 0, 0},
      {"click on a corner asking for points", &block, true, {4, 4, 0}, {}, kFaces | kPoints, -1, 4},
      {"window round the block", &block, false, {-1, -1, 0}, {5, 5, 0}, kFaces, 6, 6},
      {"window inside the top face", &block, false, {1, 1, 0}, {3, 3, 0}, kFaces, 0, 0},
      {"window across the right side", &block, false, {3, -1, 0}, {5, 5, 0}, kEdges, 4, 5},
      {"window across the right side, faces: the side seen edge-on", &block, false, {3, -1, 0}, {5, 5, 0}, kFaces,
       1, 6},
      {"window across the top face's middle", &block, false, {1, -1, 0}, {3, 5, 0}, kFaces, 0, 0},
      {"click on the cylinder's top", &cylinder, true, {-5, -5, 0}, {}, kFaces, -1, 6},
      {"click beside the cylinder", &cylinder, true, {-9, -1, 0}, {}, kFaces, 0, 0},
      {"window round the cylinder", &cylinder, false, {-8, -8, 0}, {-2, -2, 0}, kFaces, 3, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SelectRequest request;
    request.PickFlags = c.flags;
    double rect[4];
    if (c.click) {
      // The same conversion as above, with y turned over because pixels count downwards.
      const short x = static_cast<short>(100 + 10 * c.a.x), y = static_cast<short>(100 - 10 * c.a.y);
      PickRectAt(gCurView, x, y, 8, rect);
    } else {
      Window(c.a, c.b, rect);
    }
    PickRecord record;
    record.ClickPick = c.click ? 1 : 0;
    const short hit = (*c.solid)->Pick(&request, rect, &record);
    EXPECT_EQ(hit != 0, c.hits != 0);
    // When nothing is hit the rest of the record is not looked at.
    if (c.hits == 0) continue;
    EXPECT_EQ(record.Kind, c.kind);
    if (c.hits > 0) {
      EXPECT_EQ(record.HitCount, c.hits);
    } else {
      EXPECT_GE(record.HitCount, 1);
    }
  }
}

// Where faces are drawn (shaded and hidden lines), a face click takes the
// face seen under the pointer; in wireframe every face the ray passes is
// offered. The block is seen from above at an angle, with its facets made.
TEST_F(SolidPickTest, AFaceClickTakesTheFaceSeenWhereFacesAreShown) {
  // The view now looks down at a slant along (-10, 10, -11). The up direction has to become z,
  // which in the view from above was the line of sight itself.
  view_.eye = {12, -8, 12};
  view_.target = {2, 2, 1};
  view_.up = {0, 0, 1};
  // Gives the picker a way to reach a solid's facets. The hook is global, so it is taken back at
  // the end of the test.
  SetPickFaceListSource(
      [](EntData* e) -> const FaceListClass* { return static_cast<SolidClass*>(e)->data.faceList.Faces(); });
  struct Case {
    const char* what;
    std::uint8_t displayMode;
    bool faceted;
    int hits;
  };
  const Case cases[] = {
      {"wireframe: top and bottom", 1, false, 2},
      {"shaded: the top", 2, true, 1},
      {"shaded, no facets yet: the top", 2, false, 1},
      {"hidden lines: the top", 7, true, 1},
  };
  // The view stays the same for all cases, so the top's centre is projected once. The ray through
  // (2, 2, 2) reaches z 0 near (0.18, 3.82), still within the block's base, so it leaves through
  // the bottom and wireframe offers two faces.
  Pt3D top{2, 2, 2};
  ViewClass::Project(gCurView, 1, &top, 0);
  const double rect[4] = {top.x - 0.1, top.y - 0.1, top.x + 0.1, top.y + 0.1};
  std::int32_t topFace = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowBlock(c.displayMode, c.faceted);
    SelectRequest request;
    request.PickFlags = kFaces;
    PickRecord record;
    record.ClickPick = 1;
    ASSERT_NE(block->Pick(&request, rect, &record), 0);
    EXPECT_EQ(record.Kind, 6);
    EXPECT_EQ(record.HitCount, c.hits);
    // The id of the top is not known beforehand. The first case records it and the later ones must
    // put the same face first; the height of 2 checked below shows that it is the top.
    if (topFace < 0) topFace = record.FirstHit();
    EXPECT_EQ(record.FirstHit(), topFace) << "the face nearest the eye comes first";
    EXPECT_NEAR(record.HitPoints[0].z, 2, 1e-6);
  }
  SetPickFaceListSource(nullptr);
}

// A block 4 x 4 x 3 seen isometrically: the ray through the top's centre
// passes the middle of the back vertical edge, hidden behind the top where
// faces are drawn. There a click takes the face seen, and an edge or a
// corner only where it shows; wireframe hides nothing.
TEST_F(SolidPickTest, AnEdgeClickTakesOnlyEdgesSeenWhereFacesAreShown) {
  // Stands on the same base as the fixture's block, but the picks are made on this solid alone, so
  // the lower block does not take part.
  auto* tall = new BlockClass(&corner, 4.0, 4.0, 3.0);
  ASSERT_NE(GetAcisEntity(tall), nullptr);
  list_.Append(tall);
  // Eye and target differ by (10, -10, 10), so the view looks along (-1, 1, -1). From the top's
  // centre (2, 2, 3) two steps along it reach (0, 4, 1) on the back edge. Three steps back from
  // the hidden corner (0, 4, 0) give (3, 1, 3) on the top, the point expected where faces hide it.
  view_.eye = {12, -8, 11.5};
  view_.target = {2, 2, 1.5};
  view_.up = {0, 0, 1};
  // A bit of its own that asks for edges and faces in one request; it is not the two single bits
  // joined.
  constexpr std::uint32_t kEdgesAndFaces = 0x10;
  struct Case {
    const char* what;
    std::uint8_t displayMode;
    Pt3D at;
    std::uint32_t flags;
    std::uint8_t kind;  // 0: nothing hit
    Pt3D hit;
  };
  const Case cases[] = {
      {"shaded, the top's centre: the top", 2, {2, 2, 3}, kEdgesAndFaces, 6, {2, 2, 3}},
      {"hidden lines, the top's centre: the top", 7, {2, 2, 3}, kEdgesAndFaces, 6, {2, 2, 3}},
      {"shaded, the top's centre, edges only: nothing", 2, {2, 2, 3}, kEdges, 0, {}},
      {"wireframe, the top's centre: the back edge", 1, {2, 2, 3}, kEdgesAndFaces, 5, {0, 4, 1}},
      {"shaded, on the top's right edge", 2, {4, 2, 3}, kEdgesAndFaces, 5, {4, 2, 3}},
      {"shaded, just inside the top by its right edge", 2, {3.9, 2, 3}, kEdgesAndFaces, 5, {4, 2, 3}},
      {"shaded, on the front vertical edge", 2, {4, 0, 1.5}, kEdges, 5, {4, 0, 1.5}},
      {"wireframe, on the top's right edge", 1, {4, 2, 3}, kEdgesAndFaces, 5, {4, 2, 3}},
      {"shaded, on the hidden back corner: the top", 2, {0, 4, 0}, kFaces | kPoints, 6, {3, 1, 3}},
      {"wireframe, on the hidden back corner: the corner", 1, {0, 4, 0}, kFaces | kPoints, 4, {0, 4, 0}},
      {"shaded, on the front top corner", 2, {4, 0, 3}, kFaces | kPoints, 4, {4, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    display_.CurrentMode = c.displayMode;
    Pt3D at = c.at;
    ViewClass::Project(gCurView, 1, &at, 0);
    // The pick square reaches 0.4 to each side. The click at x 3.9 therefore still has the edge at
    // x 4 within reach, and the edge wins over the face right under the pointer.
    const double rect[4] = {at.x - 0.4, at.y - 0.4, at.x + 0.4, at.y + 0.4};
    SelectRequest request;
    request.PickFlags = c.flags;
    PickRecord record;
    record.ClickPick = 1;
    // The hit or miss is settled first, as a case that expects nothing has no kind or point to
    // compare.
    ASSERT_EQ(tall->Pick(&request, rect, &record) != 0, c.kind != 0);
    if (c.kind == 0) continue;
    EXPECT_EQ(record.Kind, c.kind);
    ASSERT_GE(record.HitCount, 1);
    // The point tells apart what the kind alone cannot: an edge hit at (0, 4, 1) is the back edge,
    // one at (4, 2, 3) the top's right edge.
    EXPECT_NEAR(Pt3DDistance(record.HitPoints[0], c.hit), 0, 0.2);
  }
}

// Each subtype with a name of its own reads a word in English, so that
// lists and prompts never show a bare id.
TEST(SolidNames, EverySubtypeWithANameHasAWordInEnglish) {
  // The names come from the loaded strings, so the test stops at once if those are missing instead
  // of failing for every subtype. The object stays alive for the whole loop.
  const StagedStrings strings;
  ASSERT_TRUE(strings.Loaded());
  const int subtypes[] = {1,   3,   4,   16,  46,  50,  51,  52,  53,  54,  100, 110, 120, 130, 135, 140, 150,
                          160, 163, 175, 176, 200, 201, 202, 204, 205, 206, 210, 211, 212, 213, 214, 215, 217,
                          218, 219, 221, 222, 223, 224, 225, 226, 227, 230, 231, 232, 233, 234, 235, 236, 237,
                          239, 241, 242, 243, 244, 245, 246};
  for (const int subtype : subtypes) {
    SolidClass solid;
    solid.Header.SetSubType(static_cast<std::uint8_t>(subtype));
    // Asks for each name under three values of S1, so a name that depends on this option is tried
    // beyond its default.
    for (const std::int16_t s1 : {0, 1, 4}) {
      solid.data.S1 = s1;
      const std::string name = solid.GetDefaultName(nullptr, 0, 0);
      // The first character must be a letter, which rules out an empty name as well as a bare
      // number. The cast is needed because isalpha is undefined for negative char values.
      EXPECT_TRUE(!name.empty() && std::isalpha(static_cast<unsigned char>(name.front())))
          << "subtype " << subtype << " option " << s1 << ": \"" << name << "\"";
    }
  }
}

TEST_F(SolidPickTest, NamesCentroidFaceListAndAssignment) {
  char name[64];
  block->Header.EntityId = 42;
  block->Header.SetSubType(228);
  // The last argument asks for the entity id to be added to the name, here _42.
  EXPECT_STREQ(block->GetDefaultName(name, sizeof name, 1), "Trim Solid_42");
  // A buffer of 5 has room for four characters and the closing zero, so the name is cut to Trim
  // and does not run over.
  EXPECT_STREQ(block->GetDefaultName(name, 5, 0), "Trim");
  // Without a buffer the full name still comes back as the return value.
  EXPECT_STREQ(block->GetDefaultName(nullptr, 0, 0), "Trim Solid");
  // A subtype without a name of its own falls back to a text that ends in a space and its number.
  block->Header.SetSubType(99);
  const std::string unlisted = block->GetDefaultName(name, sizeof name, 0);
  EXPECT_EQ(unlisted.substr(unlisted.size() - 3), " 99") << unlisted;
  block->Header.SetSubType(120);

  Pt3D centre;
  // The block is 2 high and stands on z 0, so its centre lies at half the height, (2, 2, 1).
  block->GetCentroid(&centre);
  EXPECT_NEAR(centre.x, 2, 1e-6);
  EXPECT_NEAR(centre.y, 2, 1e-6);
  EXPECT_NEAR(centre.z, 1, 1e-6);
  SolidClass empty;
  empty.GetCentroid(&centre);
  EXPECT_EQ(centre.x + centre.y + centre.z, 0) << "no body: the zero point";

  zolList lists;
  // Asking for the list does not make facets: it returns 0 until EnsureFacets has been called.
  EXPECT_EQ(block->GetFaceList(&lists), 0) << "not faceted yet";
  ASSERT_TRUE(block->EnsureFacets());
  ASSERT_EQ(block->GetFaceList(&lists), 1);
  // The list handed out is a separate copy with the same count, and the caller has to delete it.
  // Changing or deleting it leaves the solid's own facets alone.
  auto* copy = static_cast<FaceListClass*>(lists.Get(0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetCount(), block->data.faceList.Faces()->GetCount());
  EXPECT_NE(copy, block->data.faceList.Faces());
  delete copy;

  // The cylinder becomes the block in place, keeping its id; face colours go.
  cylinder->Header.EntityId = 7;
  // Both solids get a colour in a different slot. An empty map afterwards shows that the
  // cylinder's own colours are dropped and that the block's are not brought along.
  cylinder->data.faceColors[1] = RGBColor{1, 2, 3};
  block->data.faceColors[2] = RGBColor{4, 5, 6};
  cylinder->AssignFrom(block);
  EXPECT_EQ(cylinder->Header.EntityId, 7);
  EXPECT_TRUE(cylinder->data.faceColors.empty());
  EXPECT_EQ(cylinder->data.params[0], block->data.params[0]);
  // The centroid has moved from the cylinder's place at (-5, -5) to the block's, so the body came
  // over along with the parameters.
  cylinder->GetCentroid(&centre);
  EXPECT_NEAR(centre.x, 2, 1e-6);
  EXPECT_NEAR(centre.z, 1, 1e-6);
  // A null source is refused with 0.
  EXPECT_EQ(cylinder->AssignFrom(nullptr), 0);
}

// The faces become point references of kind 6, the kind a face pick gives. A solid with no body
// has none to offer and must not end up selected.
TEST_F(SolidPickTest, TheFacesASolidMadeBecomeItsReferences) {
  SolidClass empty;
  empty.SelectFeatureFaces();
  EXPECT_EQ(empty.NumPointRefs, 0);
  EXPECT_EQ(empty.Header.Selected, 0) << "no faces: not selected";
  block->SelectFeatureFaces();
  ASSERT_EQ(block->NumPointRefs, 6) << "a solid without a source made all its faces";
  for (int i = 0; i < block->NumPointRefs; ++i) EXPECT_EQ(block->PointRefs[i].kind, 6);
  EXPECT_EQ(block->Header.Selected, 1);
}

// Keeps what the last fill was given and how many there were. It is a global because the hook is a
// lambda without captures.
struct CapFill {
  int calls = 0;
  EntData* plane = nullptr;
  short mode = 0;
  double size = 0;
};
CapFill gCapFill;

TEST_F(SolidPickTest, TheCapIsFilledInTheSolidsDrawingModeUnlessLinesAreHidden) {
  // Stands in for the real fill and reports success. It must be taken back at the end, being
  // shared by everything in the program.
  SetClipPlaneFill([](EntData* plane, EntData*, short mode, double size) {
    ++gCapFill.calls;
    gCapFill.plane = plane;
    gCapFill.mode = mode;
    gCapFill.size = size;
    return true;
  });
  ShadedRenderOptions options;
  ShadedRenderOptions* const saved = gRenderOptions;
  // These options belong to this test alone and replace the fixture's. The former pointer is put
  // back before they go out of scope.
  gRenderOptions = &options;
  EntData plane;
  const std::int32_t face = 3;
  struct Case {
    const char* what;
    std::uint8_t display;
    bool selected, faceReference, withPlane;
    int calls;
    short mode;
  };
  // A selected solid fills its cap in mode 10, a plain one in mode 1. Once a face is picked the
  // selection is only of that face, so the cap goes back to 1 although the solid still counts as
  // selected. Display modes 7 and 8, or a missing plane, mean that no fill is asked for at all.
  const Case cases[] = {
      {"plain", 1, false, false, true, 1, 1},
      {"selected: highlighted", 2, true, false, true, 1, 10},
      {"a face picked: drawn plainly", 2, true, true, true, 1, 1},
      {"hidden lines", 7, false, false, true, 0, 0},
      {"hidden lines dimmed", 8, false, false, true, 0, 0},
      {"no plane", 1, false, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so the number of calls is that of this case alone.
    gCapFill = {};
    options.CurrentMode = c.display;
    block->Header.Selected = c.selected ? 1 : 0;
    // Sets one reference to a face, or an empty list that removes the one left by the case before.
    block->SetPointRefs(c.faceReference ? 1 : 0, c.faceReference ? &face : nullptr, 6);
    block->DrawClipCap(1, c.withPlane ? &plane : nullptr, 2500);
    EXPECT_EQ(gCapFill.calls, c.calls);
    if (c.calls == 0) continue;
    EXPECT_EQ(gCapFill.plane, &plane);
    EXPECT_EQ(gCapFill.mode, c.mode);
    EXPECT_EQ(gCapFill.size, 2500) << "the square is as wide as the drawing asks";
  }
  block->SetPointRefs(0, nullptr, 6);
  block->Header.Selected = 0;
  gRenderOptions = saved;
  SetClipPlaneFill(nullptr);
}

// With its links dropped, subtype 200 has nothing left to be rebuilt from and becomes a plain body
// solid, while 120 and 140 keep their subtype.
TEST_F(SolidPickTest, DroppingLinksLeavesFeaturesAsBodySolids) {
  struct Case {
    std::uint8_t subtype, after;
  };
  for (const Case c : {Case{200, kSolidSubtypeBodySolid}, Case{120, 120}, Case{140, 140}}) {
    SCOPED_TRACE(c.subtype);
    block->Header.SetSubType(c.subtype);
    // The state is set to failed beforehand, so that finding it normal afterwards shows Relink
    // reset it, for solids that keep their subtype as well.
    block->data.rebuildState = SolidData::kRebuildFailed;
    block->Relink(false, false);
    EXPECT_EQ(block->Header.SubType, c.after);
    EXPECT_EQ(block->data.rebuildState, SolidData::kRebuildNormal);
  }
}

}  // namespace
