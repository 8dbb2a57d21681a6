#pragma once
// Offset surfaces (construction type 223): the faces of a source moved
// along their normals by a distance into a sheet of their own.
#include <vector>

#include "kernel/Body.h"

class ASurfClass;
class EntData;

// The fit tolerance of the second attempt, and the most faces offset or
// gathered into a plain sheet.
inline constexpr double kOffsetRetryFit = 0.005;
inline constexpr std::size_t kMostOffsetFaces = 100;
inline constexpr std::size_t kMostSheetFaces = 200;

// The faces of the source (every face of a kernel surface, or a solid's face
// with the id RealParams[1]) offset by RealParams[0] into a two-sided sheet
// bound to the surface; a distance of 0 gives a plain copy of the faces. A
// first failure is tried again at the fit tolerance kOffsetRetryFit, which
// is put back afterwards. The source is not changed. 1 when the surface got
// a new body; 0 (the old body kept) otherwise, quietly when there is no face.
short OffsetSurfaceFaces(EntData* source, ASurfClass* surface);

// The first kMostOffsetFaces faces offset by the distance, each on its own
// (faces the kernel cannot offset are left out), joined into one sheet and
// bound to the surface. With repair the sheet is made tolerant and a
// failure is reported. 1 or 0.
short OffsetFaceList(const std::vector<kern::Ref>& faces, double distance, ASurfClass* surface, bool repair);

// The first kMostSheetFaces faces joined into one sheet bound to the surface;
// a failure is reported. 1 or 0.
short SheetFromFaceList(const std::vector<kern::Ref>& faces, ASurfClass* surface);
