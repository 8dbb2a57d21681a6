/*
 * Resolves one selection entry to the entity to be edited, keeping the entry's own entity whenever
 * the feature or view lookup gives no better answer.
 */
#include "dialogs/EntEditSelection.h"

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidHistory.h"

namespace {

constexpr std::uint8_t kFeatureFacePick = 6;
constexpr short kFaceIds = 1;
AuxViewSourceFn gAuxViewSource = nullptr;

}  // namespace

void SetAuxViewSourceHook(AuxViewSourceFn fn) { gAuxViewSource = fn; }

EntData* EntityOfSelectionEntry(const SelectSet* selection, int index) {
  if (!selection || index < 0 || index >= selection->Count()) return nullptr;
  const PickRecord& entry = selection->SelList()[static_cast<std::size_t>(index)];
  EntData* entity = entry.Entity;
  if (!entity) return nullptr;
  if (entity->Header.Kind == EntKind::kSolid && entry.Kind == kFeatureFacePick) {
    EntData* feature = nullptr;
    // Both a successful search and a non-null feature are required; otherwise the picked solid
    // itself is returned.
    if (FindFeatureSolid(entity, entry.FirstHit(), &feature, kFaceIds) && feature) return feature;
    return entity;
  }
  // A null from the hook is not an error: control falls through to the entity.
  if (entity->Header.Owner && gAuxViewSource)
    if (EntData* source = gAuxViewSource(entity)) return source;
  return entity;
}
