// What undo keeps of a B-spline beside its defining points: its own fields
// packed into one block (a fixed part, then the status bytes, the knots and
// the weights), so that an edit that dropped stored knots gives them back.
#include <cstring>

#include "base/Memory.h"
#include "base/msglog.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/BSplClass.h"

namespace {

struct SnapshotHead {
  std::int16_t slopeStart, s1, s2, s3, s4, degree;
  double r[7];
  std::uint8_t reverseNormals, displayMethod;
  std::int32_t statusCount, knotCount, weightCount;
};

// The size of a whole snapshot with these counts; 0 for counts no block of
// the length can hold.
std::size_t WholeSize(const SnapshotHead& head, std::size_t length) {
  if (head.statusCount < 0 || head.knotCount < 0 || head.weightCount < 0) return 0;
  const auto statuses = static_cast<std::size_t>(head.statusCount);
  const auto doubles = static_cast<std::size_t>(head.knotCount) + static_cast<std::size_t>(head.weightCount);
  if (statuses > length || doubles > length / sizeof(double)) return 0;
  return sizeof head + statuses + doubles * sizeof(double);
}

void Replay(EntData* entity, void* data, int length) { BSplClass::RestoreSnapshot(entity, data, length); }

bool Capture(EntData* entity, void** data, int* length) {
  auto* curve = dynamic_cast<BSplClass*>(entity);
  if (!curve || !data || !length) return false;
  const std::vector<std::uint8_t> snapshot = curve->MakeSnapshot();
  // The undo manager frees the block with MemFree.
  void* block = MemAlloc(static_cast<int>(snapshot.size()), kMemTagGeneral);
  if (!block) return false;
  std::memcpy(block, snapshot.data(), snapshot.size());
  *data = block;
  *length = static_cast<int>(snapshot.size());
  return true;
}

}  // namespace

std::vector<std::uint8_t> BSplClass::MakeSnapshot() const {
  SnapshotHead head{};
  head.slopeStart = SlopeStart;
  head.s1 = S1, head.s2 = S2, head.s3 = S3, head.s4 = S4;
  head.degree = degree;
  const double r[7] = {R1, R2, R3, R4, R5, R6, R7};
  std::memcpy(head.r, r, sizeof r);
  head.reverseNormals = ReverseNormals;
  head.displayMethod = DisplayMethod;
  head.statusCount = static_cast<std::int32_t>(slopeStatus.size());
  head.knotCount = static_cast<std::int32_t>(knots.size());
  head.weightCount = static_cast<std::int32_t>(weights.size());
  std::vector<std::uint8_t> block(sizeof head + slopeStatus.size() + (knots.size() + weights.size()) * sizeof(double));
  std::uint8_t* at = block.data();
  const auto put = [&at](const void* from, std::size_t size) {
    if (size) std::memcpy(at, from, size);
    at += size;
  };
  put(&head, sizeof head);
  put(slopeStatus.data(), slopeStatus.size());
  put(knots.data(), knots.size() * sizeof(double));
  put(weights.data(), weights.size() * sizeof(double));
  return block;
}

short BSplClass::RestoreSnapshot(EntData* entity, const void* block, int length) {
  auto* curve = dynamic_cast<BSplClass*>(entity);
  if (!curve || entity->Header.Kind != EntKind::kBSpline || !block || length < static_cast<int>(sizeof(SnapshotHead)))
    return 0;
  SnapshotHead head;
  const auto* at = static_cast<const std::uint8_t*>(block);
  std::memcpy(&head, at, sizeof head);
  if (WholeSize(head, static_cast<std::size_t>(length)) != static_cast<std::size_t>(length)) return 0;
  at += sizeof head;
  curve->slopeStatus.assign(at, at + head.statusCount);
  at += head.statusCount;
  curve->knots.resize(static_cast<std::size_t>(head.knotCount));
  if (head.knotCount) std::memcpy(curve->knots.data(), at, curve->knots.size() * sizeof(double));
  at += curve->knots.size() * sizeof(double);
  curve->weights.resize(static_cast<std::size_t>(head.weightCount));
  if (head.weightCount) std::memcpy(curve->weights.data(), at, curve->weights.size() * sizeof(double));
  curve->SlopeStart = head.slopeStart;
  curve->S1 = head.s1, curve->S2 = head.s2, curve->S3 = head.s3, curve->S4 = head.s4;
  curve->degree = head.degree;
  curve->R1 = head.r[0], curve->R2 = head.r[1], curve->R3 = head.r[2], curve->R4 = head.r[3];
  curve->R5 = head.r[4], curve->R6 = head.r[5], curve->R7 = head.r[6];
  curve->ReverseNormals = head.reverseNormals;
  curve->DisplayMethod = head.displayMethod;
  // The replay has put the points back before the fields: the kernel edge
  // and what is drawn follow them now (which also tells the dependants).
  if (curve->Pts && curve->NumDefPts > 0) curve->Regenerate();
  return 1;
}

void BSplClass::UndoAction(int command, long data) {
  if (command <= 0 || command >= 16) {
    AssertFailed("UNDO_MIN_ACTION_TYPE < cmd && cmd < UNDO_MAX_ACTION_TYPE", "modeling/cad_entities/curves/bspline",
                 __LINE__);
    return;
  }
  if (command != 1 && command != 6) {
    CurveClass::UndoAction(command, data);
    return;
  }
  // A replay runs the actions in the order they were recorded: the points
  // come back first, then the fields that belong to them.
  RecordCommonUndo(this, 1, data);
  if (UndoRecorder* undo = gUndoRecorder) {
    const std::vector<std::uint8_t> snapshot = MakeSnapshot();
    undo->RecordCustom(this, snapshot.data(), static_cast<int>(snapshot.size()), Replay, nullptr, Capture);
  }
}
