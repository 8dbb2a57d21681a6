#include "cad_entities/core/MeshProfile.h"

namespace {

// Every corner of every face names a vertex of the mesh.
bool CornersValid(const MeshFace& face, int vertices) {
  const int corners = face.vertex[3] == -1 ? 3 : 4;
  for (int i = 0; i < corners; ++i)
    if (face.vertex[i] < 0 || face.vertex[i] >= vertices) return false;
  return true;
}

}  // namespace

bool SurfToolHelper_GetProfile(EntData* entity, MeshProfileView& out) {
  out = {};
  auto* mesh = dynamic_cast<MeshClass*>(entity);
  if (!mesh) return false;
  const MeshData& d = mesh->Data;
  if (d.NumVertices < 0 || static_cast<std::size_t>(d.NumVertices) > d.Vertices.size()) return false;
  if (d.NumFaces < 0 || static_cast<std::size_t>(d.NumFaces) > d.Faces.size()) return false;
  const std::span<const MeshFace> faces{d.Faces.data(), static_cast<std::size_t>(d.NumFaces)};
  for (const MeshFace& face : faces)
    if (!CornersValid(face, d.NumVertices)) return false;
  out.faces = faces;
  out.vertices = {d.Vertices.data(), static_cast<std::size_t>(d.NumVertices)};
  return true;
}
