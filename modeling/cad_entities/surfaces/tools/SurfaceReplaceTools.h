#pragma once
// The tools of "SurfLocal:" that put a new kernel surface of another NURBS
// form in place of a picked one: "Rebuild Surface" (from its edges),
// "Untrim Surface" (its whole underlying surface), "Elevate Surface" (both
// degrees raised by one) and "Add Knot Surface" (knot lines at equal
// intervals or through a picked point). The new surface keeps only its body
// (construction type 225), takes the old one's attributes and render
// properties, and the old one is deleted, both in the undo group the
// caller holds open. Elevate and Add Knot refuse trimmed surfaces.
#include <cstdint>
#include <memory>

#include "math/pt3d.h"

class EntData;

// Puts `made` in place of the surface; false (made destroyed, the surface
// kept) when it does not rebuild or cannot be listed.
bool ReplaceSurfaceBy(EntData* surface, std::unique_ptr<EntData> made);

// Each computes the new surface and, when there is one, replaces the
// surface by it; true then.
bool RebuildSurface(EntData* surface);
bool UntrimSurface(EntData* surface);
// Answers 1 when replaced, -1 for a degree that cannot be raised, 0 else.
short ElevateSurfaceDegree(EntData* surface);
// n intervals give knot lines at 1/n ... (n - 1)/n in both directions; 0
// or below one line through the middle of each.
bool AddUniformKnots(EntData* surface, int intervals);
// Knots through the surface point nearest the point: in both directions
// when it lies inside the domain, else only across the direction in which
// it does (within 1e-6 of an end knot counts as on the boundary).
bool InsertKnotAtPoint(EntData* surface, const Pt3D& point);

void RebuildSurfaceTool();
void UntrimSurfaceTool();
void ElevateSurfaceTool();
void AddKnotSurfaceTool();
void AddUniformKnotsTool();
void AddKnotAtPointTool();
