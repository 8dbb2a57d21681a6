// What the sphere, cone, ellipsoid and torus tools share through the
// primitive tool frame: the first run in a metric document takes 10 mm
// sizes once, and a remembered mode out of range runs the tool's default
// mode instead of spinning.
#include <gtest/gtest.h>

#include "base/FoundationPrefs.h"
#include "base/LastToolOptions.h"
#include "base/LengthUnits.h"
#include "cad_entities/solids/tools/ConeTool.h"
#include "cad_entities/solids/tools/EllipsoidTool.h"
#include "cad_entities/solids/tools/SphereTool.h"
#include "cad_entities/solids/tools/TorusTool.h"
#include "cad_entities/solids/tools/tests/PrimitiveToolFixture.h"

namespace {

struct Tool {
  const char* name;
  void (*run)();
  std::int16_t* firstRun;
  std::uint8_t* lastMode;
  std::uint8_t defaultMode;
  void (*reset)();
  // Every size the first run sets, in inches.
  std::vector<double> (*sizes)();
};

const Tool kTools[] = {
    {"sphere", SphereTool, &gSphereFirstRun, &LastSphereSelect, 0, [] { gSphereDiameter = 1.0; },
     [] { return std::vector<double>{gSphereDiameter}; }},
    {"cone", ConeTool, &gConeFirstRun, &LastConeSelect, 2, [] { gConeSizes = {}; },
     [] { return std::vector<double>{gConeSizes.radius, gConeSizes.radius2, gConeSizes.height}; }},
    {"ellipsoid", EllipsoidTool, &gEllipsoidFirstRun, &LastEllipsoidSelect, 0, [] { gEllipsoidSizes = {}; },
     [] {
       const EllipsoidToolSizes& s = gEllipsoidSizes;
       return std::vector<double>{s.diameters[0], s.diameters[1], s.diameters[2], s.vector.x,
                                  s.vector.y,     s.vector.z,     s.semiAxis2,     s.semiAxis3};
     }},
    {"torus", TorusTool, &gTorusFirstRun, &LastTorusSelect, 1, [] { gTorusSizes = {}; },
     [] { return std::vector<double>{gTorusSizes.major, gTorusSizes.minor}; }},
};

using PrimitiveToolsTest = PrimitiveToolTest;

TEST_F(PrimitiveToolsTest, FirstRunTakesTenMillimetresOnceInMetricDocuments) {
  struct Case {
    LengthUnit unit;
    double size;  // 0: the sizes stay as they were
  } const cases[] = {{kUnitMillimetre, 10 / 25.4}, {kUnitCentimetre, 10 / 25.4}, {kUnitInch, 0}, {kUnitFoot, 0}};
  for (const Tool& tool : kTools) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(tool.name) + " " + std::to_string(c.unit));
      zolUnitPrefsGroup unit;
      unit.UnitType = c.unit;
      FoundationPrefs prefs;
      prefs.unit = &unit;
      const FoundationPrefs before = PublishFoundationPrefs(prefs);
      tool.reset();
      const std::vector<double> initial = tool.sizes();
      *tool.firstRun = 1;
      *tool.lastMode = 0;
      for (int run = 0; run < 2; ++run) {
        // The second run keeps what the first left, even after a change.
        std::vector<JournalRecord> r;
        Esc(r);
        Play(r, tool.run);
        const std::vector<double> sizes = tool.sizes();
        for (std::size_t i = 0; i < sizes.size(); ++i)
          EXPECT_NEAR(sizes[i], c.size > 0 ? c.size : initial[i], 1e-12) << "size " << i;
      }
      EXPECT_EQ(*tool.firstRun, 0);
      PublishFoundationPrefs(before);
    }
  }
}

TEST_F(PrimitiveToolsTest, RememberedModeOutOfRangeRunsTheDefaultMode) {
  for (const Tool& tool : kTools) {
    SCOPED_TRACE(tool.name);
    *tool.firstRun = 0;
    *tool.lastMode = 7;
    std::vector<JournalRecord> r;
    Esc(r);
    Play(r, tool.run);
    EXPECT_EQ(*tool.lastMode, tool.defaultMode);
    EXPECT_TRUE(Solids().empty());
  }
}

}  // namespace
