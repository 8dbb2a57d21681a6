// A solid or kernel surface made from a selected entity is not moved
// itself: it follows when what it was made from regenerates.
#include <vector>

#include "base/FlatCounter.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "misc/transform/XformEntities.h"

namespace {

constexpr std::uint8_t kSurfaceFromCurves = 36;

bool IsBodyKind(const EntData* e) {
  return e && (e->Header.Kind == EntKind::kSolid || e->Header.Kind == EntKind::kKernelSurface);
}

bool SelectedGroupChild(EntData* q) {
  EntData* child = nullptr;
  for (int n = 1; LINK_GetCLink(q->Links, LINK_GROUP, n, &child); ++n)
    if (child && child->Header.Selected) return true;
  return false;
}

// Each parent is looked at once however many paths lead to it (a parent
// seen before carried nothing, or the walk would have ended there), and the
// walk keeps its own stack, so that long chains cannot exhaust the call
// stack. The parents of an entity are its parent links in chain order, up to
// the first whose entity is missing.
bool Carried(EntData* entity) {
  FlatCounter<const EntData*, FlatPointerHash> seen;
  std::vector<EntData*> pending{entity};
  while (!pending.empty()) {
    EntData* current = pending.back();
    pending.pop_back();
    for (const LinkRecord* r = current->Links; r; r = r->next) {
      if (r->direction != LinkDirection::kToParent) continue;
      EntData* parent = r->other;
      if (!parent) break;
      if (seen.Contains(parent)) continue;
      // Without room to remember it the walk could go round a cycle.
      if (!seen.Add(parent)) return false;
      if (parent->Header.Kind == EntKind::kKernelSurface && parent->Header.SubType == kSurfaceFromCurves) {
        EntData* q = nullptr;
        for (int m = 1; LINK_GetPLink(parent->Links, LINK_ALL, m, &q); ++m) {
          if (!q) continue;
          if (q->Header.Selected) return true;
          if (q->Header.ParentSubType && SelectedGroupChild(q)) return true;
        }
      }
      if (parent->IsVisible() && parent->Header.Selected) return true;
      pending.push_back(parent);
    }
  }
  return false;
}

}  // namespace

std::int16_t IsCarriedByParent(EntData* entity, std::int16_t copy) {
  if (copy || !IsBodyKind(entity)) return 0;
  return Carried(entity) ? 1 : 0;
}
