#include "drafting/bom/BomSheetFit.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "drafting/AttributeClass.h"
#include "drafting/SheetLayers.h"
#include "drafting/bom/BomTable.h"

namespace {

struct Frame {
  Pt3D low{1e300, 1e300, 0}, high{-1e300, -1e300, 0};
  void Add(const Pt3D& a, const Pt3D& b) {
    low.x = std::min(low.x, a.x);
    low.y = std::min(low.y, a.y);
    high.x = std::max(high.x, b.x);
    high.y = std::max(high.y, b.y);
  }
  bool Holds(const Pt3D& p) const { return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y; }
};

bool IsTitleBlockLayer(std::int32_t layer) {
  char name[257] = {};
  if (!gLayers || !gLayers->GetLayerName(static_cast<LayerId>(layer), name, sizeof name)) return false;
  const std::size_t n = std::strlen(kTitleBlockLayerName);
  return std::strncmp(name, kTitleBlockLayerName, n) == 0 && name[n] == ' ';
}

}  // namespace

bool SheetFrameAt(const Pt3D& point, Pt3D* low, Pt3D* high) {
  if (!gEntList) return false;
  std::map<std::int32_t, Frame> frames;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (!entity || entity->Header.Deleted || !entity->IsVisible()) continue;
    const std::int32_t layer = entity->Header.LayerId;
    auto found = frames.find(layer);
    if (found == frames.end()) {
      if (!IsTitleBlockLayer(layer)) continue;
      found = frames.emplace(layer, Frame{}).first;
    }
    Pt3D a(1e300, 1e300, 1e300), b(-1e300, -1e300, -1e300);
    entity->GetExtents(0, &a, &b);
    if (a.x <= b.x && a.y <= b.y) found->second.Add(a, b);
  }
  for (const auto& [layer, frame] : frames) {
    if (!frame.Holds(point)) continue;
    if (low) *low = frame.low;
    if (high) *high = frame.high;
    return true;
  }
  return false;
}

void FitTableOnSheet(const AttributeClass& templ, const BomSetList& sets, BomLayout* layout) {
  if (!layout || !(layout->textHeight > 0)) return;
  Pt3D low, high;
  if (!SheetFrameAt(layout->insertion, &low, &high)) return;
  // Width and height grow with the text height: measured at 1, scaled.
  double width = 0;
  for (double w : ComputeBomColumnWidths(templ, sets, 1.0)) width += w;
  int rows = 0;
  for (const AttributeClass* set : sets)
    if (!set->Header.MarkedPoint) ++rows;
  const double height = (rows + 1) * 2.0;
  double& h = layout->textHeight;
  const double frameWidth = high.x - low.x, frameHeight = high.y - low.y;
  if (width > 0 && frameWidth > 0) h = std::min(h, frameWidth / width);
  if (frameHeight > 0) h = std::min(h, frameHeight / height);
  // The table's box for the corner the insertion point holds, moved in.
  const Pt3D corner = BomTableOrigin(layout->insertion, layout->cornerMode, width * h, rows, 2 * h);
  const double right = corner.x + width * h, top = corner.y + height * h;
  Pt3D& p = layout->insertion;
  if (corner.x < low.x) p.x += low.x - corner.x;
  else if (right > high.x) p.x -= right - high.x;
  if (corner.y < low.y) p.y += low.y - corner.y;
  else if (top > high.y) p.y -= top - high.y;
}
