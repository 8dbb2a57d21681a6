/*
 * Gives the tool lengths scattered over several modules one set of names, and overwrites them with
 * metric sizes when the document is in millimetres or centimetres. The names are references, so
 * the table in SetSolidToolUnitDefaults writes straight into the values the tools use.
 */
#include "cad_entities/solids/tools/SolidToolUnitDefaults.h"

#include "base/LengthUnits.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/tools/BendTool.h"
#include "cad_entities/solids/tools/ChamferTool.h"
#include "cad_entities/solids/tools/FaceOptsFrame.h"
#include "cad_entities/solids/tools/HoleToolState.h"
#include "cad_entities/solids/tools/ProfileToolSizes.h"
#include "cad_entities/solids/tools/ShellTool.h"

double gStitchTolerance = 0.1;
double gStitchGap = 0.1;

double& gBlendChamferLength = SolidTools().chainDist;
double& gBlendLength2 = SolidTools().chainDist2;
double& gBossLength = HoleValues().bossHeight;
double& gHoleBossLength1 = HoleValues().radius;
double& gHoleBossLength2 = HoleValues().depth;
double& gHoleBossLength3 = HoleValues().startOffset;
double& gHoleLength4 = HoleValues().outerDepth;
double& gHoleLength5 = HoleValues().counterboreRadius;
double& gHoleLength6 = HoleValues().countersinkRadius;
double& gShellThickness = ShellThickness();
double& gChamferLength1 = ChamferToolValues().dist[0];
double& gChamferLength2 = ChamferToolValues().dist[1];
double& gChamferLength3 = ChamferToolValues().dist[2];
double& gChamferLength4 = ChamferToolValues().dist[3];
double& gBendLength = BendToolValues().radius;

void SetSolidToolUnitDefaults() {
  const LengthUnit unit = GetDocumentUnit();
  // Zero stands for a unit without metric defaults and leaves the table unapplied.
  double scale = 0;
  if (unit == kUnitMillimetre) scale = 1.0;
  if (unit == kUnitCentimetre) scale = 0.1;
  if (scale != 0) {
    // The member is a reference, so assigning to option changes the tool's own value even though
    // the array is const.
    const struct {
      double& option;
      double k;
    } lengths[] = {
        {gBlendChamferLength, 10}, {gBlendLength2, 10},    {gBossLength, 10},     {gHoleBossLength1, 10},
        {gHoleBossLength2, 10},    {gHoleBossLength3, 50}, {gHoleLength4, 30},    {gHoleLength5, 20},
        {gHoleLength6, 20},        {gStitchTolerance, 1},  {gStitchGap, 1},       {gOffsetDistance, 3},
        {gShellThickness, 3},      {gChamferLength1, 10},  {gChamferLength2, 10}, {gChamferLength3, 10},
        {gChamferLength4, 10},     {gBendLength, 10},
    };
    // Values are stored in inches. For k = 10 a millimetre document converts 10 mm and a
    // centimetre one 10 * 0.1 = 1 cm; both store about 0.3937.
    for (const auto& length : lengths) length.option = UnitToInches(length.k * scale, unit);
  }
  // Runs for every unit, outside the test above.
  SetSolidCurveToolUnitDefaults();
}
