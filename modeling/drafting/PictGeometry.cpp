// Where a picture is for extents and picks, and what undo keeps of it
// beside its corners.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "base/Memory.h"
#include "base/msglog.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/UndoRecorder.h"
#include "display/view/View.h"
#include "drafting/PictClass.h"

namespace {

// Pixel sizes of the box an icon stands in: picked over 20 by 20, its
// extents 200 by 20 (room for its label).
constexpr int kPickBox = 20, kExtentsBoxWidth = 200, kExtentsBoxHeight = 20;
// The one command UndoAction handles itself once RecordCommonUndo has declined it.
constexpr int kUndoSnapshot = 6;

// What undo keeps beside the corners: size and display state, not the pixels. The block is copied
// as raw bytes, so members must stay plain values.
struct Snapshot {
  std::int16_t width, height;
  std::uint8_t scaled, displayStyle;
};

bool HasCorners(const PictClass& p) { return p.Pts && p.NumDefPts >= 4; }

// The model point under the screen point (x0 + dx, y0 + dy).
Pt3D Offset(short x0, short y0, int dx, int dy) {
  Pt3D p;
  ViewClass::ScreenToModel(gCurView, x0 + dx, y0 + dy, &p.x, &p.y, &p.z);
  return p;
}

// The four corners at pixel offsets from corner 0: (w, h), (0, h), (w, 0).
bool OffsetCorners(const PictClass& p, int w, int h, Pt3D out[4]) {
  if (!gCurView || !p.Pts || p.NumDefPts < 1) return false;
  short x0 = 0, y0 = 0;
  ViewClass::ModelToScreen(gCurView, p.Pts[0], &x0, &y0);
  out[0] = p.Pts[0];
  out[1] = Offset(x0, y0, w, h);
  out[2] = Offset(x0, y0, 0, h);
  out[3] = Offset(x0, y0, w, 0);
  return true;
}

// A scaled picture fills its stored corners. Otherwise it covers Width by Height pixels from
// corner 0, so its model size changes with the view.
bool ImageCorners(const PictClass& p, Pt3D out[4]) {
  if (p.Scaled && HasCorners(p)) {
    std::copy(p.Pts, p.Pts + 4, out);
    return true;
  }
  return OffsetCorners(p, p.Width, p.Height, out);
}

// Whether (x, y) lies in the triangle a, b, c, edges included.
bool InTriangle(double x, double y, const Pt3D& a, const Pt3D& b, const Pt3D& c) {
  // The sign tells on which side of the edge p to q the point lies. For the triangle (0,0), (4,0),
  // (0,4), the point (1,1) gives 4, 8, 4 and is inside; (5,5) gives 20 and -24, mixed signs, and
  // is outside. Either winding works, and a zero means on the edge's line.
  auto side = [&](const Pt3D& p, const Pt3D& q) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
  const double d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
  const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

// On success the block belongs to the caller, who releases it with MemFree; on failure the outputs
// are not touched.
bool PictGeometryCaptureSnapshot(EntData* entity, void** data, int* length) {
  auto* picture = dynamic_cast<PictClass*>(entity);
  if (!picture || !data || !length) return false;
  auto* block = static_cast<Snapshot*>(MemAlloc(static_cast<int>(sizeof(Snapshot)), kMemTagGeneral));
  if (!block) return false;
  *block = Snapshot{picture->Width, picture->Height, picture->Scaled, picture->DisplayStyle};
  *data = block;
  *length = static_cast<int>(sizeof(Snapshot));
  return true;
}

void PictGeometryReplaySnapshot(EntData* entity, void* data, int length) { PictClass::RestoreSnapshot(entity, data, length); }

}  // namespace

bool PictClass::Corners(bool forPick, Pt3D out[4]) const {
  // A pick needs only corner 0 for an unscaled image, while extents ask for all four corners.
  // Whatever does not qualify gets the fixed icon box.
  const bool image = forPick ? DisplayStyle == kStyleImage && (!Scaled || HasCorners(*this))
                             : DisplayStyle == kStyleImage && HasCorners(*this);
  if (image) return ImageCorners(*this, out);
  return forPick ? OffsetCorners(*this, kPickBox, kPickBox, out)
                 : OffsetCorners(*this, kExtentsBoxWidth, kExtentsBoxHeight, out);
}

void PictClass::GetExtents(short flags, Pt3D* min, Pt3D* max) {
  Pt3D corners[4];
  // Without corners, for instance when an icon has no current view, the base class supplies the
  // extents.
  if (!min || !max || !Corners(false, corners)) {
    EntData::GetExtents(flags, min, max);
    return;
  }
  *min = *max = corners[0];
  for (const Pt3D& c : corners) {
    min->x = std::min(min->x, c.x), min->y = std::min(min->y, c.y), min->z = std::min(min->z, c.z);
    max->x = std::max(max->x, c.x), max->y = std::max(max->y, c.y), max->z = std::max(max->z, c.z);
  }
}

short PictClass::Pick(const SelectRequest* request, const double rect[4], PickRecord* record) {
  if (!rect || !record || !Pts || NumDefPts <= 0) return 0;
  if (request && request->PickPoints) {
    // A picture at its own pixel size is placed by corner 0 alone.
    const std::int32_t count = NumDefPts;
    // PickEntPoints reads the count from the entity, so it is lowered for the call and put back
    // before any return; otherwise the picture would lose its other corners.
    if (!Scaled) NumDefPts = 1;
    const std::int16_t hit = PickEntPoints(this, request, rect, record);
    NumDefPts = count;
    if (hit) return 1;
  }
  Pt3D corners[4];
  if (!gCurView || !Corners(true, corners)) return 0;
  ViewClass::Project(gCurView, 4, corners, 0);
  // Only the centre of the pick rectangle is tested, not its overlap with the picture.
  const double x = (rect[kPickLeft] + rect[kPickRight]) / 2, y = (rect[kPickBottom] + rect[kPickTop]) / 2;
  // The two triangles share the diagonal from corner 2 to corner 3 and together cover the picture.
  if (!InTriangle(x, y, corners[0], corners[2], corners[3]) && !InTriangle(x, y, corners[1], corners[3], corners[2]))
    return 0;
  Pt3D at;
  // The hit is recorded in model coordinates, so the tested point is transformed back.
  ViewClass::TransformPoint(gCurView, x, y, 0, &at.x, &at.y, &at.z);
  return PickAddHit(record, this, 0, at, nullptr, 3) ? 1 : 0;
}

bool PictClass::ContainsScreenPoint(int x, int y) const {
  // Works from the four stored corners even when the picture is not scaled, unlike Pick.
  if (!gCurView || !HasCorners(*this)) return false;
  std::array<Pt3D, 4> s;
  for (int i = 0; i < 4; ++i) {
    short sx = 0, sy = 0;
    ViewClass::ModelToScreen(gCurView, Pts[i], &sx, &sy);
    s[static_cast<std::size_t>(i)] = Pt3D{static_cast<double>(sx), static_cast<double>(sy), 0};
  }
  return InTriangle(x, y, s[0], s[3], s[2]) || InTriangle(x, y, s[1], s[2], s[3]);
}

int PictClass::RestoreSnapshot(EntData* entity, const void* block, int length) {
  auto* picture = dynamic_cast<PictClass*>(entity);
  // The length must match exactly, since a shorter block would be read past its end.
  if (!picture || entity->Header.Kind != EntKind::kPicture || !block || length != static_cast<int>(sizeof(Snapshot)))
    return 0;
  Snapshot s;
  // Copied out rather than cast, so the block needs no particular alignment.
  std::memcpy(&s, block, sizeof s);
  picture->Width = s.width, picture->Height = s.height;
  picture->Scaled = s.scaled, picture->DisplayStyle = s.displayStyle;
  return 1;
}

void PictClass::UndoAction(int command, long data) {
  // Commands 1 to 15 are accepted.
  if (command <= 0 || command >= 16) {
    AssertFailed("UNDO_MIN_ACTION_TYPE < cmd && cmd < UNDO_MAX_ACTION_TYPE", __FILE__, __LINE__);
    return;
  }
  if (RecordCommonUndo(this, command, data)) return;
  UndoRecorder* undo = gUndoRecorder;
  if (!undo || command != kUndoSnapshot) return;
  void* block = nullptr;
  int length = 0;
  if (PictGeometryCaptureSnapshot(this, &block, &length)) {
    undo->RecordCustom(this, block, length, PictGeometryReplaySnapshot, nullptr, PictGeometryCaptureSnapshot);
    // The capture allocated this block for its caller, so it is released here once recorded.
    MemFree(block);
  }
  // The corners are recorded separately because Snapshot does not hold them, and even if the
  // capture failed.
  undo->RecordPoints(this);
}
