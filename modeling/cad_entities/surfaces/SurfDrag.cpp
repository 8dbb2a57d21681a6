// Moving planes and sketch planes: handle drags turn a plane about its
// centre lines or move it along its normal, in steps that grow with the
// cursor's speed; every other transform moves the plane as it is.
#include <cmath>
#include <cstdlib>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "display/view/View.h"
#include "math/XformBuilders.h"

namespace {

const Pt3D kNoDragYet{-100000, -100000, -100000};
constexpr double kFirstTurnStep = 1.5;
constexpr double kFastTurn = 28;
constexpr double kFastMove = 50;
constexpr double kFastStep = 2.0;
constexpr int kSnapEvery = 15;
constexpr double kSnapDegrees = 45;

Pt3D gPlaneDragLast = kNoDragYet;
SketchPlaneMovedHook gSketchPlaneMoved = nullptr;
int gPlaneSnapCounter = 0;

bool DragStarted() {
  return gPlaneDragLast.x != kNoDragYet.x || gPlaneDragLast.y != kNoDragYet.y || gPlaneDragLast.z != kNoDragYet.z;
}

// The cursor's screen motion since the last step: right and down count
// positive.
double ScreenMotion(const Pt3D& cursor) {
  if (!gCurView) return 0;
  double x = 0, y = 0, lx = 0, ly = 0;
  gCurView->ModelToScreenPtD(cursor.x, cursor.y, cursor.z, &x, &y);
  gCurView->ModelToScreenPtD(gPlaneDragLast.x, gPlaneDragLast.y, gPlaneDragLast.z, &lx, &ly);
  const double d = (x - lx) + (y - ly);
  return std::isfinite(d) ? d : 0;
}

bool ShiftDown() { return globals && globals->ShiftDownTime != 0; }

// The turn onto the nearest multiple of 45 degrees beyond the kept angle in
// the direction r (+1 or -1).
double SnapTurn(double kept, double r) {
  int best = -1;
  double smallest = 0;
  for (int k = 0; k <= 8; ++k) {
    const double ahead = (kSnapDegrees * k - kept) * r;
    if (ahead > 0 && (best < 0 || ahead < smallest)) {
      best = k;
      smallest = ahead;
    }
  }
  if (kept == 0 && r < 0) best = 7;
  if (best < 0) return 0;
  return kSnapDegrees * best - kept;
}

struct EdgeAxis {
  int from, to;
  bool keptInU;
  double sign;
};

// By edge handle 5 to 8: the turn axis runs from point `to` to point `from`
// through pivot `to`.
constexpr EdgeAxis kEdgeAxes[4] = {{5, 7, true, 1}, {8, 6, false, 1}, {7, 5, true, -1}, {6, 8, false, -1}};

}  // namespace

void SurfClass::BeginHandleDrag() {
  gPlaneDragLast = kNoDragYet;
  gPlaneSnapCounter = 0;
}

int SurfClass::DragHandle() const {
  if (PointRefs && NumPointRefs > 0) return PointRefs[0].index;
  return ActiveHandle >= 0 ? ActiveHandle : -1;
}

Xform3D SurfClass::EdgeTurn(int handle, const Pt3D& cursor) {
  const EdgeAxis& e = kEdgeAxes[handle - 5];
  double step = kFirstTurnStep;
  if (DragStarted()) {
    const double d = ScreenMotion(cursor);
    if (d < 0) step = -step;
    const double a = std::fabs(d);
    step *= a > kFastTurn ? kFastStep : a * a / 300 + a / 14 + 0.5;
  }
  if (ShiftDown()) {
    if (++gPlaneSnapCounter < kSnapEvery) {
      step = 0;
    } else {
      gPlaneSnapCounter = 0;
      const double r = e.sign * step / std::fabs(step);
      step = SnapTurn(e.keptInU ? AngleU : AngleV, r);
      if (handle >= 7) step = -step;
    }
  }
  gPlaneDragLast = cursor;
  Xform3D turn;
  Xform3DRotation(Pts[e.to], Pts[e.from] - Pts[e.to], step, &turn);
  return turn;
}

Xform3D SurfClass::CornerMove(int, const Pt3D& cursor) {
  Pt3D offset = Normal.Normalized();
  if (DragStarted()) {
    const double d = ScreenMotion(cursor);
    const double a = std::fabs(d);
    offset = (d < 0 ? -1.0 : 1.0) * (a > kFastMove ? kFastStep : a / 25 + 0.1) * offset;
  }
  gPlaneDragLast = cursor;
  Xform3D move;
  move.Translate(offset.x, offset.y, offset.z);
  return move;
}

void SurfClass::DragTransform(short mode, Xform3D xform, const Pt3D& cursor) {
  if (!IsClipPlane() && !IsSketchPlane()) return;
  const int handle = DragHandle();
  const bool handleDrag = IsClipPlane() && mode == kXformReferencedPoints && gSelect && gSelect->Count() == 1 &&
                          NumDefPts >= kPlanePoints && handle >= 1 && handle <= 8;
  if (handleDrag) xform = handle >= 5 ? EdgeTurn(handle, cursor) : CornerMove(handle, cursor);
  ApplyToFrame(xform);
  double a = 0, b = 0;
  AnglesFromNormal(Normal, &a, &b);
  AngleU = NormalizeAngle360(a);
  AngleV = NormalizeAngle360(b);
  Regenerate();
  if (mode != kXformQuiet) LINK_MarkOutOfDate(0, this);
}

void SurfClass::Transform(XformRequest request) {
  if (!HasPoints()) return;
  // The cursor stands where the dragged point would go: the step's shift
  // from the last place, or from the handle at a drag's first step.
  const int handle = DragHandle();
  Pt3D from = DragStarted() ? gPlaneDragLast : Pts[handle >= 0 && handle < NumDefPts ? handle : 0];
  const Pt3D cursor{from.x + request.xform.m[3][0], from.y + request.xform.m[3][1], from.z + request.xform.m[3][2]};
  DragTransform(request.mode, request.xform, cursor);
  if (IsSketchPlane() && request.mode != kXformQuiet && gSketchPlaneMoved) gSketchPlaneMoved(this, request.xform);
}

void SetSketchPlaneMovedHook(SketchPlaneMovedHook hook) { gSketchPlaneMoved = hook; }
