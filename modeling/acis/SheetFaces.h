#pragma once
// A kernel surface's sheet divided along cutters, face by face.
#include <vector>

#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;

// The faces of the surface's sheet divided by the cutter bodies (curves cut
// where they are seen crossing it along the direction; solids and sheets
// where their faces meet it), each resulting face a one-face sheet handed
// to the caller. The surface's own body is never changed. 0 without a body,
// when the kernel fails or is interrupted, or when nothing results.
short SheetFromFaces(EntData* surface, const std::vector<const kern::Body*>& cutters, const Pt3D& direction,
                     std::vector<kern::BodyPtr>& out);
