#pragma once
// Changing the order of a solid's feature chain: a state taken out of its
// chain (its successor then follows its predecessor) or moved to follow
// another state. The links and flags that change are recorded in the open
// undo group; the states are left for the caller to rebuild.
class EntData;

// The state's chain predecessor and successor (null when none).
EntData* ChainPredecessor(EntData* state);
EntData* ChainSuccessor(EntData* state);
// Takes the state out of its chain and marks it deleted; a state that was
// the top leaves its predecessor the top, drawn by itself again. False for a
// state without a predecessor (the root of a chain is not bypassed).
bool ChainBypassState(EntData* state);
// Relinks the chain so that the state follows the target directly. False
// when the two are one, the state already follows the target, or either has
// no place in a chain.
bool ChainMoveState(EntData* state, EntData* target);
