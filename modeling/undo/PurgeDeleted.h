#pragma once
// Entities that carry the deleted flag stay in the list while undo may bring
// them back; once the history is gone they can be deleted for good. A
// `Deleted` byte of 1 means "to be purged", 2 "deleted, undo may revive it".
#include <span>

class EntData;

// Over the entities after start (the whole current list for null): construction
// inputs left without any link are marked for purging; mode 1 also marks every
// deleted entity (the history that could revive it is gone) and solids of the
// history-only subtype that lost their links; then the marked ones are removed.
// The number purged.
int PurgeDeletedEntities(short mode, EntData* start);
// Solids and kernel surfaces after start that are members without any link
// get `Deleted` 1.
void MarkOrphanInputs(EntData* start);
// Removes and destroys every entity after start whose `Deleted` byte is
// exactly 1: first the links of all of them, then the entities, so that none
// is destroyed while another still points to it. The number removed.
int RemovePurgeable(EntData* start);

// Who must let go of the purged entities before they are destroyed (the
// selection drops their records). `holds` is asked of each entity purged;
// `forget` is then told once, before the first is destroyed, of those it
// answered true for, in list order. Without `holds` nobody is told.
struct PurgeForgetHooks {
  bool (*holds)(const EntData* entity) = nullptr;
  void (*forget)(std::span<const EntData* const> entities) = nullptr;
};
void SetPurgeForgetHooks(const PurgeForgetHooks& hooks);
