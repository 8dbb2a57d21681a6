#pragma once
// The description of one picked solid edge or face by its shape, so that it
// can be found again after the body it lies on was rebuilt with new ids.
//   edge: P0, P1 its end points, P2, P3 its end tangents, Id1, Id2 its two
//     faces, Size its length, Type its curve kind, TopoId its id, Count the
//     body's edges;
//   face: P0 a point on it, P1 the normal there, P2, P3 its reference point
//     and direction, Id1 its first edge, Id2 the face across that edge, Size
//     its first size, Type its kind, TopoId its id, Count the body's faces.
#include <cstdint>
#include <vector>

#include "files/stream/ModelStream.h"
#include "math/pt3d.h"

struct FeatureRef {
  Pt3D P0, P1, P2, P3;
  std::int32_t Id1 = 0;
  std::int32_t Id2 = 0;
  double Size = 0;
  std::int32_t Type = 0;
  std::int32_t TopoId = 0;
  std::int32_t Count = 0;

  // Format version 0 writes nothing and answers 1; otherwise 101.
  short Write(ModelStream* stream, short mode, short formatVersion) const;
  // A record version not above 0 reads nothing more and keeps the record.
  // 101 when read; 102 when the stream ended inside the record.
  short Read(ModelStream* stream, short mode);
};

// The references a solid keeps, one per feature record, and how it uses them.
struct FeatureRefList {
  // 0 captured and matched, 2 only matched, 3 (a chain rebuild failed) and
  // others neither.
  std::uint8_t Mode = 0;
  // False until references were captured or read.
  bool Present = false;
  std::vector<FeatureRef> Refs;

  void Add(const FeatureRef& ref) {
    Present = true;
    Refs.push_back(ref);
  }
  void Clear() {
    Present = false;
    Refs.clear();
  }
};

// More references than this in one solid's section are a damaged record.
constexpr std::int32_t kMaxFeatureRefs = 1000000;

// The count and the records.
short WriteFeatureRefs(const FeatureRefList& list, ModelStream* stream, short mode, short formatVersion);
// Refuses (false, nothing appended) a count above kMaxFeatureRefs or beyond
// the bytes the stream still holds, and a record the stream ends inside.
bool ReadFeatureRefs(FeatureRefList& list, ModelStream* stream, short mode);
