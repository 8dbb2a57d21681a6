/*
 * Works out the eye, reference point and near and far distances that enclose the model for a view.
 * The model box in globals is refreshed if invalid, widened by the grid and the shown axes,
 * projected into view space and padded. Its depth range is then turned into distances from the
 * eye, and the last steps force a finite, positive, ordered range. The widening changes the shared
 * box itself and can only enlarge it.
 */
#include "cad_entities/core/ViewClipRange.h"

#include <algorithm>
#include <cmath>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/ListExtents.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "preferences/DrawingPrefs.h"

namespace {

constexpr double kFirstNear = 0.001;
constexpr double kLeastDepth = 1.0;
constexpr double kFlatDepth = 10.0;

void ViewClipRangeWiden(const Pt3D& p) {
  const double c[3] = {p.x, p.y, p.z};
  for (int i = 0; i < 3; ++i) {
    // One infinite or NaN coordinate would spoil the shared box, so it is passed over while the
    // point's other coordinates still count.
    if (!std::isfinite(c[i])) continue;
    globals->ModelBoundsMin[i] = std::min(globals->ModelBoundsMin[i], c[i]);
    globals->ModelBoundsMax[i] = std::max(globals->ModelBoundsMax[i], c[i]);
  }
}

// The origin and the tips of three axes of length L from it, when the origin
// shows inside the view's screen rectangle.
void WidenByAxesAt(const Pt3D& origin) {
  const ViewClass* view = gCurView;
  if (!view || !globals) return;
  short sx = 0, sy = 0;
  ViewClass::ModelToScreen3D(view, origin, &sx, &sy);
  // Only the origin is tested: axes whose origin lies off screen add nothing, even if a tip would
  // show.
  if (sx < 0 || sy < 0 || sx > view->screenRight || sy > view->screenBottom) return;
  const double length = GetWorldAxisLength();
  ViewClipRangeWiden(origin);
  ViewClipRangeWiden(origin + Pt3D{0, 0, length});
  ViewClipRangeWiden(origin + Pt3D{0, length, 0});
  ViewClipRangeWiden(origin + Pt3D{length, 0, 0});
}

// These two are not opposites: without render options both are false, and neither special case
// below applies.
bool EyeClipOff() { return gRenderOptions && !gRenderOptions->EyeClip; }
bool EyeClipOn() { return gRenderOptions && gRenderOptions->EyeClip; }

}  // namespace

short RefreshModelBox() {
  double b[6];
  GetEntityListExtents(1, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], 0);
  if (globals) globals->ModelBoundsValid = 1;
  return 1;
}

void AddGridToModelBox() {
  if (!globals || !gGridPrefs || !gGridPrefs->IsGridOn()) return;
  ViewClipRangeWiden(gGridPrefs->GridExtents[0]);
  ViewClipRangeWiden(gGridPrefs->GridExtents[1]);
}

void AddOriginAxesToModelBox() {
  if (!gGeneralPrefs || !gGeneralPrefs->AxisShown) return;
  WidenByAxesAt(Pt3D{0, 0, 0});
}

void AddWorkPlaneTriadToModelBox() {
  if (!gWorkPlane || gWorkPlane->DisplayMode == 0) return;
  WidenByAxesAt(gWorkPlane->Origin);
}

void GetViewClipRange(const ViewClass* view, Pt3D* eye, Pt3D* reference, double* nearDistance,
                      double* farDistance, short perspective) {
  // A null view leaves the outputs untouched. Without globals they get the view's own eye and
  // target, the first near value and the eye-to-target distance as far.
  if (!view) return;
  const double d = Pt3DDistance(view->eye, view->target);
  Pt3D e = view->eye, r = view->target;
  double n = kFirstNear, f = d;
  auto give = [&] {
    if (eye) *eye = e;
    if (reference) *reference = r;
    if (nearDistance) *nearDistance = n;
    if (farDistance) *farDistance = f;
  };
  if (!globals) {
    give();
    return;
  }
  // The refresh comes before the additions, so that they widen a box already marked valid.
  if (!globals->ModelBoundsValid) RefreshModelBox();
  AddGridToModelBox();
  AddOriginAxesToModelBox();
  AddWorkPlaneTriadToModelBox();

  const Pt3D boxMin{globals->ModelBoundsMin[0], globals->ModelBoundsMin[1], globals->ModelBoundsMin[2]};
  const Pt3D boxMax{globals->ModelBoundsMax[0], globals->ModelBoundsMax[1], globals->ModelBoundsMax[2]};
  Pt3D viewMin, viewMax;
  ViewClass::ProjectBox(view, boxMin, boxMax, &viewMin, &viewMax);
  double zmin = viewMin.z, zmax = viewMax.z;
  double depth = std::fabs(zmax - zmin);
  // The negated test also catches NaN. A flat model gets depth 10, hence a margin of 2.5 behind it
  // instead of none.
  if (!(depth >= kLeastDepth)) depth = kFlatDepth;
  // For z from -20 to 20 the depth is 40: with eye clipping off the range becomes -30 to 30,
  // otherwise -30 to 24.
  if (EyeClipOff()) {
    zmax += 0.25 * depth;
    zmin -= 0.25 * depth;
  } else {
    zmax += 0.1 * depth;
    zmin -= 0.25 * depth;
  }
  Pt3D sight = view->target - view->eye;
  // Eye and target may coincide, which leaves no direction to normalize; the sight then falls back
  // to negative z.
  if (sight.Normalize() == 0) sight = {0, 0, -1};
  if (perspective) {
    // A view's eye distance is the distance from its eye to its target.
    const double eyeDistance = d;
    r = view->target;
    e = r - eyeDistance * sight;
    n = eyeDistance - zmax;
    f = eyeDistance - zmin;
    // Geometry reaching behind the eye would give a negative near distance. With d 100 and zmax
    // 130, near becomes 0 here and 0.01 in the fallback below.
    if (EyeClipOn()) {
      if (zmax > d) n = eyeDistance - d;
      if (zmin > d) f = n + 1.0;
    }
  } else {
    // View z grows from the target towards the eye, so d 100 with z from -30 to 24 gives near 76
    // and far 130.
    n = d - zmax;
    f = d - zmin;
  }
  if (!(n > 1e-7) || !(f > 0)) {
    // A parallel view looks the same from any point along its sight line, so the eye can back off
    // until the whole box lies in front. With zmax 150 and zmin -30, m is 157.5 and far 187.5. A
    // perspective eye must stay put, so there only the distances are adjusted.
    if (EyeClipOff() && !perspective) {
      const double m = std::fabs(zmax) * 1.05;
      e = r - m * sight;
      n = 0.01;
      f = m - zmin;
    } else {
      if (!(n > 0.001)) n = 0.01;
      if (!(f > 0.001)) f = n + 1.0;
    }
  }
  // A huge or broken box must not hand a renderer an empty or reversed range.
  if (!std::isfinite(n) || n <= 0) n = 0.01;
  if (!std::isfinite(f) || f <= n) f = n + 1.0;
  give();
}
