#include "display/BodyFacets.h"

#include "acis/EntityFacets.h"
#include "cad_entities/core/EntIsA.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "math/FaceList.h"

EntityFacets* BodyFacetStore(EntData* entity) {
  if (EntIsA<SolidClass>(entity)) return &static_cast<SolidClass*>(entity)->data.faceList;
  if (EntIsA<ASurfClass>(entity)) return &static_cast<ASurfClass*>(entity)->Facets;
  return nullptr;
}

const FaceListClass* BodyFaces(EntData* entity) {
  EntityFacets* store = BodyFacetStore(entity);
  if (!store) return nullptr;
  if (!store->HasFaces()) store->Ensure(entity);
  return store->HasFaces() ? store->Faces() : nullptr;
}

bool FaceIsSound(const FaceRecord& face) {
  const int vertices = static_cast<int>(face.vertices.size());
  const int normals = static_cast<int>(face.normals.size());
  for (const FacetRecord& f : face.facets) {
    const int corners = f.vertex[3] < 0 ? 3 : 4;
    for (int i = 0; i < corners; ++i) {
      if (f.vertex[i] < 0 || f.vertex[i] >= vertices) return false;
      if (f.normal[i] < 0 || f.normal[i] >= normals) return false;
    }
  }
  return true;
}
