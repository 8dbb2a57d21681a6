// Where a point or spot light clicked onto a face goes: a light on the face
// itself lights only what lies in front of it at grazing angles, so it is
// lifted along the face's normal by a distance the user sees.
#include <cmath>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/light_tools/LightTools.h"
#include "display/view/View.h"
#include "math/Pt3DGeometry.h"
#include "ui/commands/DraftingAssistant.h"

namespace {

constexpr double kLiftOfBody = 0.25;
constexpr double kLiftOfView = 0.25;
// Without a body or a view to measure: one model unit.
constexpr double kLiftFallback = 1.0;

}  // namespace

double FaceLiftDistance(EntData* body) {
  double lift = 0;
  Pt3D low, high;
  if (body && body->GetOwnExtents(0, &low, &high)) lift = kLiftOfBody * Pt3DDistance(low, high);
  if (gCurView) {
    const double view = kLiftOfView * std::fabs(gCurView->ModelWindowWidth());
    if (std::isfinite(view) && view > 0 && !(lift > 0 && lift < view)) lift = view;
  }
  return std::isfinite(lift) && lift > 0 ? lift : kLiftFallback;
}

LightFaceSnap LightFaceSnapOf(const Pt3D& point) {
  LightFaceSnap out;
  Pt3D frame[3];
  if (!gSCData || !gSCData->GetSnapFrame(frame) || !Pt3DAlmostEqual(gSCData->GetPoint(), point)) return out;
  Pt3D normal = frame[2];
  if (normal.Normalize() == 0) return out;
  // The side of the face the user clicked from.
  if (gCurView && Pt3DDot(normal, gCurView->ViewDirection()) < 0) normal = -1.0 * normal;
  out.onFace = true;
  out.normal = normal;
  out.lift = FaceLiftDistance(gSCData->GetHitEntity());
  return out;
}
