// What undo keeps of an interpolating spline: its slope records together
// with all its defining points, as one action. The points are not kept
// apart, because a replay of points alone leaves every slope automatic and
// would move the slope points of set slopes before their records came
// back. The block holds the record count, the point count, each record
// (kind, in-length), then the points.
#include <cstring>

#include "base/Memory.h"
#include "base/msglog.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/SplineClass.h"

namespace {

// Records are packed without padding: with an 8-byte double one takes 9 bytes, so the in-lengths
// do not stay aligned and are moved with memcpy, not through a double pointer.
constexpr std::size_t kRecordSize = 1 + sizeof(double);
constexpr std::size_t kHeadSize = 2 * sizeof(std::int32_t);

void SplineUndoReplay(EntData* entity, void* data, int length) { SplineClass::RestoreSlopes(entity, data, length); }

// Takes the state the spline has at the moment of the call into a block of its own. data and
// length are written only after the copy is made, so a false answer leaves both untouched.
bool SplineUndoCapture(EntData* entity, void** data, int* length) {
  auto* spline = dynamic_cast<SplineClass*>(entity);
  if (!spline || !data || !length) return false;
  const std::vector<std::uint8_t> snapshot = spline->SnapshotSlopes();
  // The undo manager frees the block with MemFree.
  void* block = MemAlloc(static_cast<int>(snapshot.size()), kMemTagGeneral);
  if (!block) return false;
  std::memcpy(block, snapshot.data(), snapshot.size());
  *data = block;
  *length = static_cast<int>(snapshot.size());
  return true;
}

}  // namespace

std::vector<std::uint8_t> SplineClass::SnapshotSlopes() const {
  const auto records = static_cast<std::int32_t>(slopes.size());
  // A spline without a point array counts as having 0 points, so the stored count agrees with the
  // bytes that follow.
  const auto points = static_cast<std::int32_t>(Pts && NumDefPts > 0 ? NumDefPts : 0);
  std::vector<std::uint8_t> block(kHeadSize + static_cast<std::size_t>(records) * kRecordSize +
                                  static_cast<std::size_t>(points) * sizeof(Pt3D));
  std::uint8_t* at = block.data();
  std::memcpy(at, &records, sizeof records);
  std::memcpy(at + sizeof records, &points, sizeof points);
  at += kHeadSize;
  for (const SplineSlope& record : slopes) {
    *at++ = record.slopeKind;
    std::memcpy(at, &record.inLength, sizeof(double));
    at += sizeof(double);
  }
  if (points > 0) std::memcpy(at, Pts, static_cast<std::size_t>(points) * sizeof(Pt3D));
  return block;
}

// Reads back the layout SnapshotSlopes writes. The whole block is checked before the spline is
// touched, so a malformed one answers 0 and changes nothing.
short SplineClass::RestoreSlopes(EntData* entity, const void* block, int length) {
  auto* spline = dynamic_cast<SplineClass*>(entity);
  if (!spline || entity->Header.Kind != EntKind::kSpline || !block || length < static_cast<int>(kHeadSize)) return 0;
  const auto* at = static_cast<const std::uint8_t*>(block);
  std::int32_t records = 0, points = 0;
  std::memcpy(&records, at, sizeof records);
  std::memcpy(&points, at + sizeof records, sizeof points);
  const auto size = static_cast<std::size_t>(length);
  // Each count is bounded by division first, so the products in the sum cannot overflow; the sum
  // must then match exactly. With 8-byte doubles, 2 records and no points need 8 + 2 * 9 = 26
  // bytes, and 25 or 27 are refused.
  if (records < 0 || points < 0 || static_cast<std::size_t>(records) > size / kRecordSize ||
      static_cast<std::size_t>(points) > size / sizeof(Pt3D) ||
      kHeadSize + static_cast<std::size_t>(records) * kRecordSize + static_cast<std::size_t>(points) * sizeof(Pt3D) !=
          size)
    return 0;
  at += kHeadSize;
  std::vector<SplineSlope> kept(static_cast<std::size_t>(records));
  for (SplineSlope& record : kept) {
    record.slopeKind = *at++;
    std::memcpy(&record.inLength, at, sizeof(double));
    at += sizeof(double);
  }
  std::vector<Pt3D> defining(static_cast<std::size_t>(points));
  if (points > 0) std::memcpy(defining.data(), at, defining.size() * sizeof(Pt3D));
  if (points > 0) {
    // The points go in before the records, so that the restored records have the last word over
    // any slope change AssignPoints makes. If it does not take all the points, the records are not
    // put in.
    spline->AssignPoints(defining.data(), points);
    if (spline->NumDefPts != points) return 0;
  }
  spline->slopes = std::move(kept);
  if (spline->Pts && spline->NumDefPts > 0) spline->Regenerate();
  return 1;
}

// Commands 1 to 15 are accepted. Of these, 1 and 6 are recorded here as a snapshot of slopes and
// points, without using data; the others go to the base class.
void SplineClass::UndoAction(int command, long data) {
  if (command <= 0 || command >= 16) {
    AssertFailed("UNDO_MIN_ACTION_TYPE < cmd && cmd < UNDO_MAX_ACTION_TYPE", "modeling/cad_entities/curves/spline",
                 __LINE__);
    return;
  }
  if (command != 1 && command != 6) {
    CurveClass::UndoAction(command, data);
    return;
  }
  if (UndoRecorder* undo = gUndoRecorder) {
    const std::vector<std::uint8_t> snapshot = SnapshotSlopes();
    undo->RecordCustom(this, snapshot.data(), static_cast<int>(snapshot.size()), SplineUndoReplay, nullptr, SplineUndoCapture);
  }
}
