#pragma once
// Recording an entity's links by keeping its chain itself.
class EntData;
class UndoManager;

// Records the entity's links in the open group as RecordLinks does, but
// keeps the chain itself rather than a copy, and leaves the entity without
// links: for a step that would record the chain and then free it. An entity
// recorded before in the group just loses its chain, the earlier record
// standing. False, with nothing changed, without an open group or memory.
bool TakeLinksForUndo(UndoManager& undo, EntData* entity);
