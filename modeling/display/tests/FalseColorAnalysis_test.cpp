#include "display/FalseColorAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "acis/EntityFacets.h"
#include "cad_entities/core/AnalysisDisplay.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/ShadeRecord.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "display/FalseColorScale.h"
#include "display/tests/grid_sheet.h"
#include "math/FaceList.h"
#include "math/dpt3d.h"
#include "math/pt3d.h"

namespace {

TEST(LayerAlphas, EachLayerEndsUpWithItsWeight) {
  struct Case {
    double v[3];
    double a[3];
  } cases[] = {
      {{0.5, 0.5, 0}, {1, 0.5, 0}},
      // Sum 0.6: no scaling; the draft layer on top takes 0.3 and the
      // environment layer under it 0.3 / 0.7.
      {{0.3, 0, 0.3}, {0.3 / 0.7, 0, 0.3}},
      {{1, 0, 0}, {1, 0, 0}},
      {{0, 1, 0}, {0, 1, 0}},
      // Weights above 1 in all are scaled down to add up to 1.
      {{2, 2, 0}, {1, 0.5, 0}},
      {{0, -1, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    double a[3] = {9, 9, 9};
    ASSERT_EQ(LayerWeightsToAlphas(c.v, a, 3), 1);
    double sum = 0;
    for (double v : c.v) sum += v > 0 ? v : 0;
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(a[j], c.a[j], 1e-12) << j;
      // What the layer shows once the later ones are laid over it.
      double shown = a[j];
      for (int k = j + 1; k < 3; ++k) shown *= 1 - a[k];
      if (c.v[j] > 0) {
        EXPECT_NEAR(shown, c.v[j] / (sum > 1 ? sum : 1), 1e-12);
      }
    }
  }
  double a[1] = {5};
  const double v[1] = {1};
  EXPECT_EQ(LayerWeightsToAlphas(v, a, 0), 0) << "no layers is an error";
}

// A solid with a flat face of n x n vertices.
void FacetGrid(SolidClass& solid, int n) {
  FaceListClass faces = zoltest::GridSheet(n, [](int i, int j, DPt3D& point, DPt3D& normal) {
    point = DPt3D(static_cast<float>(i), static_cast<float>(j), 0);
    normal = DPt3D(0, 0, 1);
  });
  solid.data.faceList.CopyFaces(&faces);
}

TEST(FalseColorBuffers, AreMadeAgainWhenTheBodyIsFacetedWithMoreVertices) {
  SolidClass solid;
  FacetGrid(solid, 2);
  double low = -90, high = 90;
  ASSERT_TRUE(ComputeDraftColors(&solid, &low, &high));
  ShadeRecord& r = solid.data.shade;
  EXPECT_EQ(r.cacheCount, 4);
  EXPECT_EQ(r.caches.values.size(), 8U);
  ASSERT_EQ(r.caches.draftColors.size(), 12U);
  // A face looking straight up has a draft of 90 degrees: the top of the
  // range, blue on the draft plot's reversed scale.
  EXPECT_EQ(r.caches.draftColors[0], 0);
  EXPECT_EQ(r.caches.draftColors[2], 255);
  // The same count keeps what was computed.
  EXPECT_TRUE(AllocFalseColorBuffers(4, *solid.data.faceList.Faces(), &solid));
  EXPECT_EQ(r.caches.draftColors.size(), 12U);
  // Faceted again, finer: the buffers follow, and the colours are to be
  // computed anew rather than read past their end.
  FacetGrid(solid, 5);
  ASSERT_TRUE(AllocFalseColorBuffers(25, *solid.data.faceList.Faces(), &solid));
  EXPECT_EQ(r.cacheCount, 25);
  EXPECT_EQ(r.caches.values.size(), 50U);
  EXPECT_TRUE(r.caches.draftColors.empty());
  low = 1e12;
  high = -1e12;
  ASSERT_TRUE(ComputeDraftColors(&solid, &low, &high));
  EXPECT_EQ(r.caches.draftColors.size(), 75U);
  EXPECT_EQ(low, kDraftDataLow) << "an unset draft range is plus and minus one degree";
  EXPECT_EQ(high, kDraftDataHigh);
}

// Solids and kernel surfaces faced with one n x n grid, level or upright.
FaceListClass FacingGrid(int n, bool upright) {
  return zoltest::GridSheet(n, [upright](int i, int j, DPt3D& point, DPt3D& normal) {
    point = upright ? DPt3D(static_cast<float>(i), 0, static_cast<float>(j))
                    : DPt3D(static_cast<float>(i), static_cast<float>(j), 0);
    normal = upright ? DPt3D(0, -1, 0) : DPt3D(0, 0, 1);
  });
}

TEST(FalseColorBuffers, RegeneratedBodiesAreMeasuredAgainAtTheSameVertexCount) {
  SolidClass solid;
  ASurfClass surface;
  struct Body {
    EntData* entity;
    void (*facet)(EntData*, const FaceListClass&);
    void (*free)(EntData*);
  } const bodies[] = {
      {&solid, [](EntData* e, const FaceListClass& f) { static_cast<SolidClass*>(e)->data.faceList.CopyFaces(&f); },
       [](EntData* e) { static_cast<SolidClass*>(e)->FreeData(); }},
      {&surface, [](EntData* e, const FaceListClass& f) { static_cast<ASurfClass*>(e)->Facets.CopyFaces(&f); },
       [](EntData* e) { static_cast<ASurfClass*>(e)->FreeData(); }},
  };
  for (const Body& b : bodies) {
    b.facet(b.entity, FacingGrid(3, false));
    double low = -90, high = 90;
    ASSERT_TRUE(ComputeDraftColors(b.entity, &low, &high));
    const ShadeRecord* r = AnalysisRecordOf(b.entity);
    ASSERT_EQ(r->caches.draftColors.size(), 27U);
    EXPECT_EQ(r->caches.draftColors[2], 255) << "a level face drafts 90 degrees: blue";
    // Regenerated: the same number of vertices, on a wall now.
    b.free(b.entity);
    const FaceListClass wall = FacingGrid(3, true);
    b.facet(b.entity, wall);
    // Drawing colours a body again only when its colours are missing.
    ASSERT_TRUE(AllocFalseColorBuffers(9, wall, b.entity));
    EXPECT_TRUE(r->caches.draftColors.empty()) << "the wall would be drawn in the level face's colours";
  }
}

TEST(FalseColorValues, DraftAnglesAndCurvatureKinds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Draft {
    Pt3D normal, axis;
    double degrees;
  } const drafts[] = {
      {{0, 0, 1}, {0, 0, 1}, 90},   {{0, 0, -3}, {0, 0, 1}, -90}, {{1, 0, 0}, {0, 0, 1}, 0},
      {{1, 0, 1}, {0, 0, 2}, 45},   {{0, 1, 0}, {0, 1, 0}, 90},
  };
  for (const Draft& d : drafts) EXPECT_NEAR(DraftAngleOf(d.normal, d.axis), d.degrees, 1e-9) << d.degrees;
  EXPECT_TRUE(std::isnan(DraftAngleOf(Pt3D(0, 0, 0), Pt3D(0, 0, 1)))) << "a normal of no length has no draft";
  EXPECT_TRUE(std::isnan(DraftAngleOf(Pt3D(0, 0, 1), Pt3D(nan, 0, 1))));
  struct Kind {
    int kind;
    double value;
  } const kinds[] = {{0, -6}, {1, -0.5}, {2, 2}, {3, -3}};
  for (const Kind& k : kinds) EXPECT_EQ(CurvatureOfKind(2, -3, k.kind), k.value) << k.kind;
  EXPECT_TRUE(std::isnan(CurvatureOfKind(2, -3, 4)));
  EXPECT_TRUE(std::isnan(CurvatureOfKind(nan, 1, 1)));
}

TEST(FalseColorValues, UnmeasuredVerticesStayGreyAndOutOfTheRange) {
  SolidClass solid;
  FacetGrid(solid, 2);
  ASSERT_TRUE(AllocFalseColorBuffers(4, *solid.data.faceList.Faces(), &solid));
  ShadeRecord& r = solid.data.shade;
  // Without a body nothing is measured: no value may pass for a flat face.
  for (double v : r.caches.values) EXPECT_TRUE(std::isnan(v));
  r.caches.values[0] = 0.5;
  r.caches.values[1] = 0.25;
  r.caches.values[2] = 2e12;  // beyond the limit: widens nothing
  r.caches.values[3] = 1;
  double low = 1e12, high = -1e12;
  ASSERT_TRUE(WidenCurvatureRange(&solid, 2, &low, &high));
  EXPECT_EQ(low, 0.5);
  EXPECT_EQ(high, 0.5);
  FalseColorScale scale(9, false);
  ASSERT_TRUE(ColourCurvature(&solid, 2, 0, 1, scale));
  ASSERT_EQ(r.caches.curvatureColors.size(), 12U);
  EXPECT_EQ(r.caches.curvatureColors[0], scale.Table()[4].r);
  EXPECT_EQ(r.caches.curvatureColors[1], scale.Table()[4].g);
  for (std::size_t i = 6; i < 12; ++i) EXPECT_EQ(r.caches.curvatureColors[i], 128) << "unmeasured: grey";
  std::uint32_t counted = 0;
  for (std::uint32_t n : scale.Counts()) counted += n;
  EXPECT_EQ(counted, 2U) << "the measured vertex and the one beyond the limit (an end row)";
}

TEST(FalseColorBuffers, OnlySolidsAndKernelSurfacesHaveThem) {
  MeshClass mesh;
  FaceListClass none;
  EXPECT_EQ(AnalysisRecordOf(&mesh), nullptr);
  EXPECT_FALSE(AllocFalseColorBuffers(3, none, &mesh));
  EXPECT_EQ(DrawFalseColorAnalysis(&mesh, 9), 0) << "a mesh in the analysis display draws nothing";
  // The display page's switches stand in for the stored ones.
  SolidClass solid;
  EXPECT_FALSE(AnalysisRecordOf(&solid)->AnyShown());
  AnalysisDisplayOf(&solid).flags[AnalysisDisplay::kDraftAngle] = 1;
  AnalysisDisplayOf(&solid).levels[AnalysisDisplay::kDraftAngle] = 40;
  EXPECT_EQ(AnalysisRecordOf(&solid)->flags[ShadeRecord::kDraft], 1);
  EXPECT_EQ(AnalysisRecordOf(&solid)->percentages[ShadeRecord::kDraft], 40);
  analysis_display::Forget(&solid);
}

}  // namespace
