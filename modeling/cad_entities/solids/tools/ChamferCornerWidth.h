#pragma once
// Two chamfer features whose edges do not come from the shared edge-and-face
// picks: the corner chamfer, which bevels every edge meeting at the solid's
// corner nearest the picked point, and the constant-width chamfer, whose
// bevel keeps one width across the faces of each picked edge.
#include <span>

struct PickRecord;
class SolidClass;

// The corner chamfer (the tools' first distance) at the corner nearest the
// first pick's point, on that pick's solid. The built feature, or null when
// the solid has no corner there or the chamfer could not be built.
SolidClass* CreateCornerChamfer(std::span<const PickRecord> picks);
// The constant-width chamfer (the solid tools' first value as the width) of
// the picked edges (a picked face stands for its edges) of the first pick's
// solid. The built feature, or null.
SolidClass* CreateWidthChamfer(std::span<const PickRecord> picks);
