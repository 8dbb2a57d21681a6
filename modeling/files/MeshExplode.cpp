/*
 * Splits a mesh entity into separate face entities, one facet at a time. Each facet is checked,
 * made into a face through EntApi, given the mesh's header and its own normals, then appended and
 * recorded for undo. A facet that fails a step is passed over, so the answer 1 does not promise a
 * face for every facet.
 */
#include "files/MeshExplode.h"

#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/MeshClass.h"
#include "undo/UndoManager.h"

namespace {

Pt3D ToPt(const DPt3D& p) { return Pt3D(p.x, p.y, p.z); }

}  // namespace

int ExplodeMeshToFaces(EntData* entity) {
  if (!entity || entity->Header.Kind != EntKind::kMesh || !gEntList) return 0;
  auto* mesh = static_cast<MeshClass*>(entity);
  if (mesh->Data.NumFaces <= 0) return 0;
  const MeshData& d = mesh->Data;
  const auto inside = [](int index, int count) { return index >= 0 && index < count; };
  for (int f = 0; f < d.NumFaces; ++f) {
    const MeshFace& face = d.Faces[static_cast<std::size_t>(f)];
    // A negative fourth index marks a triangle: 4, 7, 9, -1 gives three corners, and p[3] then
    // repeats p[0].
    const int corners = face.vertex[3] < 0 ? 3 : 4;
    // A face whose indices leave the arrays is skipped.
    bool valid = true;
    for (int k = 0; k < corners; ++k) valid = valid && inside(face.vertex[k], d.NumVertices);
    if (!valid) continue;
    bool normalsValid = d.NumNormals > 0;
    for (int k = 0; k < corners; ++k) normalsValid = normalsValid && inside(face.normal[k], d.NumNormals);
    Pt3D p[4];
    for (int k = 0; k < corners; ++k) p[k] = ToPt(d.Vertices[static_cast<std::size_t>(face.vertex[k])]);
    if (corners == 3) p[3] = p[0];
    EntData* face1 = nullptr;
    if (EntApi::NewFace(&p[0], &p[1], &p[2], &p[3], &face1) != EntApi::kDone || !face1) continue;
    auto* one = static_cast<MeshClass*>(face1);
    // The kind and subtype made by NewFace are put back after the mesh's header has been copied
    // over them.
    const EntHeader made = one->Header;
    EntHeader::InitForCopy(&mesh->Header, &one->Header);
    one->Header.Kind = made.Kind;
    one->Header.SubType = made.SubType;
    if (normalsValid) {
      Pt3D normals[4];
      for (int k = 0; k < corners; ++k) normals[k] = ToPt(d.Normals[static_cast<std::size_t>(face.normal[k])]);
      one->SetNormals(normals, corners);
      for (int k = 0; k < 4; ++k) one->Data.Faces[0].normal[k] = k < corners ? k : -1;
    }
    one->Regenerate();
    if (!gEntList->Append(one)) {
      delete one;
      continue;
    }
    if (gUndo) gUndo->RecordCreate(one, 0);
  }
  return 1;
}
