// The lengths the solid tools start with: whole millimetres in millimetre
// and centimetre documents, inches kept in every other unit.
#include <gtest/gtest.h>

#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/tools/BendTool.h"
#include "cad_entities/solids/tools/ChamferTool.h"
#include "cad_entities/solids/tools/FaceOptsFrame.h"
#include "cad_entities/solids/tools/HoleToolState.h"
#include "cad_entities/solids/tools/ProfileToolSizes.h"
#include "cad_entities/solids/tools/ShellTool.h"
#include "cad_entities/solids/tools/SolidToolUnitDefaults.h"
#include "cad_entities/solids/tools/tests/FeatureDocumentFixture.h"

namespace {

// Ties a live setting to its two expected values. The reference is what makes the table work: it
// is built once, yet reads whatever each case has just stored.
struct Option {
  const char* name;
  double& value;
  double inches;       // the starting value
  double millimetres;  // in a metric document
};

class SolidToolUnitDefaultsTest : public ::testing::Test {
 protected:
  // The settings are globals, so they are put back for whichever test runs next.
  void TearDown() override { ResetAll(); }
  // Assigns new contents to the existing objects instead of replacing them, so references already
  // taken to their members stay valid. The values set here must agree with the inches column of
  // the table.
  void ResetAll() {
    SolidTools() = SolidToolState{};
    ChamferToolValues() = ChamferValues{};
    HoleValues() = HoleSettings{};
    BendToolValues() = BendValues{};
    ShellThickness() = 0.25;
    gStitchTolerance = gStitchGap = 0.1;
    gOffsetDistance = 0.25;
    gPipeRadius = 0.5;
  }
};

TEST_F(SolidToolUnitDefaultsTest, MetricDocumentsGetWholeMillimetresOtherUnitsKeepInches) {
  const Option options[] = {
      {"blend and chamfer distance", SolidTools().chainDist, 0.5, 10},
      {"second blend value", SolidTools().chainDist2, 0.5, 10},
      {"boss height", HoleValues().bossHeight, 0.5, 10},
      {"hole radius", HoleValues().radius, 0.5, 10},
      {"hole depth", HoleValues().depth, 0.5, 10},
      {"hole start offset", HoleValues().startOffset, 2.0, 50},
      {"hole outer depth", HoleValues().outerDepth, 0.5, 30},
      {"counterbore radius", HoleValues().counterboreRadius, 0.75, 20},
      {"countersink radius", HoleValues().countersinkRadius, 0.75, 20},
      {"stitch tolerance", gStitchTolerance, 0.1, 1},
      {"stitch gap", gStitchGap, 0.1, 1},
      {"offset faces distance", gOffsetDistance, 0.25, 3},
      {"shell thickness", ShellThickness(), 0.25, 3},
      {"chamfer distance 1", ChamferToolValues().dist[0], 0.5, 10},
      {"chamfer distance 4", ChamferToolValues().dist[3], 0.5, 10},
      {"bend radius", BendToolValues().radius, 1.0, 10},
      {"pipe radius (profile tools)", gPipeRadius, 0.5, 10},
  };
  // Metre and foot documents keep the inch values, although the metre is a metric unit. The cast
  // 99 checks that an unlisted value does so too.
  struct Case {
    LengthUnit unit;
    bool metric;
  } const cases[] = {{kUnitInch, false},       {kUnitMillimetre, true}, {kUnitCentimetre, true},
                     {kUnitMetre, false},      {kUnitFoot, false},      {static_cast<LengthUnit>(99), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    // Without this the metre case would still hold the millimetre lengths left by the centimetre
    // case before it.
    ResetAll();
    {
      // The unit is in force for this block alone; the comparisons below need only the stored
      // numbers.
      const ScopedDocumentUnit unit(c.unit);
      SetSolidToolUnitDefaults();
    }
    // Lengths are stored in inches whatever the document unit, so 10 mm is expected as 10 / 25.4,
    // about 0.3937.
    for (const Option& option : options)
      EXPECT_NEAR(option.value, c.metric ? option.millimetres / 25.4 : option.inches, 1e-12) << option.name;
  }
  EXPECT_EQ(HoleValues().countersinkAngle, 45) << "angles are no lengths";
}

}  // namespace
