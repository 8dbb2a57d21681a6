#pragma once
// The fill library's own way of matching a surface to a neighbour, tried
// after the numeric matching. It matches nothing yet.
class EntData;

// 0 always; no argument is written.
short SurfaceMatchStep(EntData* modified, EntData* target, short mode, EntData** out);
