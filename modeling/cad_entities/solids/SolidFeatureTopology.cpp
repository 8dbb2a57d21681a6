/*
 * Tells which edges and faces a solid's own operation added, by taking the ids it has and dropping
 * those its first input has. The two Record functions share one template and overwrite the lists
 * kept on the solid, while CollectNewFaceIds appends to the caller's list and reads bodies only.
 */
#include "cad_entities/solids/SolidFeatureTopology.h"

#include <unordered_set>

#include "acis/TopologyIds.h"
#include "base/FlatCounter.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"

namespace {

constexpr std::uint8_t kSubtypeDeform = 244;

std::vector<int> BodyIds(EntData* e, int kind) {
  std::vector<int> ids;
  GetEntityTopologyIds(e, kind, ids);
  return ids;
}

std::vector<int> EdgeIdsOf(SolidClass* s) {
  std::vector<int> ids = BodyIds(s, kIdEdges);
  // When the body yields no ids, the list stored on the solid stands in.
  if (ids.empty()) ids.assign(s->data.edgeIds.begin(), s->data.edgeIds.end());
  return ids;
}

std::vector<int> FaceIdsOf(SolidClass* s) {
  std::vector<int> ids = BodyIds(s, kIdFaces);
  if (ids.empty()) ids.assign(s->data.faceIds.begin(), s->data.faceIds.end());
  return ids;
}

SolidClass* FirstInputSolid(EntData* e) {
  EntData* input = nullptr;
  // A first input that is not a solid counts as none, and then all of the solid's own ids are
  // recorded as new.
  if (!LINK_GetPLink(e->Links, LINK_ALL, 1, &input)) return nullptr;
  return dynamic_cast<SolidClass*>(input);
}

// Mixes every bit of an id into the low bits the table's slots are taken by.
struct IdHash {
  std::uint64_t operator()(int id) const noexcept {
    // Going through 32 unsigned bits keeps a negative id from spreading its sign: -1 becomes
    // 0xFFFFFFFF.
    std::uint64_t x = static_cast<std::uint32_t>(id);
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDULL;
    x ^= x >> 33;
    return x;
  }
};

// With own 3, 7, 9 and parent 3, 9 only 7 is appended. An id repeated in own is appended each
// time.
void AppendNew(const std::vector<int>& own, const std::vector<int>& parent, std::vector<std::int32_t>& out) {
  FlatCounter<int, IdHash> old;
  if (old.Reserve(parent.size())) {
    for (int id : parent) old.Add(id);
    for (int id : own)
      if (!old.Contains(id)) out.push_back(id);
    return;
  }
  // Gives the same result with a standard set when the counter cannot reserve its room.
  std::unordered_set<int> held(parent.begin(), parent.end());
  for (int id : own)
    if (!held.count(id)) out.push_back(id);
}

template <typename Collect>
void SolidFeatureTopologyRecord(EntData* e, std::vector<std::int32_t> SolidData::*ids, Collect collect) {
  auto* solid = dynamic_cast<SolidClass*>(e);
  if (!solid) return;
  std::vector<std::int32_t>& out = solid->data.*ids;
  out.clear();
  const std::vector<int> own = collect(solid);
  SolidClass* input = FirstInputSolid(solid);
  AppendNew(own, input ? collect(input) : std::vector<int>{}, out);
}

}  // namespace

void RecordFeatureEdges(EntData* solid) { SolidFeatureTopologyRecord(solid, &SolidData::idsA, EdgeIdsOf); }

void RecordFeatureFaces(EntData* solid) { SolidFeatureTopologyRecord(solid, &SolidData::idsB, FaceIdsOf); }

short CollectNewFaceIds(EntData* solid, std::vector<std::int32_t>& out) {
  if (!solid) return 1;
  EntData* source = nullptr;
  if (!LINK_GetPLink(solid->Links, LINK_ALL, 1, &source) || !source) {
    const std::vector<int> all = BodyIds(solid, kIdFaces);
    out.insert(out.end(), all.begin(), all.end());
    return 1;
  }
  // Reported as the single face held in auxIndex, without comparing ids.
  if (auto* s = dynamic_cast<SolidClass*>(solid); s && s->Header.SubType == kSubtypeDeform) {
    out.push_back(s->data.auxIndex);
    return 1;
  }
  AppendNew(BodyIds(solid, kIdFaces), BodyIds(source, kIdFaces), out);
  return 1;
}
