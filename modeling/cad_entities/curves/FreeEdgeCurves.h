#pragma once
// The open boundary of a body as curve entities.
class EntData;
class zolList;

// Appends one curve entity per free edge of the entity's body (an edge that
// bounds fewer than two face sides), in the kernel's edge order, at the
// entity's display level. Nothing without a body or an output list. The
// number of curves appended.
int FreeEdgesToCurves(EntData* entity, zolList* out);
