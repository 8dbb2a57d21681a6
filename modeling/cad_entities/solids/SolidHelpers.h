#pragma once
// Helpers other parts of the program call on solids: the mesh made from a
// solid's facets and the body solid made from a mesh, and the editing of a
// solid's defining point.
class EntData;
struct Pt3D;

// A new mesh entity with the facets of the solid's or kernel surface's face
// list; 1 with *out set, 0 (and *out null) when there are no facets or
// memory ran out.
short SolidToMesh(EntData* entity, EntData** out);
// A new body solid (subtype 16) whose body is sewn from the mesh, then
// rebuilt; the rebuild's result, or 0 when no body could be made. The new
// solid, built or not, is handed back in *out and owned by the caller; a
// mesh without facets makes no solid.
short SolidFromMesh(EntData* mesh, EntData** out);
// Mode 1 sets the defining point at index to the point, mode 2 adds the
// point to it. When a hole is placed at that point, the hole's location is
// moved instead and projected onto the faces it sits on. Indices outside
// the solid's defining points are refused (0); else 1.
short SetSolidDefiningPoint(EntData* solid, short mode, int index, const Pt3D& point);
// What SetSolidDefiningPoint changes for that index: the hole placed there
// (the solid itself or one it is built from), else the solid; null for an
// index outside its defining points.
EntData* DefiningPointOwner(EntData* solid, int index);
