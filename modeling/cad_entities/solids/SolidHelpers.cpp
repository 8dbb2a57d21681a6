/*
 * Converts between solids and meshes, and finds or moves the defining points of solids. The mesh
 * direction reads facets that already exist and does no faceting itself, so an entity must be
 * faceted first. The point functions share one recursive search, which decides whether a point
 * belongs to a hole among the solid's sources or to the solid itself.
 */
#include "cad_entities/solids/SolidHelpers.h"

#include <cmath>
#include <new>
#include <unordered_set>
#include <vector>

#include "acis/AcisFacetBodies.h"
#include "acis/AcisFacets.h"
#include "acis/AcisPicks.h"
#include "acis/EntityFacets.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "math/pt3d.h"

namespace {

constexpr std::uint8_t LINK_FEATURE_LOCATION = 124;
// Compared on each axis separately, not as a distance.
constexpr double kSolidHelpersSamePoint = 1e-6;

Pt3D ToPoint(const DPt3D& p) { return Pt3D(p.x, p.y, p.z); }

bool SolidHelpersSame(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) <= kSolidHelpersSamePoint && std::fabs(a.y - b.y) <= kSolidHelpersSamePoint &&
         std::fabs(a.z - b.z) <= kSolidHelpersSamePoint;
}

// Only the hole's first defining point counts as its place.
bool IsHoleAt(EntData* e, const Pt3D& at) {
  const int subtype = e->Header.SubType;
  if (e->Header.Kind != EntKind::kSolid || subtype < kSolidSubtypeHoleFirst || subtype > kSolidSubtypeHoleLast)
    return false;
  return e->HasPoints() && e->NumDefPts > 0 && SolidHelpersSame(*e->AccessPts(0), at);
}

// The hole placed at the point: the solid itself, or one of the solids it is
// built from, searched through their sources in turn.
EntData* FindPointFeature(EntData* e, const Pt3D& at, std::unordered_set<const EntData*>& seen) {
  // The set is shared by the whole search, so a source reached by two paths is searched once and a
  // loop of links ends.
  if (!e || !seen.insert(e).second) return nullptr;
  if (IsHoleAt(e, at)) return e;
  for (LinkRecord* r = e->Links; r; r = r->next) {
    if (r->direction != LinkDirection::kToParent || !r->other || r->other->Header.Kind != EntKind::kSolid) continue;
    if (EntData* found = FindPointFeature(r->other, at, seen)) return found;
  }
  return nullptr;
}

// Mode 2 takes the point as an offset from the present place, other modes as the new place:
// (1,2,3) with (0,0,5) gives (1,2,8). The result is then dropped onto the faces of the linked
// entity. Without that link, or when no closest point is found, the feature stays as it was.
void ReprojectFeaturePoint(SolidClass* feature, short mode, const Pt3D& point) {
  Pt3D* first = feature->AccessPts(0);
  const Pt3D location = mode == 2 ? Pt3D(first->x + point.x, first->y + point.y, first->z + point.z) : point;
  EntData* faces = nullptr;
  if (!LINK_GetPLink(feature->Links, LINK_FEATURE_LOCATION, 1, &faces) || !faces) return;
  Pt3D projected;
  double u = 0, v = 0;
  int faceId = feature->data.auxIndex;
  bool found = ClosestPointOnEntityFaces(faces, location, &projected, &u, &v, &faceId) == 1;
  // The first try asks for the remembered face; when that gives nothing, a second try goes without
  // a face id.
  if (!found && feature->data.auxIndex != -1) {
    faceId = -1;
    found = ClosestPointOnEntityFaces(faces, location, &projected, &u, &v, &faceId) == 1;
  }
  if (!found) return;
  // Face id, parameters and point are stored together, only after a hit, so they keep describing
  // the same spot.
  feature->data.auxIndex = faceId;
  feature->data.params[5] = u;
  feature->data.params[6] = v;
  *first = projected;
}

}  // namespace

short SolidToMesh(EntData* entity, EntData** out) {
  if (!out) return 0;
  *out = nullptr;
  // A kernel surface's facets are reached through the store faceting fills.
  auto* solid = dynamic_cast<SolidClass*>(entity);
  const EntityFacets* store = solid ? &solid->data.faceList : dynamic_cast<const EntityFacets*>(FacetStoreOf(entity));
  const FaceListClass* faces = store ? store->Faces() : nullptr;
  if (!faces || faces->FacetCount() == 0) return 0;
  std::vector<Pt3D> vertices, normals;
  std::vector<MeshFace> facets;
  for (const FaceRecord& face : faces->Faces()) {
    // Facet indices count from 0 within their own face, while the mesh has one list for all. After
    // a first face with 4 vertices, index 0 of the second becomes 4. Negative indices are left
    // unchanged.
    const int vertexBase = static_cast<int>(vertices.size());
    const int normalBase = static_cast<int>(normals.size());
    for (const DPt3D& p : face.vertices) vertices.push_back(ToPoint(p));
    for (const DPt3D& n : face.normals) normals.push_back(ToPoint(n));
    // Taken by value, so shifting the indices leaves the solid's stored facets alone.
    for (FacetRecord f : face.facets) {
      for (int i = 0; i < 4; ++i) {
        if (f.vertex[i] >= 0) f.vertex[i] += vertexBase;
        if (f.normal[i] >= 0) f.normal[i] += normalBase;
      }
      facets.push_back(f);
    }
  }
  if (facets.empty() || vertices.empty()) return 0;
  auto* mesh = new (std::nothrow) MeshClass;
  if (!mesh) return 0;
  mesh->SetVertices(vertices.data(), static_cast<int>(vertices.size()));
  if (!normals.empty()) mesh->SetNormals(normals.data(), static_cast<int>(normals.size()));
  mesh->SetFaces(facets.data(), static_cast<int>(facets.size()));
  // The counts tell whether the mesh took everything; a partly filled one is deleted and out stays
  // null.
  if (mesh->Data.NumVertices != static_cast<int>(vertices.size()) ||
      mesh->Data.NumFaces != static_cast<int>(facets.size())) {
    delete mesh;
    return 0;
  }
  *out = mesh;
  return 1;
}

short SolidFromMesh(EntData* mesh, EntData** out) {
  if (!out) return 0;
  *out = nullptr;
  auto* source = dynamic_cast<MeshClass*>(mesh);
  if (!source || source->Data.NumFaces <= 0 || source->Data.NumVertices <= 0) return 0;
  auto* solid = new (std::nothrow) SolidClass;
  if (!solid) return 0;
  solid->Header.SetSubType(kSolidSubtypeBodySolid);
  *out = solid;
  // The new solid is already in out here, so a return of 0 can still come with a solid that the
  // caller holds.
  if (BodyFromMesh(mesh, solid) == 0 || !solid->data.body) return 0;
  return solid->Rebuild();
}

// The search compares positions, so the index serves only to pick the point; when no hole sits
// there, the solid itself is the owner.
EntData* DefiningPointOwner(EntData* entity, int index) {
  auto* solid = dynamic_cast<SolidClass*>(entity);
  if (!solid || index < 0 || index >= solid->NumDefPts || !solid->HasPoints()) return nullptr;
  std::unordered_set<const EntData*> seen;
  EntData* feature = FindPointFeature(solid, *solid->AccessPts(index), seen);
  return feature ? feature : solid;
}

short SetSolidDefiningPoint(EntData* entity, short mode, int index, const Pt3D& point) {
  auto* solid = dynamic_cast<SolidClass*>(entity);
  if (!solid || index < 0 || index >= solid->NumDefPts || !solid->HasPoints()) return 0;
  Pt3D* at = solid->AccessPts(index);
  std::unordered_set<const EntData*> seen;
  EntData* drawn = solid;
  // A hole at the point is moved instead of the solid's own copy of the point, which is not
  // written here.
  if (auto* feature = dynamic_cast<SolidClass*>(FindPointFeature(solid, *at, seen))) {
    ReprojectFeaturePoint(feature, mode, point);
    drawn = feature;
  } else if (mode == 1) {
    *at = point;
  } else if (mode == 2) {
    *at = Pt3D(at->x + point.x, at->y + point.y, at->z + point.z);
  }
  // The first Draw runs before Regenerate and the second after it, on the hole if one was found,
  // else on the solid. This happens, and 1 is returned, even when the point did not move.
  drawn->Draw(0);
  drawn->Regenerate();
  drawn->Draw(1);
  return 1;
}
