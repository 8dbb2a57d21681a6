#pragma once
// How the engine records its changes in the open undo group: each helper
// makes the change at once, also when no group is open.
class EntData;

// Clears the selected byte.
void UndoUnselect(EntData* entity);
// Hides the entity (it stays in the list, invisible).
void UndoHide(EntData* entity);
// Marks the entity deleted.
void UndoDelete(EntData* entity);
// A new entity of the step: undo removes it.
void UndoCreated(EntData* entity, int mode);
// What a move changes: the class data and defining points, or for bodies
// without points of their own the transform itself (undone by the inverse
// of the group's transform), and for a linked copy also its copy link.
void UndoBeforeMove(EntData* entity);
// The defining points.
void UndoPoints(EntData* entity);
// The link chain (once per group).
void UndoLinks(EntData* entity);
