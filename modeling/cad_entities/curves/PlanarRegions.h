#pragma once
// Planar region surfaces (kernel surfaces of subtype 36) built from closed
// curve chains: each closed chain is covered by a flat face, a chain lying
// inside another becomes a hole in it, overlapping ones are united, and the
// region is rebuilt when its curves, or the face it was drawn on, change.
// The region's curves are its parents by LINK_PROFILE links.
#include <vector>

#include "base/zolList.h"
#include "cad_entities/curves/SurfaceCovers.h"

class ASurfClass;
class EntData;

namespace CurveChain {

// Builds the region from the curves (the selected curves for null): a
// region swept and covered by the kernel tries that first; otherwise the
// curves are split into closed chains (polygons and kernel surfaces in the
// list count as chains of their own), each covered, and the covers merged
// into the region's body. *outValue, when given, is set to 0. 1 when the
// region got a body; it then has subtype 36. The covers made are deleted.
short Order(zolList* curves, ASurfClass* region, int* outValue, short loose);

}  // namespace CurveChain

// A new region surface of subtype 36 covering each chain whose first entry
// is a curve or a polygon, appended to out; a kernel surface heading a
// chain goes to out as it is. Covers that fail are deleted. The caller owns
// the covers made. The number of entries appended.
int CoverCurveLoops(std::vector<zolList>& chains, int count, zolList* out);

// Merges the surfaces' bodies into the region's: one lying inside another
// is taken out of it, overlapping ones and the rest are united. The inputs
// are left as they are. 1 when the region got the merged body (and the
// plane normal of the first input); 0 leaves its body as it was.
short MergeRegionFaces(zolList* surfaces, ASurfClass* region);

// Appends the selected visible curves, in list order. The number appended.
int CollectSelectedCurves(zolList* out);

// The rebuild of a region: follows the face it was drawn on (its first
// parent that is no curve; the region's curves move with it), deletes a region left without curves (answer 1), keeps a
// region that is not rebuilt from curves, and otherwise orders its curves
// again.
short RegenRegionSurface(ASurfClass* region);

// A region on a surface from curves given in the surface's parameter space
// (fitted onto it when fitted is empty; the curves made are appended to
// fitted, owned by the caller): on a planar surface the region is built from
// the fitted curves; on another, copies of the curves and of the fitted
// curves go to the current entity list and the region takes a copy of the
// surface's body (0 when it has none).
short RegionFromCurvesOnFace(EntData* surface, zolList* curves, zolList* fitted, ASurfClass* region, short loose);

// Lets kernel surfaces of subtype 36 rebuild through RegenRegionSurface.
void InstallRegionRebuild();
