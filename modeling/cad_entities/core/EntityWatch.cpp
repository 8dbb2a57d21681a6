#include "cad_entities/core/EntityWatch.h"

#include <algorithm>
#include <vector>

namespace {
// Never destroyed: entities held by other statics are destroyed at exit,
// after any static list made later would be gone, and still ask it.
std::vector<EntData**>& Slots() {
  static auto* slots = new std::vector<EntData**>;
  return *slots;
}
}  // namespace

namespace entity_watch {
bool gAnyWatched = false;

void ForgetEntity(const EntData* entity) {
  for (EntData** slot : Slots())
    if (*slot == entity) *slot = nullptr;
}
}  // namespace entity_watch

void WatchEntitySlot(EntData** slot) {
  if (!slot || std::find(Slots().begin(), Slots().end(), slot) != Slots().end()) return;
  Slots().push_back(slot);
  entity_watch::gAnyWatched = true;
}

void UnwatchEntitySlot(EntData** slot) {
  auto& slots = Slots();
  slots.erase(std::remove(slots.begin(), slots.end(), slot), slots.end());
  entity_watch::gAnyWatched = !slots.empty();
}
