#include "cad_entities/surfaces/SurfClass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "base/LengthUnits.h"
#include "base/Memory.h"
#include "base/msglog.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SnapCache.h"
#include "cad_entities/core/UndoRecorder.h"
#include "display/view/View.h"
#include "math/PlaneQueries.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"

namespace {

constexpr int kUndoPoints = 1;
constexpr int kUndoClassData = 6;
constexpr int kSurfClassUndoFirstOutside = 16;
constexpr double kFitFactor = -1.0;
constexpr double kEmptyModelFactor = 30.0;
constexpr double kNoModel = 1e9;
constexpr double kShortest = 1e-14;
constexpr int kSketchArrowSpans = 6;
constexpr std::uint8_t kMoveCursor = 125;
constexpr std::uint8_t kHandleCursor = 20;

// The size factor of each size mode.
constexpr double kSizeFactors[SurfClass::kMaxSizeMode + 1] = {1.0, kFitFactor, 1.0, 15.0, 30.0, 50.0};

bool HasLength(const Pt3D& v) { return v.Length() > 0; }

void SurfClassReplay(EntData* entity, void* data, int length) {
  if (length != static_cast<int>(sizeof(SurfClassSnapshot))) return;
  SurfClassSnapshot snapshot;
  std::memcpy(&snapshot, data, sizeof snapshot);
  SurfClass::RestoreSnapshot(entity, &snapshot);
}

bool SurfClassCapture(EntData* entity, void** data, int* length) {
  const auto* surface = dynamic_cast<SurfClass*>(entity);
  if (!surface || !data || !length) return false;
  void* block = MemAlloc(static_cast<int>(sizeof(SurfClassSnapshot)), kMemTagGeneral);
  if (!block) return false;
  const SurfClassSnapshot snapshot = surface->TakeSnapshot();
  std::memcpy(block, &snapshot, sizeof snapshot);
  *data = block;
  *length = static_cast<int>(sizeof snapshot);
  return true;
}

int SelectedCount() { return gSelect ? gSelect->Count() : 0; }

}  // namespace

double NormalizeAngle360(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  if (degrees >= 360) {
    const double whole = std::trunc(degrees);
    return std::fmod(whole, 360.0) + (degrees - whole);
  }
  if (degrees < 0) {
    const double magnitude = -degrees;
    const double whole = std::trunc(magnitude);
    return 360.0 - (std::fmod(whole, 360.0) + (magnitude - whole));
  }
  return degrees;
}

double gSurfDefaultSize = 0.001;

SurfClass::SurfClass() {
  Header.SetKind(EntKind::kSurface);
  SurfaceSize = UnitToInches(gSurfDefaultSize, GetDocumentUnit());
  Header.Pen.SetValue2(0);
  Header.Pen.SetValue3(0);
  Transparent = 1;
}

bool SurfClass::IsKernelSubtype() const {
  switch (Header.SubType) {
    case 11: case 13: case 14: case 15: case 16: case 17: case 20: case 21: case 24: return true;
    default: return false;
  }
}

double SurfClass::PixelSpan() {
  if (!gCurView) return 1.0;
  Pt3D a, b;
  ViewClass::ScreenToPlane(gCurView, 0, 0, &a.x, &a.y, &a.z);
  ViewClass::ScreenToPlane(gCurView, 0, kPlaneSymbolPixels, &b.x, &b.y, &b.z);
  const double span = Pt3DDistance(a, b);
  return std::isfinite(span) && span > 0 ? span : 1.0;
}

void SurfClass::ComputePlaneCorners(Pt3D out[5], double factor) {
  Pt3D u, v;
  Pt3DAxesFromDirection(Normal, &u, &v);
  const double span = PixelSpan();
  if (HasLength(AxisU) && HasLength(AxisV)) {
    u = AxisU;
    v = AxisV;
  } else {
    AxisU = u;
    AxisV = v;
  }
  Pt3D origin;
  if (HasPoints()) GetPts(&origin, 0);
  Pt3D su = u, sv = v;
  Pt3DScaleTo(&su, u, span);
  Pt3DScaleTo(&sv, v, span);
  out[0] = origin - su + sv;
  out[1] = origin + su + sv;
  out[2] = origin + su - sv;
  out[3] = origin - su - sv;
  out[4] = out[0];
  if (!IsClipPlane()) return;
  if (factor < 0) {
    double b[6];
    GetEntityListExtents(6, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], 0);
    bool empty = false;
    for (const double value : b) empty = empty || !(std::fabs(value) < kNoModel);
    factor = empty ? kEmptyModelFactor : Pt3DDistance({b[0], b[1], b[2]}, {b[3], b[4], b[5]}) / span / 2;
  }
  for (int i = 0; i < 4; ++i) {
    const Pt3D offset = out[i] - origin;
    if (offset.Length() >= kShortest) out[i] = origin + factor * offset;
  }
  out[4] = out[0];
}

void SurfClass::BuildPlanePoints(double factor) {
  if (!IsClipPlane()) return;
  Pt3D origin;
  if (HasPoints()) GetPts(&origin, 0);
  if (SizeMode == 0) {
    AssignPoints(&origin, 1);
    return;
  }
  Pt3D p[kPlanePoints];
  ComputePlaneCorners(p, factor);
  p[0] = origin;
  for (int i = 1; i <= 4; ++i) Pt3DLerp(0.5, p[i], p[i % 4 + 1], &p[i + 4]);
  AssignPoints(p, kPlanePoints);
}

bool SurfClass::SetSizeMode(std::int32_t mode) {
  if (mode < 0 || mode > kMaxSizeMode) return false;
  SizeMode = mode;
  BuildPlanePoints(kSizeFactors[mode]);
  DropSnapCache(this);
  ComputeExtents(17);
  return true;
}

void SurfClass::SetCapColorMode(std::int32_t mode, RGBColor color) {
  CapColorMode = mode;
  if (mode == 2) CapColor = Header.Pen.GetColor();
  if (mode >= 3) CapColor = color;
}

void SurfClass::ApplyToFrame(const Xform3D& xform) {
  if (Pts && NumDefPts > 0) Xform3D::TransformPoints(NumDefPts, Pts, xform);
  Xform3D::TransformDirections(1, &Normal, xform);
  Xform3D::TransformDirections(1, &AxisU, xform);
  Xform3D::TransformDirections(1, &AxisV, xform);
}

void SurfClass::SetOrientation(double a, double b) {
  // A plane made before it had a base frame turns from where it is.
  if (!HasLength(BaseZ)) {
    BaseZ = Normal;
    BaseX = AxisU;
    BaseY = AxisV;
  }
  Normal = BaseZ;
  AxisU = BaseX;
  AxisV = BaseY;
  SetSizeMode(SizeMode);
  AngleU = NormalizeAngle360(a);
  AngleV = NormalizeAngle360(b);
  Pt3D origin;
  if (HasPoints()) GetPts(&origin, 0);
  Xform3D turn;
  Xform3DRotation(origin, AxisU, AngleU, &turn);
  ApplyToFrame(turn);
  Xform3DRotation(origin, AxisV, AngleV, &turn);
  ApplyToFrame(turn);
  DropSnapCache(this);
  ComputeExtents(17);
}

void SurfClass::AnglesFromNormal(const Pt3D& normal, double* a, double* b) const {
  const Pt3D n{Pt3DDot(normal, BaseX), Pt3DDot(normal, BaseY), Pt3DDot(normal, BaseZ)};
  Pt3D w{0, n.y, n.z};
  if (w.Normalize() == 0) w = {0, 0, 1};
  const double c = std::clamp(w.z, -1.0, 1.0);
  const double first = w.y > 0 ? -std::acos(c) : std::acos(c);
  const double d = std::clamp(Pt3DDot(w, n), -1.0, 1.0);
  const double second = n.x >= 0 ? std::acos(d) : -std::acos(d);
  constexpr double kDegrees = 180 / 3.141592653589793;
  if (a) *a = first * kDegrees;
  if (b) *b = second * kDegrees;
}

void SurfClass::SetNormal(const Pt3D& normal) {
  double a = 0, b = 0;
  AnglesFromNormal(normal, &a, &b);
  SetOrientation(a, b);
}

void SurfClass::ReverseDirection() { SetOrientation(AngleU, AngleV + 180); }

std::uint8_t SurfClass::GetHoverCursor() const {
  const bool moves = ActiveHandle > 4 && SelectedCount() == 1;
  if (PointRefs && NumPointRefs > 0) {
    if (PointRefs[0].index != ActiveHandle) return 0;
    return moves ? kMoveCursor : kHandleCursor;
  }
  if (moves) return kMoveCursor;
  return ActiveHandle >= 0 ? kHandleCursor : 0;
}

SurfClassSnapshot SurfClass::TakeSnapshot() const {
  SurfClassSnapshot s;
  s.Normal = Normal;
  s.AxisU = AxisU;
  s.AxisV = AxisV;
  s.BaseZ = BaseZ;
  s.BaseX = BaseX;
  s.BaseY = BaseY;
  s.AngleU = AngleU;
  s.AngleV = AngleV;
  s.Param1 = Param1;
  s.Param2 = Param2;
  s.SurfaceSize = SurfaceSize;
  s.ClipPlaneIndex = ClipPlaneIndex;
  s.SizeMode = SizeMode;
  s.ActiveHandle = ActiveHandle;
  s.CapColorMode = CapColorMode;
  s.CapColor = CapColor;
  s.ClipOn = ClipOn;
  s.SelectedOnly = SelectedOnly;
  return s;
}

short SurfClass::RestoreSnapshot(EntData* entity, const SurfClassSnapshot* s) {
  auto* surface = dynamic_cast<SurfClass*>(entity);
  if (!surface || !s) return 0;
  surface->Normal = s->Normal;
  surface->AxisU = s->AxisU;
  surface->AxisV = s->AxisV;
  surface->BaseZ = s->BaseZ;
  surface->BaseX = s->BaseX;
  surface->BaseY = s->BaseY;
  surface->AngleU = s->AngleU;
  surface->AngleV = s->AngleV;
  surface->Param1 = s->Param1;
  surface->Param2 = s->Param2;
  surface->SurfaceSize = s->SurfaceSize;
  surface->ClipPlaneIndex = s->ClipPlaneIndex;
  surface->SizeMode = s->SizeMode;
  surface->ActiveHandle = s->ActiveHandle;
  surface->CapColorMode = s->CapColorMode;
  surface->CapColor = s->CapColor;
  surface->ClipOn = s->ClipOn;
  surface->SelectedOnly = s->SelectedOnly;
  LINK_MarkOutOfDate(1, surface);
  return 1;
}

void SurfClass::UndoAction(int command, long data) {
  if (command <= 0 || command >= kSurfClassUndoFirstOutside) {
    AssertFailed("UNDO_MIN_ACTION_TYPE < cmd && cmd < UNDO_MAX_ACTION_TYPE", "surf", __LINE__);
    return;
  }
  if (command != kUndoClassData) {
    RecordCommonUndo(this, command, data);
    return;
  }
  if (UndoRecorder* undo = gUndoRecorder) {
    const SurfClassSnapshot snapshot = TakeSnapshot();
    undo->RecordCustom(this, &snapshot, static_cast<int>(sizeof snapshot), SurfClassReplay, nullptr, SurfClassCapture);
  }
  RecordCommonUndo(this, kUndoPoints, data);
}

EntData* SurfClass::Copy(const Xform3D& xform) const {
  if (!IsClipPlane() && !IsSketchPlane()) return nullptr;
  auto* copy = new (std::nothrow) SurfClass;
  if (!copy) return nullptr;
  if (!CopyCommonData(*this, copy, xform)) {
    delete copy;
    return nullptr;
  }
  const SurfClassSnapshot fields = TakeSnapshot();
  RestoreSnapshot(copy, &fields);
  copy->ClipPlaneIndex = -1;
  Pt3D* directions[] = {&copy->BaseX, &copy->BaseY, &copy->BaseZ, &copy->AxisU, &copy->AxisV, &copy->Normal};
  for (Pt3D* d : directions) Xform3D::TransformDirections(1, d, xform);
  copy->Regenerate();
  copy->Transparent = Transparent;
  return copy;
}

void SurfClass::GetExtents(short flags, Pt3D* min, Pt3D* max) {
  if (IsClipPlane()) {
    EntData::GetExtents(flags, min, max);
    return;
  }
  if (!IsSketchPlane() || !min || !max || !HasPoints()) return;
  Pt3D origin;
  GetPts(&origin, 0);
  const double length = kSketchArrowSpans * PixelSpan();
  Pt3D tips[3];
  const Pt3D axes[3] = {NumDefPts > 1 ? Pts[1] - origin : Pt3D{}, NumDefPts > 2 ? Pts[2] - origin : Pt3D{}, Normal};
  for (int i = 0; i < 3; ++i) {
    Pt3D along = axes[i];
    Pt3DScaleTo(&along, axes[i], length);
    tips[i] = origin + along;
  }
  Pt3DListBounds(tips, 3, 0, flags, min, max);
  EntData::GetExtents(flags, min, max);
}

short SurfClass::Pick(const SelectRequest* request, const double rect[4], PickRecord* record) {
  if (!request || !rect || !record) return 0;
  if (IsSketchPlane()) return PickEntPoints(this, request, rect, record);
  if (!IsClipPlane()) return EntData::Pick(request, rect, record);
  if (request->PickPoints && PickEntPoints(this, request, rect, record)) {
    if (record->FirstHit() == NumDefPts) record->Kind = 2;
    return 1;
  }
  if (!gCurView || !HasPoints()) return 0;
  bool hit = false;
  if (SizeMode != 0 && NumDefPts >= kPlanePoints) {
    Pt3D corners[4] = {Pts[1], Pts[2], Pts[3], Pts[4]};
    ViewClass::Project(gCurView, 4, corners, 0);
    const Pt3D at{(rect[kPickLeft] + rect[kPickRight]) / 2, (rect[kPickBottom] + rect[kPickTop]) / 2, 0};
    for (Pt3D& c : corners) c.z = 0;
    hit = PointInTriangleXY(at, corners[0], corners[1], corners[2]) ||
          PointInTriangleXY(at, corners[0], corners[2], corners[3]);
  } else {
    Pt3D square[5];
    ComputePlaneCorners(square, 1.0);
    const double w = Pt3DDistance(square[1], square[0]);
    Pt3D c;
    Pt3DLerp(0.5, square[0], square[2], &c);
    ViewClass::Project(gCurView, 1, &c, 0);
    hit = !(c.x - w > rect[kPickRight] || c.x + w < rect[kPickLeft] || c.y - w > rect[kPickTop] ||
            c.y + w < rect[kPickBottom]);
  }
  if (!hit) return 0;
  Pt3D origin;
  GetPts(&origin, 0);
  return PickAddHit(record, this, 1, origin, nullptr, 2) ? 1 : 0;
}

SurfClass* AsClipPlaneSurface(EntData* entity) {
  if (!entity || entity->Header.Kind != EntKind::kSurface) return nullptr;
  auto* surface = dynamic_cast<SurfClass*>(entity);
  return surface && surface->IsClipPlane() ? surface : nullptr;
}

const SurfClass* AsClipPlaneSurface(const EntData* entity) {
  return AsClipPlaneSurface(const_cast<EntData*>(entity));
}
