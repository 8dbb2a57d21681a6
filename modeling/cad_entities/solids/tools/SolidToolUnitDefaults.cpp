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

void SetSolidToolUnitDefaults() {
  const LengthUnit unit = GetDocumentUnit();
  double scale = 0;
  if (unit == kUnitMillimetre) scale = 1.0;
  if (unit == kUnitCentimetre) scale = 0.1;
  if (scale != 0) {
    SolidToolState& blend = SolidTools();
    ChamferValues& chamfer = ChamferToolValues();
    HoleSettings& hole = HoleValues();
    const struct {
      double& option;
      double k;
    } lengths[] = {
        {blend.chainDist, 10},        {blend.chainDist2, 10},       {hole.bossHeight, 10},
        {hole.radius, 10},            {hole.depth, 10},             {hole.startOffset, 50},
        {hole.outerDepth, 30},        {hole.counterboreRadius, 20}, {hole.countersinkRadius, 20},
        {gStitchTolerance, 1},        {gStitchGap, 1},              {gOffsetDistance, 3},
        {ShellThickness(), 3},        {chamfer.dist[0], 10},        {chamfer.dist[1], 10},
        {chamfer.dist[2], 10},        {chamfer.dist[3], 10},        {BendToolValues().radius, 10},
    };
    for (const auto& length : lengths) length.option = UnitToInches(length.k * scale, unit);
  }
  SetSolidCurveToolUnitDefaults();
}
