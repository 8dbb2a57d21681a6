#pragma once
// The Group menu: grouping the selection, breaking up selected groups,
// locking the selection against picks and unlocking picked entities.
#include <cstdint>

class GroupClass;

// Items 1 Group, 2 Ungroup, 3 Lock, 4 Unlock; any other item is answered
// unchanged, the handled ones 0.
short GroupMenuCommand(short item);

// 0 when nothing was selected (status message 696) or no member was found.
short GroupSelection();
// The visible selected entities without an owner become members of the
// group; false when there was none.
bool FillGroupFromSelection(GroupClass* group);
short UngroupSelection();
// Locks (flag 1) or unlocks the visible selected entities and unselects them.
short LockSelection(std::uint8_t flag);
// A pick that also takes locked entities; what it picks is unlocked.
short UnlockPicked();
// Unlocks the visible selected entities, as one undo group.
void UnlockSelected();
