#include "acis/SheetFaces.h"

#include "cad_entities/core/EntKernelBody.h"
#include "kernel/SheetPieces.h"

short SheetFromFaces(EntData* surface, const std::vector<const kern::Body*>& cutters, const Pt3D& direction,
                     std::vector<kern::BodyPtr>& out) {
  out.clear();
  const kern::Body* sheet = surface ? GetAcisEntity(surface) : nullptr;
  if (!sheet) return 0;
  if (!kern::SplitSheetFaces(*sheet, cutters, kern::Pt{direction.x, direction.y, direction.z}, out).ok()) {
    out.clear();
    return 0;
  }
  return out.empty() ? 0 : 1;
}
