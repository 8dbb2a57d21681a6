#pragma once
// Deletion of the selection as one undoable step: deleted entities stay in
// the list with `Deleted` 2 so that Undo can revive them; the purge
// (undo/PurgeDeleted.h) removes them once no history refers to them.
#include <vector>

class EntData;

// cut set: the selection is copied to the clipboard list first. Answers the
// number of entities deleted (0 also when the user declined).
int DeleteSelection(bool cut);
// Selects the render decals and render properties hanging on the selected
// entities; the number added (each one counted as often as it was met).
int SelectRenderDependents(std::vector<EntData*>* added);
// 1 to go on, 0 when the user declined the deletion of entities others
// depend on. Going on detaches the selection from its dependants first.
short ConfirmDeletion();
// Erases the selected entities and detaches them from their links and
// construction history, with undo records.
void PrepareDeletion();
// Solids of the hidden-input subtype, or whose root solid is one.
bool IsSubtype204Solid(const EntData* entity);
