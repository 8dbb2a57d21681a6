#pragma once
// Regularised booleans. Like the kernel calls they replace, they consume the
// tool: on success the result takes the blank's place (the blank's address,
// tag and colour stay) and the tool is emptied. On failure both are unchanged.
// Attributes are carried from both inputs, the blank's winning where an item
// of the result came from both.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

Outcome Unite(Body& tool, Body& blank);
Outcome Subtract(Body& tool, Body& blank);   // blank minus tool
Outcome Intersect(Body& tool, Body& blank);

}  // namespace kern
