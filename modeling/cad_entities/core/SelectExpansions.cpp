// Expansions of the selection list that tools working on curves or on the
// faces and edges of bodies run before they read it.
#include <algorithm>
#include <vector>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"

namespace {

constexpr std::uint8_t kEdgeRecord = 5;
constexpr std::uint8_t kGeometryRecord = 2;

EdgeCurveListsFn gEdgeCurveLists = nullptr;

// The curve of the list that stands for the edge id.
EntData* CurveOfEdge(const std::vector<EntData*>& list, std::int32_t id) {
  for (EntData* e : list) {
    const auto* curve = dynamic_cast<const CurveClass*>(e);
    if (curve && curve->edgeId == id) return e;
  }
  return nullptr;
}

short CollectMemberCurve(EntData* member, void* out) {
  if (member && !member->Header.Deleted && member->HasCurveBlock() == 1)
    static_cast<std::vector<EntData*>*>(out)->push_back(member);
  return 1;
}

bool TakesRecordKind(int entityKind, std::uint8_t recordKind) {
  switch (entityKind) {
    case EntKind::kSolid: return recordKind == kEdgeRecord;
    case EntKind::kKernelSurface: return recordKind == kEdgeRecord || recordKind == kGeometryRecord;
    case EntKind::kGroup: return true;
    default: return false;
  }
}

}  // namespace

void SetEdgeCurveListsSource(EdgeCurveListsFn source) { gEdgeCurveLists = source; }

std::int16_t SelectSet::AppendRecord(EntData* entity, std::uint8_t kind, std::int32_t firstHit,
                                     std::int32_t hitCount) {
  CatchUp();
  if (count_ >= MaxRecords() - 2 && !Grow()) return 0;
  if (count_ >= MaxRecords() - 2 || !CanIndexOneMore()) return 0;
  ClearLeftovers();
  PickRecord& slot = records_[static_cast<std::size_t>(count_)];
  Mark(entity);
  slot.Entity = entity;
  slot.Kind = kind;
  slot.Hits[0] = firstHit;
  slot.HitCount = hitCount;
  Index(slot);
  ++indexed_;
  ++count_;
  return 1;
}

void SelectSet::ReplaceHitByCurve(std::int32_t i, EntData* curve, bool replace) {
  if (replace) {
    CatchUp();
    PickRecord& r = records_[static_cast<std::size_t>(i)];
    Unindex(r);
    Mark(curve);
    r.Entity = curve;
    r.Kind = kGeometryRecord;
    r.Hits[0] = 0;
    Index(r);
  } else {
    AppendRecord(curve, kGeometryRecord, 0, 0);
  }
  if (count_ > MaxRecords() - 3) Grow();
}

int SelectSet::ExpandToCurves(std::int16_t kind) {
  const std::int32_t count = count_;
  for (std::int32_t i = 0; i < count; ++i) {
    EntData* entity = records_[static_cast<std::size_t>(i)].Entity;
    if (!entity || entity->Header.Kind != kind) continue;
    if (!TakesRecordKind(kind, records_[static_cast<std::size_t>(i)].Kind)) continue;
    if (kind == EntKind::kGroup) {
      std::vector<EntData*> members;
      // Members are the group's parents (GroupClass::AddMember).
      LINK_ForEachPLink(entity, LINK_GROUP, CollectMemberCurve, &members);
      for (std::size_t m = 0; m < members.size(); ++m) ReplaceHitByCurve(i, members[m], m == 0);
      if (count_ > MaxRecords() - 3) Grow();
      continue;
    }
    if (!gEdgeCurveLists) continue;
    std::vector<EntData*> first, second;
    gEdgeCurveLists(entity, gCurrentRequest.PickCurveListA != 0, &first, &second);
    // The hits are read from a copy: the record itself may become the curve
    // of its first hit.
    const PickRecord& record = records_[static_cast<std::size_t>(i)];
    const std::vector<std::int32_t> hits(record.Hits.begin(),
                                         record.Hits.begin() + std::clamp(record.HitCount, 0, record.HitCapacity()));
    for (std::size_t j = 0; j < hits.size(); ++j) {
      bool replaced = false;
      for (const std::vector<EntData*>* list : {&first, &second}) {
        EntData* curve = CurveOfEdge(*list, hits[j]);
        if (!curve) continue;
        ReplaceHitByCurve(i, curve, j == 0 && !replaced);
        replaced = replaced || j == 0;
      }
    }
  }
  return 1;
}

int SelectSet::SplitHits() {
  const std::int32_t count = count_;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t hits = std::min(records_[static_cast<std::size_t>(i)].HitCount,
                                       records_[static_cast<std::size_t>(i)].HitCapacity());
    for (std::int32_t j = 1; j < hits; ++j) {
      const PickRecord& r = records_[static_cast<std::size_t>(i)];
      if (!AppendRecord(r.Entity, r.Kind, r.Hits[static_cast<std::size_t>(j)], 1)) break;
    }
  }
  if (count_ > MaxRecords() - 3) Grow();
  return 1;
}
