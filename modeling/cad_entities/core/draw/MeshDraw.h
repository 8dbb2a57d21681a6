#pragma once
// The display of meshes: shaded facets through the OpenGL layer's facet
// routine in shaded passes, face outlines, normals and handles.
class MeshClass;

void DrawMeshGeometry(MeshClass* mesh, short mode);
