#pragma once
// The facets of an entity, face by face: each record holds a face's id, its
// vertex positions and normals in single precision and the facets that index
// them. Records are kept in the order they were added and are addressed by
// that position: two faces may carry the same id (split pieces share one
// until the ids are repaired) and each keeps its own facets.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "math/dpt3d.h"
#include "math/FacetRecord.h"

struct FaceRecord {
  int faceId = 0;
  std::vector<DPt3D> vertices;
  std::vector<DPt3D> normals;
  std::vector<FacetRecord> facets;
};

// Turns a facet round: a triangle swaps corners 0 and 2, a quadrilateral 0
// with 3 and 1 with 2; the normal indices follow their corners.
void ReverseFacetCorners(FacetRecord& facet);

class FaceListClass {
 public:
  // Sizes given to AddFace are only reservations; larger ones are not
  // reserved up front, so a bad count cannot allocate beyond what is added.
  static constexpr int kMaxReserve = 1 << 20;

  // Empties the list.
  void Init();

  // Adds a face record and answers its position. The counts are how many
  // vertices, normals and facets are expected (negative counts are taken as
  // zero). Later calls that name the face by id fill the most recently added
  // record of that id.
  std::size_t AddFace(int faceId, int vertexCount, int normalCount, int facetCount);

  // Append to the latest record of the face id; false when no record has it.
  bool AddVertex(int faceId, float x, float y, float z);
  bool AddNormal(int faceId, float x, float y, float z);
  // Four vertex and four normal indices, the fourth -1 for a triangle (then
  // both fourth entries become -1). Refused (false) when an index lies
  // outside the record's vertices or normals added so far.
  bool AddFacet(int faceId, const int vertex[4], const int normal[4]);

  // The same, addressed by record position; false for a position past the end.
  bool AddVertexAt(std::size_t record, float x, float y, float z);
  bool AddNormalAt(std::size_t record, float x, float y, float z);
  bool AddFacetAt(std::size_t record, const int vertex[4], const int normal[4]);

  // The number of face records.
  int GetCount() const { return static_cast<int>(Records.size()); }
  const FaceRecord& Face(std::size_t record) const { return Records[record]; }
  const std::vector<FaceRecord>& Faces() const { return Records; }
  // Positions of every record with the id, in the order added.
  std::vector<std::size_t> FindFaces(int faceId) const;

  // Totals over all records.
  std::size_t VertexCount() const;
  std::size_t NormalCount() const;
  std::size_t FacetCount() const;

  // Negates every normal once and turns every facet round once, in every
  // record.
  void ReverseFacets();

 private:
  FaceRecord* Latest(int faceId);

  std::vector<FaceRecord> Records;
  std::unordered_map<int, std::size_t> LatestById;
};
