#pragma once
// The facets of an entity, face by face: each record holds a face's id, its
// vertex positions and normals in single precision and the facets that index
// them. Records are kept in the order they were added and are addressed by
// that position: two faces may carry the same id (split pieces share one
// until the ids are repaired) and each keeps its own facets.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "files/stream/ModelStream.h"
#include "math/dpt3d.h"
#include "math/FacetRecord.h"
#include "math/RGBColor.h"
#include "math/Xform3D.h"

// The opaque per-face block a record may carry; never saved.
constexpr std::size_t kFaceExtraBytes = 104;
using FaceExtraBlock = std::array<std::uint8_t, kFaceExtraBytes>;

// A record's extra block, held apart so that records stay small; copies
// copy the block.
class FaceExtra {
 public:
  FaceExtra() = default;
  FaceExtra(const FaceExtra& other) { *this = other; }
  FaceExtra& operator=(const FaceExtra& other) {
    if (this != &other) block_ = other.block_ ? std::make_unique<FaceExtraBlock>(*other.block_) : nullptr;
    return *this;
  }
  FaceExtra(FaceExtra&&) noexcept = default;
  FaceExtra& operator=(FaceExtra&&) noexcept = default;

  explicit operator bool() const { return block_ != nullptr; }
  FaceExtraBlock* operator->() const { return block_.get(); }
  void emplace() { block_ = std::make_unique<FaceExtraBlock>(); }
  void reset() { block_.reset(); }

 private:
  std::unique_ptr<FaceExtraBlock> block_;
};

struct FaceRecord {
  int faceId = 0;
  RGBColor color{255, 255, 255};
  std::vector<DPt3D> vertices;
  std::vector<DPt3D> normals;
  std::vector<FacetRecord> facets;
  // Which of the three lists exist: a record read from a file may lack any.
  bool hasVertices = true;
  bool hasNormals = true;
  bool hasFacets = true;
  FaceExtra extra;

  // Empties the three lists (creating absent ones); id, colour and extra
  // block stay.
  void Empty();
  // The "PerFaceInfo" chunk. Read answers 1, 0 for a null stream or an
  // unknown chunk version, -1 when counts or indices do not fit the stream
  // up to end or memory ran out.
  short Write(ModelStream* stream, short kind) const;
  short Read(ModelStream* stream, short kind, long end);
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

  FaceListClass() = default;
  // A copy holds the records only; gathered arrays start empty.
  FaceListClass(const FaceListClass& other) : Records(other.Records), LatestById(other.LatestById) { Touch(); }

  // A number no other state of any list had: it changes with every change
  // of the records, so that arrays derived from them know they are stale.
  std::uint64_t Revision() const { return Revision_; }
  // Writes the normal of a face record in place without counting as a
  // change (a repair that draws the same); false outside the record.
  bool RepairNormal(std::size_t record, std::size_t normal, const DPt3D& value);
  FaceListClass& operator=(const FaceListClass& other);

  // Adds a face record and answers its position. The counts are how many
  // vertices, normals and facets are expected (negative counts are taken as
  // zero). Later calls that name the face by id address the most recently
  // added record of that id. Faceting appends one record per face even when
  // split faces share an id.
  std::size_t AppendFace(int faceId, int vertexCount, int normalCount, int facetCount);
  // Re-faceting one face: the record of the id is emptied in its place,
  // keeping its colour; a face not yet present is appended.
  std::size_t AddFace(int faceId, int vertexCount, int normalCount, int facetCount);
  // Appends the record with the id equal to its position.
  std::size_t AppendRecord(FaceRecord record);
  // Removes the record of the id; later records move up. False when absent.
  bool RemoveFace(int faceId);
  // Drops every record; the gathered arrays stay.
  void RemoveAll();
  // The record of the id and its position, or null.
  const FaceRecord* FindFace(int faceId, std::size_t* position = nullptr) const;
  // The id of the record at the position; -1 outside the list.
  int GetFaceId(int position) const;
  // The record's extra block, or null; SetExtra copies kFaceExtraBytes
  // bytes in (nothing for a null block or an unknown face).
  const std::uint8_t* GetExtra(int faceId) const;
  void SetExtra(int faceId, const void* block);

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
  // Moves every vertex by the transform and turns every normal with it
  // (kept of unit length); the gathered arrays are dropped.
  void TransformFacets(const Xform3D& xform);

  // Flat arrays of all records in order, indices raised by the vertices and
  // normals of the records before (a fourth index of -1 stays -1). Null
  // counts: nothing. Null arrays: counts only. The arrays belong to the list
  // and stay valid until the next call; when memory runs out the counts are
  // 0 and the arrays null.
  void GatherArrays(int* vertexCount, int* facetCount, int* normalCount, const DPt3D** vertices,
                    const DPt3D** normals, const FacetRecord** facets);
  // One face, id 0, with every facet's corners copied (no sharing).
  std::unique_ptr<FaceListClass> MergeFaces() const;

  // The "FaceListClass" block. Read appends the records it finds to those
  // held, reading no further than end; it answers as FaceRecord::Read does,
  // 0 also for a chunk of an unknown version, whose bytes cannot be read
  // past.
  short Write(ModelStream* stream, short kind) const;
  short Read(ModelStream* stream, short kind, long end);

 private:
  FaceRecord* Latest(int faceId);
  void IndexIds();
  void Touch();

  std::vector<FaceRecord> Records;
  std::unordered_map<int, std::size_t> LatestById;
  std::vector<DPt3D> GatheredVertices;
  std::vector<DPt3D> GatheredNormals;
  std::vector<FacetRecord> GatheredFacets;
  std::uint64_t Revision_ = 0;
};

// The facet block of records of the oldest save versions, its counts
// (vertices, normals, facets) stored ahead of it by the owner: every vertex
// and every normal as three floats, then every facet's four vertex indices
// and four normal indices. Write takes arrays as GatherArrays gives them.
// Read appends the block to the list as one face (its id its position, 0
// in an empty list), reading no further than end: 1 read; 0 read past without a face (a count of 0, or
// an index outside the block's vertices or normals); -1 when the counts do
// not fit the stream up to end, the stream fails or memory runs out. A
// block of exactly three vertices holds triangles only.
void WriteOlderFacetBlock(ModelStream* stream, short kind, int vertexCount, int normalCount, int facetCount,
                          const DPt3D* vertices, const DPt3D* normals, const FacetRecord* facets);
short ReadOlderFacetBlock(ModelStream* stream, short kind, std::int32_t vertexCount, std::int32_t normalCount,
                          std::int32_t facetCount, long end, FaceListClass* into);
