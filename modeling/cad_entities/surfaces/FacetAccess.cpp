/*
 * Looks an entity up by its class, mesh first, then solid or kernel surface through one shared
 * lookup, and, for totals, group. The array getters and the flip work on the entity's own storage,
 * so what they hand out or change is the entity's data and not a copy. Counting and flipping take
 * the facets as they stand; the array getters can also have them made.
 */
#include "cad_entities/surfaces/FacetAccess.h"

#include <cstdint>

#include "cad_entities/core/MeshClass.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "math/FaceList.h"

namespace {

// The facets a solid or kernel surface keeps; null for other entities.
EntityFacets* KeptFacets(EntData* entity) {
  if (auto* solid = dynamic_cast<SolidClass*>(entity)) return &solid->data.faceList;
  if (auto* surface = dynamic_cast<ASurfClass*>(entity)) return &surface->Facets;
  return nullptr;
}

constexpr int kMaxGroupDepth = 64;

// Adds to the caller's running totals, which are 64-bit so that the sum over a large group is
// clamped once at the end. A solid or kernel surface without a face list adds nothing and still
// answers true.
bool AddCounts(EntData* entity, std::int64_t& vertices, std::int64_t& facets, int depth) {
  if (auto* mesh = dynamic_cast<MeshClass*>(entity)) {
    vertices += mesh->Data.NumVertices;
    facets += mesh->Data.NumFaces;
    return true;
  }
  if (EntityFacets* kept = KeptFacets(entity)) {
    if (const FaceListClass* faces = kept->Faces()) {
      vertices += static_cast<std::int64_t>(faces->VertexCount());
      facets += static_cast<std::int64_t>(faces->FacetCount());
    }
    return true;
  }
  auto* group = dynamic_cast<GroupClass*>(entity);
  if (!group) return false;
  // A group that reaches itself again through its members is counted once.
  if (depth >= kMaxGroupDepth) return true;
  // The member's own answer is dropped, so a member of an unsupported kind adds nothing and the
  // group still answers true.
  group->ForEachLiveMember([&](EntData* member) {
    AddCounts(member, vertices, facets, depth + 1);
    return true;
  });
  return true;
}

// Three billion vertices, for example, come back as 2147483647 instead of wrapping to a negative
// number.
std::int32_t Clamped(std::int64_t n) {
  return n > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(n);
}

}  // namespace

bool SurfToolHelper_GetFacetArrays(EntData* entity, FacetArrays& out, bool rebuild) {
  out = FacetArrays{};
  if (!entity) return false;
  if (auto* mesh = dynamic_cast<MeshClass*>(entity)) {
    out.vertices = mesh->Data.Vertices.data();
    out.normals = mesh->Data.Normals.data();
    out.facets = mesh->Data.Faces.data();
    out.vertexCount = mesh->Data.NumVertices;
    out.normalCount = mesh->Data.NumNormals;
    out.facetCount = mesh->Data.NumFaces;
    return true;
  }
  if (EntityFacets* kept = KeptFacets(entity)) {
    // Freeing comes before the ensure step, which would otherwise find the old facets and keep
    // them.
    if (rebuild) kept->Free();
    if (auto* solid = dynamic_cast<SolidClass*>(entity)) {
      solid->EnsureFacets();
    } else {
      kept->Ensure(entity);
    }
    // With no face list even now, the result is still true but the pointers stay null and the
    // counts zero, so callers must test the pointers.
    if (FaceListClass* faces = kept->Faces())
      faces->GatherArrays(&out.vertexCount, &out.facetCount, &out.normalCount, &out.vertices, &out.normals,
                          &out.facets);
    return true;
  }
  const int kind = entity->Header.Kind;
  return kind == EntKind::kSurface || kind == EntKind::kPolygon;
}

bool GetFaceListCounts(EntData* entity, std::int32_t* vertexCount, std::int32_t* facetCount) {
  std::int64_t vertices = 0, facets = 0;
  // The null test has to come first. Both totals are written even on failure, and either output
  // pointer may be null.
  const bool known = entity && AddCounts(entity, vertices, facets, 0);
  if (vertexCount) *vertexCount = Clamped(vertices);
  if (facetCount) *facetCount = Clamped(facets);
  return known;
}

bool FlipFacets(EntData* entity) {
  if (auto* mesh = dynamic_cast<MeshClass*>(entity)) {
    mesh->ReverseFacets();
    mesh->ReleaseDisplayCaches();
    return true;
  }
  EntityFacets* kept = KeptFacets(entity);
  if (!kept) return false;
  // Facets are not made here: a body without any answers true with nothing turned.
  if (FaceListClass* faces = kept->Faces()) faces->ReverseFacets();
  return true;
}

std::unique_ptr<ASurfClass> CreateSurfaceOfType(std::uint8_t constructionType) {
  auto surface = std::make_unique<ASurfClass>();
  switch (constructionType) {
    case 15:
    case 16:
    case 17:
    case 26:
    case 65:
      surface->RealParams[6] = 0.001;
      break;
    default:
      break;
  }
  return surface;
}

bool GetEntityFacets(EntData* entity, short mode, FacetArrays& out) {
  out = {};
  return mode == 2 && SurfToolHelper_GetFacetArrays(entity, out, false);
}
