// The extents of solids: defining points and facets, else the display curves
// or the body's box.
#include <cmath>

#include "acis/AcisTransforms.h"
#include "cad_entities/core/EntExtents.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "math/FaceList.h"
#include "math/Pt3DGeometry.h"
#include "math/dpt3d.h"

namespace {

double Spread(const Pt3D& min, const Pt3D& max) {
  return std::fabs(max.x - min.x) + std::fabs(max.y - min.y) + std::fabs(max.z - min.z);
}

// Building the body computes the extents again; that inner call must not
// build once more.
bool gBuildingForExtents = false;

}  // namespace

void SolidClass::GetExtents(short flags, Pt3D* min, Pt3D* max) {
  if (!min || !max) return;
  if (Pts && NumDefPts > 0) Pt3DListBounds(Pts, NumDefPts, 0, flags, min, max);
  if (data.faceList.HasFaces()) {
    Pt3D low = *min, high = *max;
    for (const FaceRecord& face : data.faceList.Faces()->Faces())
      if (!face.vertices.empty())
        DPt3DListBounds(face.vertices.data(), static_cast<int>(face.vertices.size()), 0, flags, &low, &high);
    if (Spread(low, high) <= kExtentsUnset) {
      *min = low;
      *max = high;
      return;
    }
    // Unset or broken facets: the curves tell better.
    FreeData();
  }
  bool curves = false;
  for (const OwnedCurveList* list : {&data.edgeCurves, &data.silhouetteCurves, &data.isoCurves})
    for (const auto& curve : *list) {
      if (!curve) continue;
      curve->GetExtents(flags, min, max);
      curves = true;
    }
  // Curves may miss parts of the body (a sphere's only edge is half its
  // seam): the body's box holds them all.
  if (!AddAcisEntityBounds(this, flags, min, max) && !curves) EntData::GetExtents(flags, min, max);
}

void SolidClass::ComputeExtents(short flags) {
  if (Header.SubType == kSolidSubtypeSplitSource) return;
  if (!gBuildingForExtents && data.rebuildState != SolidData::kRebuildFailed &&
      data.displayState == SolidData::kDisplayStale) {
    gBuildingForExtents = true;
    EnsureBuilt();
    gBuildingForExtents = false;
  }
  EntData::ComputeExtents(flags);
}
