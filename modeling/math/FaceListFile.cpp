// The face list's block in the model file: "FaceListClass" holding one
// "PerFaceInfo" chunk per record. Only facet words 0 to 7 and no extra
// block are stored. Also the older facet block of flat arrays.
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <new>
#include <utility>

#include "math/FaceList.h"

namespace {

constexpr std::int16_t kBlockVersion = 1;
constexpr short kDamaged = -1;
// The fewest bytes an item takes in the binary form; the text form takes at
// least one.
constexpr long kVertexBytes = 12;
// Eight indices of four bytes each.
constexpr long kFacetBytes = 32;
constexpr long kChunkBytes = 25;

// What the readers share: the stream, its form and the offset that reading should not pass. Counts
// are held against the bytes left before room is reserved for them, and Failed is asked after a
// run of reads.
struct BoundedReader {
  ModelStream* stream;
  short kind;
  long end;

  bool CountFits(std::int32_t count, long itemBytes) const {
    const long at = std::ftell(stream);
    // A position that cannot be told, or one past end, counts as nothing left, so that only a
    // count of 0 fits.
    const long left = at < 0 || at > end ? 0 : end - at;
    const long least = ModelStreamIsText(kind) ? 1 : itemBytes;
    // Dividing what is left, instead of multiplying the count, cannot overflow. With 100 bytes
    // left, 8 points of 12 bytes fit and 9 do not.
    return count >= 0 && count <= left / least;
  }
  // Items of the given binary sizes fit what is left; the text form takes
  // at least a byte an item.
  bool ItemsFit(std::initializer_list<std::pair<std::int32_t, long>> items) const {
    const long at = std::ftell(stream);
    const long long left = at < 0 || at > end ? 0 : end - at;
    long long bytes = 0;
    for (const auto& [count, itemBytes] : items) {
      if (count < 0) return false;
      // The lists share the same bytes, so their sizes are summed: 3 vertices, 1 normal and 1
      // facet take 36 + 12 + 32 = 80. The wider type keeps a large 32-bit count from overflowing
      // the product.
      bytes += static_cast<long long>(count) * (ModelStreamIsText(kind) ? 1 : itemBytes);
    }
    return bytes <= left;
  }
  // A read can succeed and still run past end into whatever follows the block, so the position is
  // checked besides the stream's own state.
  bool Failed() const { return std::ferror(stream) || ModelReadPastEnd(stream, kind) || std::ftell(stream) > end; }
};

// The reservation for a count that fits: text counts may still be large.
std::size_t Reserve(std::int32_t count) {
  // The count must already have been found not negative, as CountFits and ItemsFit do, or the cast
  // would make it huge.
  return static_cast<std::size_t>(std::min(count, FaceListClass::kMaxReserve));
}

// The counts bound the reads by what is left, so the stream is checked once
// a list has been read.
bool ReadPoints(const BoundedReader& r, std::vector<DPt3D>& points) {
  const std::int32_t count = ModelReadLong(r.stream, r.kind);
  if (!r.CountFits(count, kVertexBytes)) return false;
  points.reserve(Reserve(count));
  for (std::int32_t i = 0; i < count; ++i) {
    DPt3D p;
    p.Read(r.stream, r.kind);
    points.push_back(p);
  }
  return !r.Failed();
}

// Only the fourth corner may be -1, the mark of a triangle.
bool IndexFits(std::int32_t index, std::size_t count, bool fourth) {
  return (fourth && index == -1) || (index >= 0 && static_cast<std::size_t>(index) < count);
}

// Every corner names a vertex and a normal of the face.
bool FacetFits(const FacetRecord& f, const FaceRecord& face) {
  for (int c = 0; c < 4; ++c)
    if (!IndexFits(f.vertex[c], face.vertices.size(), c == 3) || !IndexFits(f.normal[c], face.normals.size(), c == 3))
      return false;
  return true;
}

bool ReadFacets(const BoundedReader& r, FaceRecord& face) {
  const std::int32_t count = ModelReadLong(r.stream, r.kind);
  if (!r.CountFits(count, kFacetBytes)) return false;
  face.facets.reserve(Reserve(count));
  for (std::int32_t i = 0; i < count; ++i) {
    FacetRecord f;
    for (int& v : f.vertex) v = ModelReadLong(r.stream, r.kind);
    for (int& n : f.normal) n = ModelReadLong(r.stream, r.kind);
    f.extra[0] = f.extra[1] = 0;
    // Needs the face's vertices and normals to be read already. If either list is empty every
    // facet is refused, since corners 0 to 2 need an index below its size.
    if (!FacetFits(f, face)) return false;
    face.facets.push_back(f);
  }
  return !r.Failed();
}

// Enters a section and reads its version; false, with the caller's answer
// set, for a version this program does not know.
bool OpenSection(const BoundedReader& r, short& refusal) {
  ModelReadSectionBegin(r.stream, r.kind);
  if (ModelReadShort(r.stream, r.kind) == kBlockVersion) return true;
  // The section is closed on refusal too, so that each begin has its end. Only then is a failed
  // stream (-1) told from a version that is merely unknown (0).
  ModelReadSectionEnd(r.stream, r.kind);
  refusal = r.Failed() ? kDamaged : 0;
  return false;
}

void WritePoints(ModelStream* stream, short kind, const std::vector<DPt3D>& points) {
  ModelWriteLong(stream, kind, static_cast<std::int32_t>(points.size()));
  for (const DPt3D& p : points) p.Write(stream, kind);
}

}  // namespace

short FaceRecord::Write(ModelStream* stream, short kind) const {
  if (!stream) return 0;
  ModelWriteSectionBegin(stream, kind, "PerFaceInfo");
  ModelWriteShort(stream, kind, kBlockVersion);
  ModelWriteLong(stream, kind, faceId);
  color.Write(stream, kind);
  // These flags tell Read which lists follow. An absent list writes nothing more, while an empty
  // one still writes its count of 0.
  ModelWriteULong(stream, kind, hasVertices ? 1 : 0);
  ModelWriteULong(stream, kind, hasNormals ? 1 : 0);
  ModelWriteULong(stream, kind, hasFacets ? 1 : 0);
  // Read takes in a fourth flag at this place, so it is written although it is 0 each time.
  ModelWriteULong(stream, kind, 0);
  if (hasVertices) WritePoints(stream, kind, vertices);
  if (hasNormals) WritePoints(stream, kind, normals);
  if (hasFacets) {
    ModelWriteLong(stream, kind, static_cast<std::int32_t>(facets.size()));
    for (const FacetRecord& f : facets) {
      for (int v : f.vertex) ModelWriteLong(stream, kind, v);
      for (int n : f.normal) ModelWriteLong(stream, kind, n);
    }
  }
  ModelWriteSectionEnd(stream, kind);
  return 1;
}

short FaceRecord::Read(ModelStream* stream, short kind, long end) {
  if (!stream) return 0;
  const BoundedReader r{stream, kind, end};
  short refusal = 0;
  if (!OpenSection(r, refusal)) return refusal;
  faceId = ModelReadLong(stream, kind);
  color.Read(stream, kind);
  hasVertices = ModelReadULong(stream, kind) != 0;
  hasNormals = ModelReadULong(stream, kind) != 0;
  hasFacets = ModelReadULong(stream, kind) != 0;
  ModelReadULong(stream, kind);  // the extra block is never stored
  // Whatever the record held before goes first. After an answer of -1 it may be partly filled, so
  // the caller should not use it.
  extra.reset();
  vertices.clear();
  normals.clear();
  facets.clear();
  if (r.Failed()) return kDamaged;
  try {
    // The order is the one Write uses, and the facets come last because their indices are checked
    // against the two lists before them.
    if ((hasVertices && !ReadPoints(r, vertices)) || (hasNormals && !ReadPoints(r, normals)) ||
        (hasFacets && !ReadFacets(r, *this)))
      return kDamaged;
  } catch (const std::bad_alloc&) {
    return kDamaged;
  }
  ModelReadSectionEnd(stream, kind);
  return r.Failed() ? kDamaged : 1;
}

short FaceListClass::Write(ModelStream* stream, short kind) const {
  if (!stream) return 0;
  ModelWriteSectionBegin(stream, kind, "FaceListClass");
  ModelWriteShort(stream, kind, kBlockVersion);
  // Says that a count and records follow; Read takes a 0 here as a block without records.
  ModelWriteULong(stream, kind, 1);
  ModelWriteLong(stream, kind, GetCount());
  // The records' own answers are not looked at; the ferror check after the last one covers them
  // all.
  for (const FaceRecord& record : Records) record.Write(stream, kind);
  ModelWriteSectionEnd(stream, kind);
  return std::ferror(stream) ? 0 : 1;
}

short FaceListClass::Read(ModelStream* stream, short kind, long end) {
  if (!stream) return 0;
  const BoundedReader r{stream, kind, end};
  short refusal = 0;
  if (!OpenSection(r, refusal)) return refusal;
  if (ModelReadULong(stream, kind) != 0) {
    const std::int32_t count = ModelReadLong(stream, kind);
    if (r.Failed() || !r.CountFits(count, kChunkBytes)) return kDamaged;
    try {
      Records.reserve(Records.size() + Reserve(count));
      LatestById.reserve(LatestById.size() + Reserve(count));
      for (std::int32_t i = 0; i < count; ++i) {
        FaceRecord record;
        record.faceId = -1;
        const short read = record.Read(stream, kind, end);
        // Records appended before this one stay, so the list may have grown even when the answer
        // is 0 or -1.
        if (read != 1) return read;
        Touch();
        // A record enters the list only once it has been read whole. Its id comes from the file
        // and may repeat one already held, in which case the map moves on to this record.
        Records.push_back(std::move(record));
        LatestById[Records.back().faceId] = Records.size() - 1;
      }
    } catch (const std::bad_alloc&) {
      return kDamaged;
    }
  }
  ModelReadSectionEnd(stream, kind);
  return r.Failed() ? kDamaged : 1;
}

void WriteOlderFacetBlock(ModelStream* stream, short kind, int vertexCount, int normalCount, int facetCount,
                          const DPt3D* vertices, const DPt3D* normals, const FacetRecord* facets) {
  // No count or section mark goes between the lists, so the reader can tell where one ends only
  // from the owner's counts, which must match these.
  for (int i = 0; i < vertexCount; ++i) vertices[i].Write(stream, kind);
  for (int i = 0; i < normalCount; ++i) normals[i].Write(stream, kind);
  for (int i = 0; i < facetCount; ++i) {
    for (int v : facets[i].vertex) ModelWriteLong(stream, kind, v);
    for (int n : facets[i].normal) ModelWriteLong(stream, kind, n);
  }
}

short ReadOlderFacetBlock(ModelStream* stream, short kind, std::int32_t vertexCount, std::int32_t normalCount,
                          std::int32_t facetCount, long end, FaceListClass* into) {
  if (!stream || !into) return kDamaged;
  const BoundedReader r{stream, kind, end};
  // The three counts are checked together before the first read, and a negative one is refused
  // here.
  if (!r.ItemsFit({{vertexCount, kVertexBytes}, {normalCount, kVertexBytes}, {facetCount, kFacetBytes}}))
    return kDamaged;
  // The face is built apart from the list, so into stays unchanged unless the whole block turns
  // out good.
  FaceRecord face;
  bool indicesFit = true;
  try {
    using Points = std::pair<std::vector<DPt3D>*, std::int32_t>;
    for (const auto& [points, count] : {Points{&face.vertices, vertexCount}, Points{&face.normals, normalCount}}) {
      points->reserve(Reserve(count));
      for (std::int32_t i = 0; i < count; ++i) {
        DPt3D p;
        p.Read(stream, kind);
        points->push_back(p);
      }
    }
    face.facets.reserve(Reserve(facetCount));
    // The failure check in the condition stops the loop as soon as the stream gives out.
    for (std::int32_t i = 0; i < facetCount && !r.Failed(); ++i) {
      FacetRecord f;
      for (int& v : f.vertex) v = ModelReadLong(stream, kind);
      for (int& n : f.normal) n = ModelReadLong(stream, kind);
      // A block of three vertices holds one triangle.
      if (vertexCount == 3) f.vertex[3] = f.normal[3] = -1;
      // After the first bad index the remaining facets are still read but not kept, so the stream
      // ends up past the block, as an answer of 0 promises.
      indicesFit = indicesFit && FacetFits(f, face);
      if (indicesFit) face.facets.push_back(f);
    }
  } catch (const std::bad_alloc&) {
    return kDamaged;
  }
  // Damage is ruled out first, because the answers below mean that the block was read to its end.
  if (r.Failed()) return kDamaged;
  if (!indicesFit || vertexCount == 0 || normalCount == 0 || facetCount == 0) return 0;
  // AppendRecord sets the id, and the three list flags are true from the start, so the face needs
  // nothing more.
  into->AppendRecord(std::move(face));
  return 1;
}
