#include "cad_entities/core/OwnedRescale.h"

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"

namespace {
constexpr std::uint32_t kKeepsWeight = 0x80000000u;
constexpr double kLeastScale = 1e-6;
}  // namespace

int RescaleOwnedEntities(std::int32_t owner, double newScale, double oldScale) {
  double ratio = 1.0;
  if (!gEntList || owner == 0 || !(newScale > kLeastScale) || !ScaleRatio(&ratio, oldScale, newScale)) return 0;
  int changed = 0;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
    EntData* e = el->GetEnt();
    if (!e || e->Header.Owner != owner || !e->IsVisible() || (e->Header.BitFlags & kKeepsWeight)) continue;
    ::Pen& pen = e->Header.Pen;
    const float before = pen.GetWidth();
    pen.SetWidth(static_cast<float>(before * ratio));
    if (pen.GetWidth() == before) continue;
    e->Regenerate();
    ++changed;
  }
  return changed;
}
