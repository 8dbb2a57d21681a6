// Surfaces made from faces and edges of other entities, rebuilt through
// their links: an offset that finds its solid's face again after the faces
// were numbered anew and takes that face's colour, blends between edges or
// between two entities, drafts along a surface edge or a curve on a face,
// covers over four curves, and the builds that refuse, keeping their body.
#include "cad_entities/curves/SurfaceFeatureBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/TopologyIds.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/FilletSurface.h"
#include "kernel/Attributes.h"
#include "kernel/FaceQueries.h"
#include "kernel/FacetBodies.h"
#include "kernel/Measure.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

using namespace curvetest;

kern::BodyPtr SurfaceFeatureBuildersSquare(double x, double z, double side) {
  kern::BodyPtr wire, sheet;
  EXPECT_TRUE(
      kern::PolylineWire({{x, 0, z}, {x + side, 0, z}, {x + side, side, z}, {x, side, z}, {x, 0, z}}, wire).ok());
  EXPECT_TRUE(kern::CoverPlanarWire(*wire, sheet).ok());
  return sheet;
}

kern::Box BoxOf(const kern::Body* body) {
  kern::Box box;
  EXPECT_TRUE(body && kern::BodyBox(*body, true, box).ok());
  return box;
}

double SurfaceFeatureBuildersAreaOf(const kern::Body* body) {
  double area = 0;
  EXPECT_TRUE(body && kern::Area(*body, 1e-6, area).ok());
  return area;
}

int IdOfItemAt(EntData* e, bool faces, const kern::Pt& middle) {
  kern::Body* body = GetAcisEntity(e);
  for (const kern::Ref& item : faces ? kern::Faces(*body) : kern::Edges(*body)) {
    kern::Box b;
    if (!kern::ItemBox(item, true, b).ok()) continue;
    const double x = (b.low.x + b.high.x) / 2, y = (b.low.y + b.high.y) / 2, z = (b.low.z + b.high.z) / 2;
    if (std::hypot(x - middle.x, y - middle.y, z - middle.z) < 1e-6) return GetTopologyId(item);
  }
  ADD_FAILURE() << "nothing there";
  return 0;
}

class SurfaceFeatureBuilderTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    InstallCurveKernelServices();
    SetMessageBoxDlgAnswerer([this](const char*, const char*, int) {
      ++boxes_;
      return 1;
    });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    KernelDocumentTest::TearDown();
  }
  EntData* SheetAt(double x, double z, double side) {
    auto* sheet = new ASurfClass;
    ReplaceAcisEntity(sheet, SurfaceFeatureBuildersSquare(x, z, side).release(), 1);
    owned_.emplace_back(sheet);
    return sheet;
  }
  EntData* LineOf(const Pt3D& a, const Pt3D& b) {
    owned_.push_back(Line(a, b));
    return owned_.back().get();
  }
  // A surface of the type with an old body of its own, its inputs linked.
  std::unique_ptr<ASurfClass> Surface(std::uint8_t type, std::uint8_t kind, const std::vector<EntData*>& inputs) {
    auto surface = std::make_unique<ASurfClass>();
    surface->Header.SetSubType(type);
    ReplaceAcisEntity(surface.get(), SurfaceFeatureBuildersSquare(-20, 0, 1).release(), 1);
    for (EntData* input : inputs) LINK_AddLink(input, surface.get(), kind, 0, LinkFlag::kDependency);
    return surface;
  }

  std::vector<Owned> owned_;
  int boxes_ = 0;
};

// An offset of a block's top keeps to that face while the block's faces are
// numbered anew, as long as a face of the same kind still passes through
// the recorded middle; else it keeps the old id, which no face has now.
TEST_F(SurfaceFeatureBuilderTest, OffsetOfASolidFaceFindsItAgainAfterRenumbering) {
  struct Case {
    const char* what;
    kern::Pt high;  // of the block made anew
    bool built;
    double top;  // of the offset afterwards
  } const cases[] = {
      {"same block", {10, 10, 10}, true, 11},
      {"wider block, same top", {14, 10, 10}, true, 11},
      {"lower block", {10, 10, 5}, false, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SolidClass* solid = BlockSolid({0, 0, 0}, {10, 10, 10});
    const int top = IdOfItemAt(solid, true, {5, 5, 10});
    const RGBColor red{200, 10, 10};
    solid->data.faceColors[top] = red;
    auto surface = Surface(ASURF_OFFSET, LINK_SURFACE_OFFSET, {solid});
    surface->RealParams[0] = 1;
    surface->RealParams[1] = top;
    ASSERT_TRUE(surface->Regenerate());
    EXPECT_EQ(surface->RealParams[5], 1) << "a plane";
    EXPECT_NEAR(surface->RealParams[2], 5, 1e-9);
    EXPECT_NEAR(surface->RealParams[3], 5, 1e-9);
    EXPECT_NEAR(surface->RealParams[4], 10, 1e-9);
    EXPECT_EQ(surface->GetColor(), red);

    kern::BodyPtr block;
    ASSERT_TRUE(kern::Block({0, 0, 0}, c.high, block).ok());
    int id = 5000;
    for (const kern::Ref& face : kern::Faces(*block)) ASSERT_TRUE(kern::SetId(face, id++).ok());
    ASSERT_TRUE(ReplaceAcisEntity(solid, block.release(), 0));
    ASSERT_EQ(FindFaceById(GetAcisEntity(solid), top, false).IsNull(), true) << "the old id is gone";
    solid->data.faceColors.clear();

    EXPECT_EQ(surface->Regenerate(), c.built);
    EXPECT_EQ(static_cast<int>(surface->RealParams[1]), c.built ? IdOfItemAt(solid, true, {c.high.x / 2, 5, 10}) : top);
    EXPECT_NEAR(BoxOf(surface->Body).high.z, c.top, 1e-6);
    LINK_RemoveLinks(surface.get(), false, false);
  }
}

// A blend with IntParams[1] set joins the nearest edges of exactly two
// entities; with it clear it lofts between the edges it names.
TEST_F(SurfaceFeatureBuilderTest, BlendsTakeTwoEntitiesOrTheirNamedEdges) {
  struct Case {
    const char* what;
    int entitySwitch;
    int inputs;
    bool built;
  } const cases[] = {
      {"two entities", 1, 2, true},
      {"three entities", 1, 3, false},
      {"one entity", 1, 1, false},
      {"named edges", 0, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<EntData*> inputs{SheetAt(0, 0, 1), SheetAt(2, 1, 1), SheetAt(4, 2, 1)};
    inputs.resize(static_cast<std::size_t>(c.inputs));
    auto surface = Surface(ASURF_BLEND, LINK_BLEND_SURF, inputs);
    const kern::Body* old = surface->Body;
    surface->IntParams[1] = c.entitySwitch;
    if (c.entitySwitch == 0) {
      surface->RealParams[2] = IdOfItemAt(inputs[0], false, {1, 0.5, 0});
      surface->RealParams[3] = IdOfItemAt(inputs[1], false, {2, 0.5, 1});
    }
    EXPECT_EQ(surface->Regenerate(), c.built);
    if (!c.built) {
      EXPECT_EQ(surface->Body, old);
    } else {
      EXPECT_EQ(static_cast<int>(surface->RealParams[2]), IdOfItemAt(inputs[0], false, {1, 0.5, 0}));
      EXPECT_EQ(static_cast<int>(surface->RealParams[3]), IdOfItemAt(inputs[1], false, {2, 0.5, 1}));
      const kern::Box box = BoxOf(surface->Body);
      EXPECT_NEAR(box.low.x, 1, 1e-6);
      EXPECT_NEAR(box.high.x, 2, 1e-6);
    }
    LINK_RemoveLinks(surface.get(), false, false);
  }
}

// Drafts stand on the sheet (0, 0)-(2, 2) at z = 0: along its edge y = 0
// named by RealParams[4] (or, when that is 0, by Options[0], which is then
// stored), or along a line on it with the face of RealParams[5].
TEST_F(SurfaceFeatureBuilderTest, DraftsStandOnTheirFaceAlongTheEdge) {
  struct Case {
    const char* what;
    bool alongCurve;
    bool idInOptions;
    double angle, alternative;
    bool built;
    double area, low, high;  // z range
  } const cases[] = {
      {"surface edge", false, false, 0, 0, true, 4, 0, 2},
      {"edge id from the options", false, true, 0, 0, true, 4, 0, 2},
      {"other side", false, false, 0, 1, true, 4, -2, 0},
      {"curve on the face", true, false, 0, 0, true, 2, 0, 2},
      {"angle of 90 degrees", false, false, 90, 0, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_ = 0;
    EntData* sheet = SheetAt(0, 0, 2);
    const int edge = IdOfItemAt(sheet, false, {1, 0, 0});
    std::vector<EntData*> inputs{sheet};
    if (c.alongCurve) inputs.push_back(LineOf({0.5, 1, 0}, {1.5, 1, 0}));
    auto surface = Surface(ASURF_DRAFT, LINK_TANGENT_SURF, inputs);
    const kern::Body* old = surface->Body;
    auto& r = surface->RealParams;
    r[0] = 2;
    r[2] = c.angle;
    r[3] = c.alternative;
    r[4] = c.alongCurve || c.idInOptions ? 0 : edge;
    if (c.idInOptions) surface->Options[0] = static_cast<std::int16_t>(edge);
    if (c.alongCurve) r[5] = GetTopologyId(kern::Faces(*GetAcisEntity(sheet)).front());
    ASSERT_EQ(surface->Regenerate(), c.built);
    if (!c.built) {
      EXPECT_EQ(surface->Body, old);
      EXPECT_EQ(boxes_, 1) << "the kernel's refusal is reported";
    } else {
      EXPECT_NEAR(SurfaceFeatureBuildersAreaOf(surface->Body), c.area, 1e-6);
      EXPECT_NEAR(BoxOf(surface->Body).low.z, c.low, 1e-6);
      EXPECT_NEAR(BoxOf(surface->Body).high.z, c.high, 1e-6);
      if (c.idInOptions) {
        EXPECT_EQ(r[4], edge);
      }
    }
    LINK_RemoveLinks(surface.get(), false, false);
  }
}

// Builds whose inputs are missing fail at once and keep the old body.
TEST_F(SurfaceFeatureBuilderTest, MissingInputsKeepTheOldBody) {
  struct Case {
    const char* what;
    std::uint8_t type, kind;
    int inputs;
  } const cases[] = {
      {"draft without its main input", ASURF_DRAFT, LINK_TANGENT_SURF, 0},
      {"fillet with one surface", ASURF_FILLET, LINK_FILLET_SURF, 1},
      {"cover of three lines", ASURF_TANGENT_COVER, LINK_COONS_SURF, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<EntData*> inputs;
    if (c.kind == LINK_COONS_SURF) {
      inputs = {LineOf({0, 0, 0}, {2, 0, 0}), LineOf({2, 0, 0}, {2, 2, 0}), LineOf({2, 2, 0}, {0, 0, 0})};
    } else {
      for (int i = 0; i < c.inputs; ++i) inputs.push_back(SheetAt(3.0 * i, 0, 1));
    }
    auto surface = Surface(c.type, c.kind, inputs);
    const kern::Body* old = surface->Body;
    EXPECT_FALSE(surface->Regenerate());
    EXPECT_EQ(surface->Body, old);
    LINK_RemoveLinks(surface.get(), false, false);
  }
}

// The tangent cover spans the four curves linked as its boundary.
TEST_F(SurfaceFeatureBuilderTest, TangentCoverSpansFourCurves) {
  const std::vector<EntData*> sides{LineOf({0, 0, 0}, {2, 0, 0}), LineOf({2, 0, 0}, {2, 2, 0}),
                                    LineOf({2, 2, 0}, {0, 2, 0}), LineOf({0, 2, 0}, {0, 0, 0})};
  auto surface = Surface(ASURF_TANGENT_COVER, LINK_COONS_SURF, sides);
  surface->RealParams[5] = 10;
  ASSERT_TRUE(surface->Regenerate());
  EXPECT_NEAR(SurfaceFeatureBuildersAreaOf(surface->Body), 4, 1e-3);
  LINK_RemoveLinks(surface.get(), false, false);
}

// The law cover lofts the edge its cover inputs name to its point, as the
// point loft of curve inputs does.
TEST_F(SurfaceFeatureBuilderTest, LawCoverLoftsItsCoverInputsToItsPoint) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 5}, 2, 1, 2, nullptr, body).ok());
  auto* cylinder = new ASurfClass;
  ReplaceAcisEntity(cylinder, body.release(), 1);
  owned_.emplace_back(cylinder);
  auto surface = Surface(ASURF_LAW_COVER, LINK_COONS_SURF, {cylinder});
  surface->IntParams[1] = IdOfItemAt(cylinder, false, {0, 0, 5});
  const Pt3D apex(0, 0, 8);
  surface->AssignPoints(&apex, 1);
  ASSERT_TRUE(surface->Regenerate());
  EXPECT_NEAR(BoxOf(surface->Body).high.z, 8, 1e-2);
  kern::Pt below;
  double distance = 0;
  ASSERT_TRUE(kern::PointDistance(*surface->Body, {0, 0, -10}, below, distance).ok());
  EXPECT_GT(below.z, 5 - 1e-6) << "nothing of it below the ring";
  LINK_RemoveLinks(surface.get(), false, false);
}

}  // namespace
