// The face list as flat arrays and as one merged face.
#include <algorithm>
#include <new>

#include "math/FaceList.h"

void FaceListClass::GatherArrays(int* vertexCount, int* facetCount, int* normalCount, const DPt3D** vertices,
                                 const DPt3D** normals, const FacetRecord** facets) {
  if (!vertexCount || !facetCount || !normalCount) return;
  const std::size_t totalVertices = VertexCount(), totalNormals = NormalCount(), totalFacets = FacetCount();
  *vertexCount = static_cast<int>(totalVertices);
  *facetCount = static_cast<int>(totalFacets);
  *normalCount = static_cast<int>(totalNormals);
  // A call for the counts alone ends here and leaves arrays gathered earlier untouched.
  if (!vertices || !normals || !facets) return;
  try {
    // The lists must be empty before the loop below, which takes its bases from their sizes.
    // Reserving the full totals here keeps a lack of memory inside the try, as the loop then stays
    // within the reserved room.
    GatheredVertices.clear();
    GatheredNormals.clear();
    GatheredFacets.clear();
    GatheredVertices.reserve(totalVertices);
    GatheredNormals.reserve(totalNormals);
    GatheredFacets.reserve(totalFacets);
  } catch (const std::bad_alloc&) {
    GatheredVertices = {};
    GatheredNormals = {};
    GatheredFacets = {};
    *vertexCount = *facetCount = *normalCount = 0;
    *vertices = *normals = nullptr;
    *facets = nullptr;
    return;
  }
  for (const FaceRecord& r : Records) {
    // Both bases are taken before this record's points go in. After records of 4 and 3 vertices
    // the base is 7, so corner index 2 of the third record becomes 9.
    const int vertexBase = static_cast<int>(GatheredVertices.size());
    const int normalBase = static_cast<int>(GatheredNormals.size());
    GatheredVertices.insert(GatheredVertices.end(), r.vertices.begin(), r.vertices.end());
    GatheredNormals.insert(GatheredNormals.end(), r.normals.begin(), r.normals.end());
    // Works on a copy, so the record's own indices stay counted from its own lists.
    for (FacetRecord f : r.facets) {
      for (int i = 0; i < 4; ++i) {
        if (i < 3 || f.vertex[i] != -1) f.vertex[i] += vertexBase;
        if (i < 3 || f.normal[i] != -1) f.normal[i] += normalBase;
      }
      GatheredFacets.push_back(f);
    }
  }
  *vertices = GatheredVertices.data();
  *normals = GatheredNormals.data();
  *facets = GatheredFacets.data();
}

std::unique_ptr<FaceListClass> FaceListClass::MergeFaces() const {
  std::size_t corners = 0;
  // Without sharing, every corner may need its own point, so corners and not vertices give the
  // size: a triangle and a quadrilateral need 7.
  for (const FaceRecord& r : Records)
    for (const FacetRecord& f : r.facets) corners += f.vertex[3] == -1 ? 3 : 4;
  auto merged = std::make_unique<FaceListClass>();
  const int reserve = static_cast<int>(std::min<std::size_t>(corners, kMaxReserve));
  merged->AppendFace(0, reserve, reserve, static_cast<int>(std::min<std::size_t>(FacetCount(), kMaxReserve)));
  // The reference holds because merged gets no second record.
  FaceRecord& face = merged->Records.front();
  for (const FaceRecord& r : Records) {
    for (const FacetRecord& f : r.facets) {
      FacetRecord copy;
      for (int i = 0; i < 4; ++i) {
        const int v = f.vertex[i], n = f.normal[i];
        // An index outside the record's list, such as the fourth of a triangle, becomes -1 and
        // adds no point.
        const bool haveVertex = v >= 0 && static_cast<std::size_t>(v) < r.vertices.size();
        const bool haveNormal = n >= 0 && static_cast<std::size_t>(n) < r.normals.size();
        // The size before the push is the index the copied point will have, so this has to come
        // before the two pushes.
        copy.vertex[i] = haveVertex ? static_cast<int>(face.vertices.size()) : -1;
        copy.normal[i] = haveNormal ? static_cast<int>(face.normals.size()) : -1;
        if (haveVertex) face.vertices.push_back(r.vertices[static_cast<std::size_t>(v)]);
        if (haveNormal) face.normals.push_back(r.normals[static_cast<std::size_t>(n)]);
      }
      copy.extra[0] = 0;
      face.facets.push_back(copy);
    }
  }
  return merged;
}
