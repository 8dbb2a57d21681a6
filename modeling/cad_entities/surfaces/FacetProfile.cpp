/*
 * Collects facets into one flat profile by two routes: a mesh is copied from its own arrays, while
 * a solid or kernel surface is first faceted if needed and then joined face by face. Both routes
 * test the indices of each facet before storing it, so a stored facet refers only to points in the
 * profile.
 */
#include "cad_entities/surfaces/FacetProfile.h"

#include "cad_entities/core/MeshProfile.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "math/FaceList.h"

namespace {

void PutFloats(std::vector<float>& into, double x, double y, double z) {
  into.push_back(static_cast<float>(x));
  into.push_back(static_cast<float>(y));
  into.push_back(static_cast<float>(z));
}

// A fourth vertex of -1 marks a triangle, whose last slot is not tested. With no normals the
// normal indices are not tested either.
bool IndicesInside(const FacetRecord& f, int points, int normals) {
  const int corners = f.vertex[3] == -1 ? 3 : 4;
  for (int k = 0; k < corners; ++k) {
    if (f.vertex[k] < 0 || f.vertex[k] >= points) return false;
    if (normals > 0 && (f.normal[k] < 0 || f.normal[k] >= normals)) return false;
  }
  return true;
}

bool FromMesh(EntData* entity, FacetProfile* out) {
  MeshProfileView view;
  if (!SurfToolHelper_GetProfile(entity, view)) return false;
  if (!out) return true;
  const MeshData& d = static_cast<MeshClass*>(entity)->Data;
  // A normal count that is negative or larger than the array is treated as none, and the facets
  // then go through without a normal test.
  const int normals = d.NumNormals >= 0 && static_cast<std::size_t>(d.NumNormals) <= d.Normals.size() ? d.NumNormals : 0;
  for (const DPt3D& p : view.vertices) PutFloats(out->points, p.x, p.y, p.z);
  for (int i = 0; i < normals; ++i) {
    const DPt3D& n = d.Normals[static_cast<std::size_t>(i)];
    PutFloats(out->normals, n.x, n.y, n.z);
  }
  for (const MeshFace& f : view.faces) {
    // One bad facet fails the whole mesh, and out keeps what was added up to then.
    if (!IndicesInside(f, out->PointCount(), out->NormalCount())) return false;
    out->facets.push_back(f);
  }
  return true;
}

bool FromFaces(FaceListClass* faces, FacetProfile* out) {
  if (!faces || faces->GetCount() == 0) return false;
  if (!out) return true;
  for (const FaceRecord& face : faces->Faces()) {
    // The bases are read before this face's points and normals go in. After a first face of 4
    // points, index 2 of the second face becomes 6.
    const int pointBase = out->PointCount(), normalBase = out->NormalCount();
    for (const DPt3D& p : face.vertices) PutFloats(out->points, p.x, p.y, p.z);
    for (const DPt3D& n : face.normals) PutFloats(out->normals, n.x, n.y, n.z);
    // Each facet is taken by value, so raising its indices leaves the face list unchanged.
    for (FacetRecord f : face.facets) {
      if (!IndicesInside(f, static_cast<int>(face.vertices.size()), static_cast<int>(face.normals.size()))) continue;
      const int corners = f.vertex[3] == -1 ? 3 : 4;
      for (int k = 0; k < corners; ++k) {
        f.vertex[k] += pointBase;
        if (!face.normals.empty()) f.normal[k] += normalBase;
      }
      out->facets.push_back(f);
    }
  }
  return true;
}

}  // namespace

bool SurfToolHelper_GetProfile(EntData* entity, FacetProfile* out, int facetMode) {
  if (out) *out = {};
  if (!entity) return false;
  if (auto* solid = dynamic_cast<SolidClass*>(entity)) {
    // Freeing first makes the test below fail, which is what forces new facets.
    if (facetMode == kProfileRefacet) solid->data.faceList.Free();
    if (!solid->data.faceList.HasFaces()) solid->EnsureFacets();
    return FromFaces(solid->data.faceList.Faces(), out);
  }
  if (auto* surface = dynamic_cast<ASurfClass*>(entity)) {
    if (facetMode == kProfileRefacet) surface->Facets.Free();
    if (!surface->Facets.HasFaces()) surface->Facets.Ensure(surface);
    return FromFaces(surface->Facets.Faces(), out);
  }
  return FromMesh(entity, out);
}
