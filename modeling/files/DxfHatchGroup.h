#pragma once
// The import's hatch group made whole: the polygon of a solid fill joins
// the group (filled in the hatch's colour, its outline not drawn: the
// boundary draws it), and the group keeps the hatch's pattern and how its
// members divide (files/DxfHatchShape.h), so that it goes out as a hatch.
#include <vector>

#include "math/pt3d.h"

class EntData;
class OdDbHatch;
class zolList;
struct DumperContext;
struct DxfHatchRecord;

// converted: of each piece of the explode, whether it became a member.
void KeepHatch(const OdDbHatch& hatch, const DxfHatchRecord& record, const std::vector<bool>& converted,
               EntData* group, zolList* target, DumperContext& context);

// One outline that fills the loops by the odd rule, as the polygon fill
// draws: each loop after the first is reached from the first loop's start
// and left back to it along the same line. Empty for no loop of three points.
std::vector<Pt3D> OddRuleOutline(const std::vector<std::vector<Pt3D>>& loops);
