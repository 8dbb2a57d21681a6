#pragma once
// The display arrays of a solid, kernel surface or mesh: every facet as
// triangles of float triples, corner by corner, one block of positions and
// one of normals, so that the body is sent to OpenGL in one call. A quad
// becomes the triangles (0, 1, 2) and (2, 3, 0). The blocks come from the C
// allocator and are never shared: a copy of an entity starts without them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "math/dpt3d.h"
#include "math/FacetRecord.h"
#include "math/pt3d.h"

class FaceListClass;

class ShadedArrays {
 public:
  ShadedArrays() = default;
  ~ShadedArrays() { Free(); }
  ShadedArrays(const ShadedArrays&) {}
  ShadedArrays& operator=(const ShadedArrays& other) {
    if (this != &other) Free();
    return *this;
  }

  // Drops both blocks; the count becomes 0.
  void Free();
  // Both blocks for the number of floats, each empty (count 0) until filled;
  // false, holding nothing, when either cannot be had or the number does
  // not fit the count.
  bool Allocate(std::size_t floats);
  bool Allocated() const { return ShadedVertices != nullptr; }
  // Filled with at least one triangle.
  bool Filled() const { return ShadedFloatCount > 0; }

  float* ShadedVertices = nullptr;
  float* ShadedNormals = nullptr;
  // Floats in each block that hold triangles; 0 while missing or unfilled.
  int ShadedFloatCount = 0;
  // Floats each block can hold.
  std::size_t Capacity = 0;
  // What they were made from: the face list's revision, or the mesh's
  // arrays and counts.
  std::uint64_t Source = 0;
  const void* SourceArrays[3] = {nullptr, nullptr, nullptr};
  std::int32_t SourceCounts[3] = {0, 0, 0};
  // The first float of each face record's triangles, and the end: the
  // faces of a solid take colours of their own.
  std::vector<int> FaceStarts;
};

// Where the blocks come from: the C allocator unless replaced (null puts
// it back); a replacement answering null stands for memory that ran out.
using ShadedBlockAllocator = void* (*)(std::size_t bytes);
void SetShadedBlockAllocator(ShadedBlockAllocator allocator);

// Floats per triangle in each block.
constexpr int kFloatsPerTriangle = 9;

// Whether the facet's corners name vertices and normals that exist (three
// corners, or four when the fourth index is not -1).
bool FacetIndicesFit(const FacetRecord& facet, std::size_t vertices, std::size_t normals);
// Floats the facets take in each block (9 a triangle, 18 a quad); facets
// whose indices do not fit are not counted.
std::size_t ShadedFloatsOf(const FacetRecord* facets, std::size_t count, std::size_t vertices,
                           std::size_t normals);
std::size_t ShadedFloatsOf(const FaceListClass& faces);

// Writes the facets' triangles from position `at` on and answers the next
// position; facets whose indices do not fit are skipped. A normal whose
// three components are all below 1e-6 in magnitude is written as (0, 0, 1)
// and repaired so in the source through `repair` (its index), when given.
template <class Repair>
std::size_t WriteFacetTriangles(const FacetRecord* facets, std::size_t count, const DPt3D* vertices,
                                std::size_t vertexCount, const DPt3D* normals, std::size_t normalCount,
                                float* outVertices, float* outNormals, std::size_t at, Repair repair);

// Fills allocated arrays from a face list, face by face; zero normals are
// repaired in the list too. Answers the float count (also stored).
int FillShadedArraysFrom(ShadedArrays& arrays, FaceListClass& faces);
// The same from a mesh's arrays (one face); its zero normals are repaired
// in place.
int FillShadedArraysFrom(ShadedArrays& arrays, const FacetRecord* facets, std::size_t count,
                         const DPt3D* vertices, std::size_t vertexCount, DPt3D* normals,
                         std::size_t normalCount);

// Turns every normal triple towards the viewer: a normal whose dot product
// with the viewing direction (target minus eye) is positive is negated in
// place.
void FlipNormalsToEye(int floatCount, float* normals, const Pt3D& viewDirection);

// --- implementation of the template ---

bool IsZeroNormal(const DPt3D& n);

template <class Repair>
std::size_t WriteFacetTriangles(const FacetRecord* facets, std::size_t count, const DPt3D* vertices,
                                std::size_t vertexCount, const DPt3D* normals, std::size_t normalCount,
                                float* outVertices, float* outNormals, std::size_t at, Repair repair) {
  static constexpr int kQuadCorners[6] = {0, 1, 2, 2, 3, 0};
  for (std::size_t f = 0; f < count; ++f) {
    const FacetRecord& facet = facets[f];
    if (!FacetIndicesFit(facet, vertexCount, normalCount)) continue;
    const int corners = facet.vertex[3] == -1 ? 3 : 6;
    for (int k = 0; k < corners; ++k) {
      const int c = kQuadCorners[k];
      const DPt3D& v = vertices[facet.vertex[c]];
      DPt3D n = normals[facet.normal[c]];
      if (IsZeroNormal(n)) {
        n = DPt3D{0, 0, 1};
        repair(static_cast<std::size_t>(facet.normal[c]), n);
      }
      float* pv = outVertices + at;
      float* pn = outNormals + at;
      pv[0] = v.x, pv[1] = v.y, pv[2] = v.z;
      pn[0] = n.x, pn[1] = n.y, pn[2] = n.z;
      at += 3;
    }
  }
  return at;
}
