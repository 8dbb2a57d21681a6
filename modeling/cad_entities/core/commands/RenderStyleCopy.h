#pragma once
// The render style of a solid or kernel surface is the render property
// record attached to it (or to the container of its construction history).
class EntData;

// The live render property record attached to the body; null for none.
EntData* AttachedRenderStyle(EntData* body);
// Gives the target body its own copy of the source body's render property
// record in place of the records it had, each step recorded in the open
// undo group. 1 when the target got a copy; 0 when either is not a solid or
// kernel surface, the source has no render style, or it could not be copied
// (the target then keeps its own).
short CopyRenderStyle(EntData* source, EntData* target);
