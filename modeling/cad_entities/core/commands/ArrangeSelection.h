#pragma once
// The drawing order: the current list is drawn from head to tail, so moving
// an entity towards the tail brings it to the front. The Arrange menu's
// four moves act on the selection.
class EntData;

constexpr short kArrangeMenuId = 183;
constexpr short kArrangeForward = 1;
constexpr short kArrangeToFront = 2;
constexpr short kArrangeBackward = 3;
constexpr short kArrangeToBack = 4;

// Status message 696 and nothing else when no visible entity is selected.
void ArrangeCommand(short mode);
void ArrangeSelection(short mode);
// Each answers whether the entity moved.
bool MoveToFront(EntData* entity);
bool MoveToBack(EntData* entity);
bool MoveForwardOne(EntData* entity);
bool MoveBackwardOne(EntData* entity);
