#pragma once
// A mesh taken apart into face entities.
class EntData;

// Appends one face entity per facet of the mesh to the current entity list,
// each with the mesh's header (pen, layer and the rest) and its facet's
// normals, each creation recorded for undo; 1 when done, 0 for an entity
// that is not a mesh or a mesh without facets. The mesh itself stays.
int ExplodeMeshToFaces(EntData* mesh);
