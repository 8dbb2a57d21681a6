#pragma once
// A mesh's own face and vertex arrays, read in place by the surface and
// solid operations that turn meshes into kernel bodies.
#include <span>

#include "cad_entities/core/MeshClass.h"

class EntData;

struct MeshProfileView {
  // Each face as four vertex indices (the fourth -1 for a triangle).
  std::span<const MeshFace> faces;
  std::span<const DPt3D> vertices;
};

// The mesh's arrays without copying them; they stay valid until the mesh
// changes. False, with the view empty, for an entity that is no mesh or a
// mesh whose counts or face indices reach past its arrays.
bool SurfToolHelper_GetProfile(EntData* mesh, MeshProfileView& out);
