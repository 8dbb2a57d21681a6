#pragma once
// The intersection tools: two picked solids or surfaces give the curves
// where they meet, picked curves and picked solids or kernel surfaces the
// points where they cross, each set under a hidden record linked from the
// inputs, so that the results follow them.
class EntData;

void SurfSurfIntersectTool();
void CurveSurfIntersectTool();

// Nothing is made (nor recorded) when the two do not meet or cannot be
// intersected.
void IntersectTwoSurfaces(EntData* first, EntData* second);
// The curve against every solid or kernel surface with selection mark 2.
void IntersectCurveWithSelected(EntData* curve);
