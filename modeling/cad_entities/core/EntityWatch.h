#pragma once
// Pointers to entities kept by holders above the entity model (the
// data-entry bar's entity) that are cleared when their entity is destroyed,
// so that a holder never reads an entity freed under it (a dropped redo step
// or a closed document).
class EntData;

void WatchEntitySlot(EntData** slot);
void UnwatchEntitySlot(EntData** slot);

namespace entity_watch {
extern bool gAnyWatched;
// Clears every watched slot that holds the entity.
void ForgetEntity(const EntData* entity);
}  // namespace entity_watch
