#include <cstdint>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/SketchLinks.h"
#include "cad_entities/core/commands/SketchMode.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"

namespace {

bool IsLiveSketchSolid(const EntData* e) { return e && !e->Header.Deleted && IsSketchSolid(e); }

EntData* DirectlyLinkedSketch(const EntData* entity) {
  for (const LinkRecord* r = entity->Links; r; r = r->next)
    if (IsLiveSketchSolid(r->other)) return r->other;
  return nullptr;
}

bool IsProfileSurface(const EntData* e) {
  return e && !e->Header.Deleted && e->Header.Kind == EntKind::kKernelSurface &&
         e->Header.SubType == ASURF_PROFILE;
}

}  // namespace

EntData* FindLinkedSketch(EntData* entity) {
  if (!entity) return nullptr;
  if (EntData* sketch = DirectlyLinkedSketch(entity)) return sketch;
  // A feature made from a sketch's profile reaches the sketch through the
  // profile surface and the curves it was built from.
  for (const LinkRecord* r = entity->Links; r; r = r->next) {
    if (!IsProfileSurface(r->other)) continue;
    for (const LinkRecord* p = r->other->Links; p; p = p->next)
      if (EntData* sketch = p->other ? DirectlyLinkedSketch(p->other) : nullptr) return sketch;
  }
  return nullptr;
}

short FindSketchOf(EntData* entity, std::int32_t id, EntData** out) {
  EntData* sketch = nullptr;
  if (auto* solid = dynamic_cast<SolidClass*>(entity); solid && id > 0) {
    SolidClass* feature = nullptr;
    if (FindCreatingFeature(solid, id, &feature, 1) && feature) sketch = FindLinkedSketch(feature);
  }
  if (!sketch) sketch = FindLinkedSketch(entity);
  if (!sketch) sketch = FindDrivenSolid(entity);
  if (out) *out = sketch;
  return sketch ? 1 : 0;
}
