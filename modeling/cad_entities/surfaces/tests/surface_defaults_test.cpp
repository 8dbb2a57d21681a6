// A new kernel surface takes its isoline counts, silhouette mode, display
// level and transparency from the display preferences of kind 15 and its
// axes from the current work plane, and fixed values without them.
#include <gtest/gtest.h>

#include "cad_entities/core/CPClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "preferences/DisplayPrefs.h"

namespace {

TEST(SurfaceDefaults, FromThePreferencesAndTheWorkPlane) {
  zolDisplayPrefsGroup prefs;
  zolDisplayPrefsGroup::KindRecord surfaces;
  surfaces.isoU = 5;
  surfaces.isoV = 6;
  surfaces.silhouette = 1;
  surfaces.resolution = 4;
  surfaces.transparent = true;
  prefs.SetRecord(EntKind::kKernelSurface, surfaces);
  CPClass plane(0);
  plane.XAxis = {0, 1, 0};
  plane.YAxis = {0, 0, 1};
  const struct {
    const char* name;
    zolDisplayPrefsGroup* prefs;
    CPClass* plane;
    std::int16_t isoU, isoV;
    std::uint8_t silhouette, level, transparent;
    Pt3D x, y;
  } cases[] = {
      {"without either", nullptr, nullptr, 0, 0, 2, 2, 0, {1, 0, 0}, {0, 1, 0}},
      {"with both", &prefs, &plane, 5, 6, 1, 4, 1, {0, 1, 0}, {0, 0, 1}},
  };
  zolDisplayPrefsGroup* savedPrefs = gDisplayPrefs;
  CPClass* savedPlane = gWorkPlane;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gDisplayPrefs = c.prefs;
    gWorkPlane = c.plane;
    const ASurfClass surface;
    EXPECT_EQ(surface.IsoU, c.isoU);
    EXPECT_EQ(surface.IsoV, c.isoV);
    EXPECT_EQ(surface.Silhouette, c.silhouette);
    EXPECT_EQ(surface.Header.DisplayLevel, c.level);
    EXPECT_EQ(surface.ExtraFlag, c.transparent);
    EXPECT_EQ(surface.XAxis.x, c.x.x);
    EXPECT_EQ(surface.XAxis.y, c.x.y);
    EXPECT_EQ(surface.YAxis.y, c.y.y);
    EXPECT_EQ(surface.YAxis.z, c.y.z);
    EXPECT_EQ(surface.IntParams[1], -1);
    EXPECT_EQ(surface.RealParams[6], 1e-6);
  }
  gDisplayPrefs = savedPrefs;
  gWorkPlane = savedPlane;
}

}  // namespace
