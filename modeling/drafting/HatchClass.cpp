/*
 * Keeps a hatch's pattern data and turns it into line segments held as pairs of display points.
 * Boundaries reach the hatch through links: CollectBoundaries gathers them by subtype,
 * BuildDisplayPoints has HatchData generate the segments, and Regenerate runs this after the
 * parents are updated. Copy and Relink freeze the lines as defining points and switch to the
 * own-lines subtype, which needs no boundary. Undo of pattern changes goes through a flat
 * snapshot, and restoring one drops the display points so that they are made again.
 */
#include "drafting/HatchClass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>

#include "base/Memory.h"
#include "base/msglog.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/LineClass.h"

namespace {

// The flat form of a snapshot: this head, then the layers.
struct SnapshotHead {
  char name[HatchData::kNameBytes];
  Pt3D origin, normal, xAxis, yAxis;
  double scale;
  double angle;
  std::int32_t layers;
};
// Both types are moved to and from the flat block with memcpy, which is defined only for trivially
// copyable types.
static_assert(std::is_trivially_copyable_v<SnapshotHead>);
static_assert(std::is_trivially_copyable_v<HatchLayer>);

// Accepts a block only when its length is exactly the head plus the number of layers the head
// states; nothing is written to out before that check passes.
bool ReadSnapshot(const void* data, int length, HatchData* out) {
  if (!data || length < static_cast<int>(sizeof(SnapshotHead))) return false;
  SnapshotHead head;
  std::memcpy(&head, data, sizeof head);
  if (head.layers < 0 ||
      static_cast<std::size_t>(length) != sizeof head + static_cast<std::size_t>(head.layers) * sizeof(HatchLayer))
    return false;
  // Guarantees an end to the name before it is read as a C string.
  head.name[HatchData::kNameBytes - 1] = '\0';
  out->SetName(head.name);
  out->Origin = head.origin;
  // The normal is found again when the lines are made.
  out->Normal = head.normal;
  out->XAxis = head.xAxis;
  out->YAxis = head.yAxis;
  out->Scale = head.scale;
  out->Angle = head.angle;
  out->Layers.resize(static_cast<std::size_t>(head.layers));
  if (head.layers > 0)
    std::memcpy(out->Layers.data(), static_cast<const std::uint8_t*>(data) + sizeof head,
                static_cast<std::size_t>(head.layers) * sizeof(HatchLayer));
  return true;
}

void ReplaySnapshot(EntData* entity, void* data, int length) { HatchClass::RestoreSnapshot(entity, data, length); }

// Takes the entity's state at the moment of the call. The block comes from MemAlloc and passes to
// the caller through data; the outputs are set only on success.
bool CaptureSnapshot(EntData* entity, void** data, int* length) {
  auto* hatch = dynamic_cast<HatchClass*>(entity);
  if (!hatch || !data || !length) return false;
  const std::vector<std::uint8_t> flat = HatchClass::Snapshot(hatch->Data());
  void* block = MemAlloc(static_cast<int>(flat.size()), kMemTagGeneral);
  if (!block) return false;
  std::memcpy(block, flat.data(), flat.size());
  *data = block;
  *length = static_cast<int>(flat.size());
  return true;
}

bool IsCurveKind(int kind) {
  return (kind >= EntKind::kLine && kind <= EntKind::kEllipse) || kind == EntKind::kKernelCurve ||
         kind == EntKind::kBSpline;
}

bool HatchableAt(const EntData* entity, bool polygonsInGroups, int depth) {
  // The depth limit ends the recursion for very deep groups or a group that contains itself.
  if (!entity || depth > 32) return false;
  const int kind = entity->Header.Kind;
  // A polygon selected directly always counts, one inside a group only with polygonsInGroups. A
  // group holding nothing but a polygon therefore passes IsHatchableEntity and fails
  // IsHatchBoundary.
  if (IsCurveKind(kind) || (kind == EntKind::kPolygon && (depth == 0 || polygonsInGroups))) return true;
  if (kind != EntKind::kGroup) return false;
  const auto* group = dynamic_cast<const GroupClass*>(entity);
  if (!group) return false;
  for (const EntData* member : group->Members())
    if (HatchableAt(member, polygonsInGroups, depth + 1)) return true;
  return false;
}

}  // namespace

bool IsHatchableEntity(const EntData* entity) { return HatchableAt(entity, true, 0); }

bool IsHatchBoundary(const EntData* entity) { return HatchableAt(entity, false, 0); }

HatchClass::HatchClass(const HatchData* data) {
  Header.SetKind(EntKind::kHatch);
  if (globals) Header.Pen = globals->DefaultPen;
  if (data) data_ = *data;
}

void HatchClass::SetPattern(const HatchData& pattern) {
  data_.SetName(pattern.Name);
  data_.Layers = pattern.Layers;
}

double HatchClass::GetScale(bool raw) const {
  return raw ? data_.Scale : data_.Scale * EntityOwnerScale(this, nullptr);
}

void HatchClass::SetScale(double value, bool raw) {
  const double owner = raw ? 1.0 : EntityOwnerScale(this, nullptr);
  // Reverses GetScale: with an owner scale of 0.5, setting 1 stores 2, and GetScale(false) gives 1
  // again. An owner scale near zero is left out to avoid the division.
  data_.Scale = std::fabs(owner) > 1e-12 ? value / owner : value;
}

bool HatchClass::AddBoundary(EntData* entity) {
  if (!entity || entity == this) return false;
  LINK_AddLink(entity, this, LINK_HATCH, 0, LinkFlag::kDependency);
  return true;
}

bool HatchClass::CollectBoundaries(std::vector<EntData*>* out) const {
  if (!out) return false;
  out->clear();
  // A drawing view supplies its undeleted children, own lines have no boundary, and every other
  // subtype uses the linked parents directly.
  switch (Header.SubType) {
    case kSubtypeDrawingView: {
      EntData* view = nullptr;
      if (!LINK_GetPLink(Links, LINK_HATCH, 1, &view) || !view || view->Header.Kind != EntKind::kAuxView) break;
      EntData* shown = nullptr;
      // Links are counted from 1, and the loop ends at the first number that has none.
      for (int n = 1; LINK_GetCLink(view->Links, LINK_AUXVIEW_CHILD, n, &shown); ++n)
        if (shown && !shown->Header.Deleted) out->push_back(shown);
      break;
    }
    case kSubtypeOwnLines: break;
    default: {
      EntData* boundary = nullptr;
      for (int n = 1; LINK_GetPLink(Links, LINK_HATCH, n, &boundary); ++n)
        if (boundary && !boundary->Header.Deleted) out->push_back(boundary);
      break;
    }
  }
  return !out->empty();
}

int HatchClass::ReplaceBoundaries(const std::vector<EntData*>& boundary, std::uint8_t linkKind) {
  // Boundaries already marked deleted go too: left linked, the purge of a
  // deleted boundary (at the latest when the saved file is opened) would
  // take the hatch's links with it.
  std::vector<EntData*> old;
  if (Header.SubType != kSubtypeDrawingView && Header.SubType != kSubtypeOwnLines) {
    EntData* boundary = nullptr;
    for (int n = 1; LINK_GetPLink(Links, LINK_HATCH, n, &boundary); ++n)
      if (boundary) old.push_back(boundary);
  } else {
    CollectBoundaries(&old);
  }
  for (EntData* e : old) {
    // An entity that is also in the new list must survive, so it is neither cut nor marked
    // deleted.
    if (std::find(boundary.begin(), boundary.end(), e) != boundary.end()) continue;
    // Cut from the hatch first: removing a boundary's links would take the
    // hatch's own links with it.
    LINK_Unlink(e, this);
    LINK_RemoveLinks(e, false, false);
    e->Header.Deleted = 1;
  }
  for (EntData* e : boundary)
    if (e && e != this) LINK_AddLink(e, this, linkKind, 0, LinkFlag::kDependency);
  return 1;
}

int HatchClass::ToLines(std::vector<EntData*>* out) {
  if (!out) return 0;
  // Lines exist only after a build, so a hatch not yet drawn makes them here.
  if (!DispPts || NumDispPts <= 0) BuildDisplayPoints(2, 0, 0);
  // The test on i + 1 drops an unpaired last point: 5 points give 2 lines.
  for (int i = 0; DispPts && i + 1 < NumDispPts; i += 2) {
    const Pt3D a(&DispPts[i]), b(&DispPts[i + 1]);
    if (EntData* line = LineClass::ConstructEmpty()) {
      const Pt3D ends[2] = {a, b};
      line->AssignPoints(ends, 2);
      line->Header.Pen = Header.Pen;
      line->Header.LayerId = Header.LayerId;
      out->push_back(line);
    }
  }
  return 1;
}

std::vector<std::uint8_t> HatchClass::Snapshot(const HatchData& data) {
  SnapshotHead head{};
  // The head starts zeroed and one byte is left uncopied, so even a cut name is terminated.
  std::strncpy(head.name, data.Name.c_str(), HatchData::kNameBytes - 1);
  head.origin = data.Origin;
  // The normal is left zero: the next line generation finds it again.
  head.normal = Pt3D{0, 0, 0};
  head.xAxis = data.XAxis;
  head.yAxis = data.YAxis;
  head.scale = data.Scale;
  head.angle = data.Angle;
  head.layers = static_cast<std::int32_t>(data.Layers.size());
  std::vector<std::uint8_t> flat(sizeof head + data.Layers.size() * sizeof(HatchLayer));
  std::memcpy(flat.data(), &head, sizeof head);
  if (!data.Layers.empty()) std::memcpy(flat.data() + sizeof head, data.Layers.data(), data.Layers.size() * sizeof(HatchLayer));
  return flat;
}

int HatchClass::RestoreSnapshot(EntData* entity, const void* data, int length) {
  auto* hatch = dynamic_cast<HatchClass*>(entity);
  if (!hatch || entity->Header.Kind != EntKind::kHatch) return 0;
  // Read into a separate object first, so a block that is turned down leaves the hatch unchanged.
  HatchData read;
  if (!ReadSnapshot(data, length, &read)) return 0;
  hatch->data_ = std::move(read);
  // The lines follow the pattern put back.
  MemFree(hatch->DispPts);
  // With no display points left, the next draw, copy or line export builds them from the restored
  // data.
  hatch->DispPts = nullptr;
  hatch->NumDispPts = 0;
  return 1;
}

void HatchClass::UndoAction(int command, long data) {
  if (command < 1 || command > 15) {
    AssertFailed("UNDO_MIN_ACTION_TYPE < cmd && cmd < UNDO_MAX_ACTION_TYPE", __FILE__, __LINE__);
    return;
  }
  // Only command 6 needs the snapshot, because the common record knows nothing of data_.
  if (command != 6) {
    RecordCommonUndo(this, command, data);
    return;
  }
  UndoRecorder* undo = gUndoRecorder;
  if (!undo) return;
  const std::vector<std::uint8_t> flat = Snapshot(data_);
  undo->RecordCustom(this, flat.data(), static_cast<int>(flat.size()), ReplaySnapshot, nullptr, CaptureSnapshot);
}

void HatchClass::BuildDisplayPoints(short, short, short) {
  if (Header.SubType == kSubtypeOwnLines) {
    // Rounds down to whole pairs: 7 defining points give 6 display points.
    const int n = Pts ? static_cast<int>(NumDefPts - NumDefPts % 2) : 0;
    AssignDisplayPoints(Pts, kDisplayPairs, n);
    return;
  }
  std::vector<EntData*> boundary;
  // When no boundary is found, the display points already there are left as they are.
  if (!CollectBoundaries(&boundary)) return;
  std::vector<Pt3D> segments;
  data_.GenerateLines(boundary, &segments);
  AssignDisplayPoints(segments.data(), kDisplayPairs, static_cast<int>(segments.size()));
}

bool HatchClass::Regenerate() {
  // The parents come first, since the lines are computed from their current shape. If that fails,
  // the hatch keeps its old lines and its out-of-date mark.
  if (!LINK_UpdateParents(this)) {
    if (globals) globals->OutOfDateNotice = 0;
    return false;
  }
  BuildDisplayPoints(1, 0, 0);
  ComputeExtents(17);
  LINK_MarkOutOfDate(0, this);
  Header.OutOfDate = 0;
  return true;
}

void HatchClass::DrawGeometry(short mode) {
  if (!DispPts || NumDispPts <= 0) BuildDisplayPoints(2, 0, 0);
  // Records the scale with the owner's share included, which LastDrawnScale reports afterwards.
  lastDrawnScale_ = GetScale(false);
  EntData::DrawGeometry(mode);
}

EntData* HatchClass::Copy(const Xform3D& xform) const {
  // The copy takes the lines as they are now.
  if (Header.SubType != kSubtypeOwnLines && (!DispPts || NumDispPts <= 0))
    const_cast<HatchClass*>(this)->BuildDisplayPoints(2, 0, 0);
  auto* copy = new (std::nothrow) HatchClass(&data_);
  if (!copy) return nullptr;
  if (!CopyCommonData(*this, copy, xform)) {
    delete copy;
    return nullptr;
  }
  // The axes go through the transform as directions, so a move does not shift them, and are
  // normalised because a scaling would stretch them: doubling turns (1,0,0) into (2,0,0), which is
  // brought back to length 1. The origin is transformed as a point.
  Pt3D axes[3] = {data_.XAxis, data_.YAxis, data_.Normal};
  Xform3D::TransformDirections(3, axes, xform);
  copy->data_.XAxis = axes[0].Normalized();
  copy->data_.YAxis = axes[1].Normalized();
  copy->data_.Normal = axes[2].Normalized();
  Xform3D::TransformPoints(1, &copy->data_.Origin, xform);
  // The copy's display points become its defining points, so it can rebuild its lines without a
  // boundary. A hatch that already owns its lines needs no such step.
  if (Header.SubType != kSubtypeOwnLines) {
    std::vector<Pt3D> lines;
    for (int i = 0; copy->DispPts && i + 1 < copy->NumDispPts; i += 2) {
      lines.emplace_back(&copy->DispPts[i]);
      lines.emplace_back(&copy->DispPts[i + 1]);
    }
    copy->AssignPoints(lines.data(), static_cast<int>(lines.size()));
    copy->Header.SubType = kSubtypeOwnLines;
  }
  return copy;
}

void HatchClass::Relink(bool recordUndo, bool reduce) {
  // The lines must be saved before the base class drops the links, because afterwards there is no
  // boundary to compute them from.
  if (!DispPts || NumDispPts <= 0) BuildDisplayPoints(2, 0, 0);
  std::vector<Pt3D> lines;
  for (int i = 0; DispPts && i + 1 < NumDispPts; i += 2) {
    lines.emplace_back(&DispPts[i]);
    lines.emplace_back(&DispPts[i + 1]);
  }
  EntData::Relink(recordUndo, reduce);
  // Recorded before the points and the subtype change, so that undo has the earlier state.
  if (recordUndo) {
    UndoAction(1, 0);
    UndoAction(5, 10);
  }
  AssignPoints(lines.data(), static_cast<int>(lines.size()));
  MemFree(DispPts);
  DispPts = nullptr;
  NumDispPts = 0;
  // Set before Regenerate, which would otherwise look for boundaries instead of reading the
  // defining points.
  Header.SubType = kSubtypeOwnLines;
  Regenerate();
}

bool HatchClass::ScalePenWidth(double a, double b) {
  double ratio = 1.0;
  // A failed ScaleRatio also answers false; the pen itself is not changed in either case.
  return ScaleRatio(&ratio, a, b) && std::fabs(ratio - 1.0) > 1e-8;
}
