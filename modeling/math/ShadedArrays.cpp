/*
 * Builds and owns the float blocks a body is drawn from. ShadedFloatsOf gives the size to pass to
 * Allocate, a FillShadedArraysFrom overload then writes the triangles and sets the count, and
 * FlipNormalsToEye can turn the written normals afterwards. Counting and writing skip facets by
 * the same FacetIndicesFit test, which is why comparing the count with Capacity is enough to keep
 * the writes inside the blocks.
 */
#include "math/ShadedArrays.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <new>

#include "math/FaceList.h"

namespace {

constexpr float kZeroNormal = 1e-6f;

ShadedBlockAllocator gAllocate = nullptr;

// Free releases the blocks with std::free, so a replacement allocator must return memory that
// std::free accepts.
void* AllocateBlock(std::size_t bytes) { return gAllocate ? gAllocate(bytes) : std::malloc(bytes); }

}  // namespace

void SetShadedBlockAllocator(ShadedBlockAllocator allocator) { gAllocate = allocator; }

void ShadedArrays::Free() {
  std::free(ShadedVertices);
  std::free(ShadedNormals);
  ShadedVertices = ShadedNormals = nullptr;
  ShadedFloatCount = 0;
  Capacity = 0;
  Source = 0;
  SourceArrays[0] = SourceArrays[1] = SourceArrays[2] = nullptr;
  SourceCounts[0] = SourceCounts[1] = SourceCounts[2] = 0;
  // Swapping with an empty vector gives up the storage too, which clear() would keep.
  std::vector<int>().swap(FaceStarts);
}

bool ShadedArrays::Allocate(std::size_t floats) {
  Free();
  // The INT_MAX limit exists because ShadedFloatCount and FaceStarts hold ints.
  if (floats == 0 || floats > static_cast<std::size_t>(INT_MAX) || floats > SIZE_MAX / sizeof(float)) return false;
  ShadedVertices = static_cast<float*>(AllocateBlock(floats * sizeof(float)));
  ShadedNormals = ShadedVertices ? static_cast<float*>(AllocateBlock(floats * sizeof(float))) : nullptr;
  // The second block is requested only after the first succeeds, so this one test covers both
  // failures, and Free releases a first block left alone.
  if (!ShadedNormals) {
    Free();
    return false;
  }
  Capacity = floats;
  return true;
}

bool IsZeroNormal(const DPt3D& n) {
  return std::fabs(n.x) < kZeroNormal && std::fabs(n.y) < kZeroNormal && std::fabs(n.z) < kZeroNormal;
}

bool FacetIndicesFit(const FacetRecord& facet, std::size_t vertices, std::size_t normals) {
  // With -1 as the fourth vertex, the fourth normal index is neither checked nor used.
  const int corners = facet.vertex[3] == -1 ? 3 : 4;
  for (int i = 0; i < corners; ++i) {
    if (facet.vertex[i] < 0 || static_cast<std::size_t>(facet.vertex[i]) >= vertices) return false;
    if (facet.normal[i] < 0 || static_cast<std::size_t>(facet.normal[i]) >= normals) return false;
  }
  return true;
}

std::size_t ShadedFloatsOf(const FacetRecord* facets, std::size_t count, std::size_t vertices,
                           std::size_t normals) {
  std::size_t floats = 0;
  if (!facets) return 0;
  for (std::size_t f = 0; f < count; ++f)
    if (FacetIndicesFit(facets[f], vertices, normals))
      floats += facets[f].vertex[3] == -1 ? kFloatsPerTriangle : 2 * kFloatsPerTriangle;
  return floats;
}

std::size_t ShadedFloatsOf(const FaceListClass& faces) {
  std::size_t floats = 0;
  for (const FaceRecord& face : faces.Faces())
    floats += ShadedFloatsOf(face.facets.data(), face.facets.size(), face.vertices.size(), face.normals.size());
  return floats;
}

int FillShadedArraysFrom(ShadedArrays& arrays, FaceListClass& faces) {
  arrays.ShadedFloatCount = 0;
  arrays.FaceStarts.clear();
  // Measured again here because the list may have grown since Allocate; on failure the count stays
  // 0.
  if (!arrays.Allocated() || ShadedFloatsOf(faces) > arrays.Capacity) return 0;
  try {
    // One entry per face plus the end; reserving now means the later push_backs cannot run out of
    // memory halfway.
    arrays.FaceStarts.reserve(static_cast<std::size_t>(faces.GetCount()) + 1);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  std::size_t at = 0;
  for (std::size_t r = 0; r < static_cast<std::size_t>(faces.GetCount()); ++r) {
    const FaceRecord& face = faces.Face(r);
    arrays.FaceStarts.push_back(static_cast<int>(at));
    // Each face continues where the last one ended: a face of one triangle followed by a face of
    // one quad gives FaceStarts 0, 9, 27.
    at = WriteFacetTriangles(face.facets.data(), face.facets.size(), face.vertices.data(), face.vertices.size(),
                             face.normals.data(), face.normals.size(), arrays.ShadedVertices,
                             arrays.ShadedNormals, at,
                             [&faces, r](std::size_t n, const DPt3D& value) { faces.RepairNormal(r, n, value); });
  }
  arrays.FaceStarts.push_back(static_cast<int>(at));
  arrays.ShadedFloatCount = static_cast<int>(at);
  // Taken after the loop, so it is the revision as the normal repairs leave it.
  arrays.Source = faces.Revision();
  return arrays.ShadedFloatCount;
}

int FillShadedArraysFrom(ShadedArrays& arrays, const FacetRecord* facets, std::size_t count,
                         const DPt3D* vertices, std::size_t vertexCount, DPt3D* normals,
                         std::size_t normalCount) {
  arrays.ShadedFloatCount = 0;
  arrays.FaceStarts.clear();
  if (!arrays.Allocated() || !vertices || !normals ||
      ShadedFloatsOf(facets, count, vertexCount, normalCount) > arrays.Capacity)
    return 0;
  // FaceStarts stays empty on this path, and the Source fields are not touched.
  const std::size_t at =
      WriteFacetTriangles(facets, count, vertices, vertexCount, normals, normalCount, arrays.ShadedVertices,
                          arrays.ShadedNormals, 0, [normals](std::size_t n, const DPt3D& value) { normals[n] = value; });
  arrays.ShadedFloatCount = static_cast<int>(at);
  return arrays.ShadedFloatCount;
}

void FlipNormalsToEye(int floatCount, float* normals, const Pt3D& viewDirection) {
  if (!normals || floatCount < 3) return;
  const double length = std::sqrt(Pt3DDot(viewDirection, viewDirection));
  // Written as a negation so that a NaN length also returns, leaving the normals as they are.
  if (!(length > 0)) return;
  const float dx = static_cast<float>(viewDirection.x / length);
  const float dy = static_cast<float>(viewDirection.y / length);
  const float dz = static_cast<float>(viewDirection.z / length);
  // Drops an incomplete last triple: 10 floats are handled as 9.
  float* const end = normals + (floatCount / 3) * 3;
  for (float* n = normals; n != end; n += 3) {
    // Looking along (0, 0, -1), a normal (0, 0, -1) gives 1 and becomes (0, 0, 1); a normal at
    // right angles gives 0 and stays.
    if (n[0] * dx + n[1] * dy + n[2] * dz > 0) {
      n[0] = -n[0];
      n[1] = -n[1];
      n[2] = -n[2];
    }
  }
}
