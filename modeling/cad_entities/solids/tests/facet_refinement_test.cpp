// The display faceting settings by resolution level and fine-faceting flag.
#include <gtest/gtest.h>

#include "acis/FacetRefinement.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"

namespace {

// One row of the expected results. The surface tolerance and the extra value come out as 0 at
// every level and the grid and normal values do not depend on the fine flag, so only the edge
// length carries a condition.
struct LevelCase {
  std::uint8_t level;
  double grid, normal, edgeWhenFine;
};

// The extents diagonal of the entities below is 90.
const LevelCase kLevels[] = {
    {0, 0, 20, 0}, {1, 0, 20, 0}, {2, 0, 16, 0}, {3, 0, 12, 0}, {4, 6, 5, 2}, {5, 7, 7, 9}, {6, 0, 20, 0},
};

template <class Entity>
void PlaceIn90Box(Entity& entity, std::uint8_t level) {
  // The box measures 60 x 30 x 60, so its diagonal is sqrt(3600 + 900 + 3600) = 90. Changing a
  // side changes the diagonal that the expected edge lengths belong to.
  entity.Header.DisplayLevel = level;
  entity.Extents = new EntExtents;
  entity.Extents->Min = Pt3D(0, 0, 0);
  entity.Extents->Max = Pt3D(60, 30, 60);
}

TEST(FacetRefinement, SettingsByLevelKeepTheEdgeLengthOnlyForFineFaceting) {
  for (const LevelCase& c : kLevels) {
    for (const bool fine : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "level " << int(c.level) << (fine ? " fine" : ""));
      SolidClass solid;
      PlaceIn90Box(solid, c.level);
      // The value holds the mode plus 100 when fine faceting is asked for: 102 is mode 2 with the
      // flag, 2 the same mode without it.
      solid.data.silhouette = fine ? 102 : 2;
      FacetSettings s;
      // Starts nonzero, like triangulate at -1, so that the later zeros prove the call wrote them.
      s.extra = 5;
      std::int16_t triangulate = -1;
      EXPECT_EQ(GetFacetRefinement(&solid, &s, &triangulate), 1);
      EXPECT_EQ(s.gridAspectRatio, c.grid);
      EXPECT_EQ(s.surfaceTolerance, 0);
      EXPECT_EQ(s.normalTolerance, c.normal);
      EXPECT_DOUBLE_EQ(s.maxEdgeLength, fine ? c.edgeWhenFine : 0);
      EXPECT_EQ(s.extra, 0);
      EXPECT_EQ(triangulate, fine ? 1 : 0);
    }
  }
}

TEST(FacetRefinement, SurfaceFlagSurvivesAModeChange) {
  ASurfClass surface;
  PlaceIn90Box(surface, 4);
  FacetSettings s;
  std::int16_t triangulate = -1;
  GetFacetRefinement(&surface, &s, &triangulate);
  EXPECT_EQ(triangulate, 0);
  EXPECT_EQ(s.maxEdgeLength, 0);

  surface.Silhouette = 101;
  // Only the mode part is replaced: 101 becomes 102, not 2, so the fine flag stays.
  surface.SetResolutionMode(2);
  EXPECT_EQ(surface.Silhouette, 102);
  GetFacetRefinement(&surface, &s, &triangulate);
  EXPECT_EQ(triangulate, 1);
  EXPECT_DOUBLE_EQ(s.maxEdgeLength, 2);

  // Other entities never ask for fine faceting.
  EntData line;
  // The level still counts for such an entity, as the normal tolerance of 7 from the level 5 row
  // shows.
  PlaceIn90Box(line, 5);
  GetFacetRefinement(&line, &s, &triangulate);
  EXPECT_EQ(triangulate, 0);
  EXPECT_EQ(s.normalTolerance, 7);
}

}  // namespace
