/*
 * Keeps a nonzero mark per solid in one shared map keyed by address, and draws a solid with
 * display mode 16 set for that call. Setting mark 0 erases the entry, so unmarked solids read as 0
 * and ClearSolidExplorerMarks returns true only when a mark was held.
 */
#include "cad_entities/solids/SolidExplorerMark.h"

#include <unordered_map>

#include "cad_entities/core/EntData.h"
#include "display/view/ShadedRenderOptions.h"

namespace {

std::unordered_map<const EntData*, std::uint8_t>& Marks() {
  static std::unordered_map<const EntData*, std::uint8_t> marks;
  return marks;
}

}  // namespace

void SetSolidExplorerMark(const EntData* solid, std::uint8_t mark) {
  if (!solid) return;
  if (mark)
    Marks()[solid] = mark;
  else
    Marks().erase(solid);
}

std::uint8_t GetSolidExplorerMark(const EntData* solid) {
  const auto found = Marks().find(solid);
  return found == Marks().end() ? 0 : found->second;
}

bool ClearSolidExplorerMarks() {
  const bool any = !Marks().empty();
  Marks().clear();
  return any;
}

void DrawSelectedFeatureSolid(EntData* solid) {
  if (!solid) return;
  if (!gRenderOptions) {
    solid->DrawGeometry(1);
    return;
  }
  const std::uint8_t mode = gRenderOptions->CurrentMode;
  gRenderOptions->CurrentMode = 16;
  solid->DrawGeometry(1);
  gRenderOptions->CurrentMode = mode;
}
