// What undo keeps of a kernel surface beside its points: its construction
// data as one plain block, which a replay copies back (the body and the
// curves stay; the display and the NURBS data are made again on demand).
#include <cstring>
#include <type_traits>

#include "base/Memory.h"
#include "base/msglog.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/NurbSurfData.h"

namespace {

constexpr int kUndoConstruction = 6;
constexpr int kUndoFirstOutside = 16;

struct Snapshot {
  std::array<std::int32_t, 2> intParams;
  std::array<std::int16_t, 4> options;
  std::int16_t isoU, isoV;
  Pt3D xAxis, yAxis;
  std::array<double, 7> realParams;
  std::uint8_t reversed, silhouette, buildState, failState;
};
static_assert(std::is_trivially_copyable_v<Snapshot>);

Snapshot SnapshotOf(const ASurfClass& s) {
  return Snapshot{s.IntParams, s.Options,    s.IsoU,     s.IsoV,       s.XAxis,     s.YAxis,
                  s.RealParams, s.Reversed, s.Silhouette, s.BuildState, s.FailState};
}

void Replay(EntData* entity, void* data, int length) { ASurfClass::RestoreUndoSnapshot(entity, data, length); }

bool Capture(EntData* entity, void** data, int* length) {
  auto* surface = dynamic_cast<ASurfClass*>(entity);
  if (!surface || !data || !length) return false;
  // The undo manager frees the block with MemFree.
  void* block = MemAlloc(static_cast<int>(sizeof(Snapshot)), kMemTagGeneral);
  if (!block) return false;
  const Snapshot snapshot = SnapshotOf(*surface);
  std::memcpy(block, &snapshot, sizeof snapshot);
  *data = block;
  *length = static_cast<int>(sizeof snapshot);
  return true;
}

}  // namespace

short ASurfClass::RestoreUndoSnapshot(EntData* entity, const void* block, int length) {
  auto* surface = dynamic_cast<ASurfClass*>(entity);
  if (!surface || entity->Header.Kind != EntKind::kKernelSurface || !block || length != static_cast<int>(sizeof(Snapshot)))
    return 0;
  Snapshot s;
  std::memcpy(&s, block, sizeof s);
  surface->FreeData();
  surface->IntParams = s.intParams;
  surface->Options = s.options;
  surface->IsoU = s.isoU;
  surface->IsoV = s.isoV;
  surface->XAxis = s.xAxis;
  surface->YAxis = s.yAxis;
  surface->RealParams = s.realParams;
  surface->Reversed = s.reversed;
  surface->Silhouette = s.silhouette;
  surface->BuildState = s.buildState;
  surface->FailState = s.failState;
  surface->NurbData.reset();
  LINK_MarkOutOfDate(1, surface);
  return 1;
}

std::vector<std::uint8_t> ASurfClass::ConstructionSnapshot() const {
  const Snapshot snapshot = SnapshotOf(*this);
  std::vector<std::uint8_t> block(sizeof snapshot);
  std::memcpy(block.data(), &snapshot, sizeof snapshot);
  return block;
}

void ASurfClass::UndoAction(int command, long data) {
  if (command <= 0 || command >= kUndoFirstOutside) {
    AssertFailed("UNDO_MIN_ACTION_TYPE < cmd && cmd < UNDO_MAX_ACTION_TYPE", "modeling/cad_entities/surfaces",
                 __LINE__);
    return;
  }
  if (command != kUndoConstruction) {
    RecordCommonUndo(this, command, data);
    return;
  }
  UndoRecorder* undo = gUndoRecorder;
  if (!undo) return;
  const Snapshot snapshot = SnapshotOf(*this);
  undo->RecordCustom(this, &snapshot, static_cast<int>(sizeof snapshot), Replay, nullptr, Capture);
  // A linked copy is placed by its link's transform, a body-only surface
  // by its control points: undo puts back the body they made.
  if (Header.SubType == ASURF_COPY) undo->RecordXform(this);
  undo->RecordPoints(this);
  if (Header.SubType == ASURF_BODY) undo->RecordSurfaceChange(this);
}
