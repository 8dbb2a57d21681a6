/*
 * Keeps the face records in a vector and, beside it, a map from each face id to the position of
 * the latest record with that id. Calls that name a face by id look it up in the map and then work
 * by position, which is also how a caller reaches an earlier record whose id was used again.
 * Vertices and normals have to be added before the facets that index them, because AddFacetAt
 * checks against what the record holds by then. Changes to the geometry, RepairNormal aside, draw
 * a new revision number through Touch.
 */
#include "math/FaceList.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// A count of -5 gives 0 and one of 2000000 gives 1048576. The clamp comes before the cast, which
// would turn a negative count into a huge size.
std::size_t Reservation(int count) {
  return static_cast<std::size_t>(std::clamp(count, 0, FaceListClass::kMaxReserve));
}

// For a triangle the fourth entry is not looked at, since it is a mark and not an index.
bool FacetFits(const int index[4], std::size_t count, bool triangle) {
  const int corners = triangle ? 3 : 4;
  for (int i = 0; i < corners; ++i) {
    if (index[i] < 0 || static_cast<std::size_t>(index[i]) >= count) return false;
  }
  return true;
}

// One counter serves all lists, so numbers drawn by different lists differ too. It is atomic so
// that lists on different threads can draw from it without a race.
std::atomic<std::uint64_t> gNextRevision{0};

}  // namespace

void FaceListClass::Touch() { Revision_ = ++gNextRevision; }

bool FaceListClass::RepairNormal(std::size_t record, std::size_t normal, const DPt3D& value) {
  if (record >= Records.size() || normal >= Records[record].normals.size()) return false;
  Records[record].normals[normal] = value;
  return true;
}

void ReverseFacetCorners(FacetRecord& facet) {
  // The fourth vertex index decides for the normals as well. Corners 0, 1, 2 become 2, 1, 0 with
  // the -1 left in fourth place; 0, 1, 2, 3 become 3, 2, 1, 0.
  if (facet.vertex[3] == -1) {
    std::swap(facet.vertex[0], facet.vertex[2]);
    std::swap(facet.normal[0], facet.normal[2]);
  } else {
    std::swap(facet.vertex[0], facet.vertex[3]);
    std::swap(facet.vertex[1], facet.vertex[2]);
    std::swap(facet.normal[0], facet.normal[3]);
    std::swap(facet.normal[1], facet.normal[2]);
  }
}

void FaceRecord::Empty() {
  vertices.clear();
  normals.clear();
  facets.clear();
  hasVertices = hasNormals = hasFacets = true;
}

FaceListClass& FaceListClass::operator=(const FaceListClass& other) {
  if (this != &other) {
    Records = other.Records;
    LatestById = other.LatestById;
    // Draws a number of its own instead of taking the other list's, as this list has changed.
    Touch();
  }
  return *this;
}

void FaceListClass::Init() {
  Records.clear();
  LatestById.clear();
  Touch();
}

void FaceListClass::RemoveAll() { Init(); }

void FaceListClass::IndexIds() {
  LatestById.clear();
  // Going upwards lets a later record overwrite an earlier one of the same id: ids 7, 4, 7 leave 7
  // at position 2 and 4 at position 1.
  for (std::size_t i = 0; i < Records.size(); ++i) LatestById[Records[i].faceId] = i;
}

std::size_t FaceListClass::AddFace(int faceId, int vertexCount, int normalCount, int facetCount) {
  const auto found = LatestById.find(faceId);
  if (found == LatestById.end()) return AppendFace(faceId, vertexCount, normalCount, facetCount);
  // Emptying in place keeps the positions of this and all other records valid.
  Records[found->second].Empty();
  Touch();
  return found->second;
}

std::size_t FaceListClass::AppendRecord(FaceRecord record) {
  // The size before the push is the new position. If an earlier record already has this number as
  // its id, lookups by id now lead to the new one.
  record.faceId = static_cast<int>(Records.size());
  Touch();
  Records.push_back(std::move(record));
  LatestById[Records.back().faceId] = Records.size() - 1;
  return Records.size() - 1;
}

bool FaceListClass::RemoveFace(int faceId) {
  const auto found = LatestById.find(faceId);
  if (found == LatestById.end()) return false;
  Records.erase(Records.begin() + static_cast<std::ptrdiff_t>(found->second));
  Touch();
  // The erase moves later positions down by one and may bring back an earlier record of the same
  // id as the latest, so the map is built anew.
  IndexIds();
  return true;
}

const FaceRecord* FaceListClass::FindFace(int faceId, std::size_t* position) const {
  const auto found = LatestById.find(faceId);
  if (found == LatestById.end()) return nullptr;
  if (position) *position = found->second;
  // Points into the vector, so adding or removing records can leave it dangling.
  return &Records[found->second];
}

int FaceListClass::GetFaceId(int position) const {
  return position < 0 || position >= GetCount() ? -1 : Records[static_cast<std::size_t>(position)].faceId;
}

const std::uint8_t* FaceListClass::GetExtra(int faceId) const {
  const FaceRecord* record = FindFace(faceId);
  return record && record->extra ? record->extra->data() : nullptr;
}

void FaceListClass::SetExtra(int faceId, const void* block) {
  FaceRecord* record = Latest(faceId);
  if (!record || !block) return;
  // Frees the old block before the copy, so pointers from an earlier GetExtra for this face end
  // here and block must not be one of them.
  record->extra.emplace();
  std::memcpy(record->extra->data(), block, kFaceExtraBytes);
}

std::size_t FaceListClass::AppendFace(int faceId, int vertexCount, int normalCount, int facetCount) {
  FaceRecord record;
  record.faceId = faceId;
  record.vertices.reserve(Reservation(vertexCount));
  record.normals.reserve(Reservation(normalCount));
  record.facets.reserve(Reservation(facetCount));
  Touch();
  Records.push_back(std::move(record));
  const std::size_t position = Records.size() - 1;
  LatestById[faceId] = position;
  return position;
}

FaceRecord* FaceListClass::Latest(int faceId) {
  const auto found = LatestById.find(faceId);
  return found == LatestById.end() ? nullptr : &Records[found->second];
}

bool FaceListClass::AddVertex(int faceId, float x, float y, float z) {
  const auto found = LatestById.find(faceId);
  return found != LatestById.end() && AddVertexAt(found->second, x, y, z);
}

bool FaceListClass::AddNormal(int faceId, float x, float y, float z) {
  const auto found = LatestById.find(faceId);
  return found != LatestById.end() && AddNormalAt(found->second, x, y, z);
}

bool FaceListClass::AddFacet(int faceId, const int vertex[4], const int normal[4]) {
  const auto found = LatestById.find(faceId);
  return found != LatestById.end() && AddFacetAt(found->second, vertex, normal);
}

bool FaceListClass::AddVertexAt(std::size_t record, float x, float y, float z) {
  if (record >= Records.size()) return false;
  Touch();
  Records[record].vertices.emplace_back(x, y, z);
  // A record read without this list has one from now on, and FaceRecord::Write goes by the flag.
  Records[record].hasVertices = true;
  return true;
}

bool FaceListClass::AddNormalAt(std::size_t record, float x, float y, float z) {
  if (record >= Records.size()) return false;
  Touch();
  Records[record].normals.emplace_back(x, y, z);
  Records[record].hasNormals = true;
  return true;
}

bool FaceListClass::AddFacetAt(std::size_t record, const int vertex[4], const int normal[4]) {
  if (record >= Records.size() || !vertex || !normal) return false;
  FaceRecord& face = Records[record];
  const bool triangle = vertex[3] == -1;
  // Both index sets are checked before anything changes, so a refused facet leaves the record and
  // the revision as they were.
  if (!FacetFits(vertex, face.vertices.size(), triangle) || !FacetFits(normal, face.normals.size(), triangle)) {
    return false;
  }
  FacetRecord facet;
  for (int i = 0; i < 4; ++i) {
    facet.vertex[i] = vertex[i];
    facet.normal[i] = normal[i];
  }
  if (triangle) facet.normal[3] = -1;
  facet.extra[0] = face.faceId;
  Touch();
  face.facets.push_back(facet);
  face.hasFacets = true;
  return true;
}

std::vector<std::size_t> FaceListClass::FindFaces(int faceId) const {
  std::vector<std::size_t> positions;
  // The map knows only the latest record of an id, so all records are walked.
  for (std::size_t i = 0; i < Records.size(); ++i) {
    if (Records[i].faceId == faceId) positions.push_back(i);
  }
  return positions;
}

std::size_t FaceListClass::VertexCount() const {
  std::size_t total = 0;
  for (const FaceRecord& r : Records) total += r.vertices.size();
  return total;
}

std::size_t FaceListClass::NormalCount() const {
  std::size_t total = 0;
  for (const FaceRecord& r : Records) total += r.normals.size();
  return total;
}

std::size_t FaceListClass::FacetCount() const {
  std::size_t total = 0;
  for (const FaceRecord& r : Records) total += r.facets.size();
  return total;
}

void FaceListClass::TransformFacets(const Xform3D& xform) {
  Touch();
  for (FaceRecord& r : Records) {
    Xform3D::TransformPointsF(static_cast<int>(r.vertices.size()), r.vertices.data(), xform);
    Xform3D::TransformDirectionsF(static_cast<int>(r.normals.size()), r.normals.data(), xform);
    // A scaling transform changes the length of a normal, so (0, 0, 2) is brought back to (0, 0,
    // 1). A zero normal has no direction and is left alone, which avoids dividing by zero.
    for (DPt3D& n : r.normals) {
      const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
      if (length > 0) n = DPt3D{n.x / length, n.y / length, n.z / length};
    }
  }
  GatheredVertices.clear();
  GatheredNormals.clear();
  GatheredFacets.clear();
}

void FaceListClass::ReverseFacets() {
  Touch();
  for (FaceRecord& r : Records) {
    // Turning the corners round flips the side the winding faces, so the normals are negated with
    // it to keep the two in step.
    for (DPt3D& n : r.normals) n.Negate();
    for (FacetRecord& f : r.facets) ReverseFacetCorners(f);
  }
}
