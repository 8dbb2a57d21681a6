#include "drafting/PolygonLines.h"

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/curves/LineClass.h"
#include "math/dpt3d.h"

int PolygonToLineList(EntData* polygon, EntListClass* list) {
  if (!polygon || !list || polygon->Header.Kind != EntKind::kPolygon) return 0;
  for (int i = 0; i + 1 < polygon->NumDispPts && polygon->DispPts; ++i) {
    const DPt3D& a = polygon->DispPts[i];
    const DPt3D& b = polygon->DispPts[i + 1];
    const Pt3D ends[2] = {Pt3D(a.x, a.y, a.z), Pt3D(b.x, b.y, b.z)};
    LineClass* line = LineClass::ConstructEmpty();
    if (!line) continue;
    line->AssignPoints(ends, 2);
    line->Regenerate();
    CopyEntityData(polygon, line);
    line->Header.LayerId = polygon->Header.LayerId;
    if (!list->Append(line)) delete line;
  }
  return 1;
}
