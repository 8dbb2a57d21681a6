// Picking the curves the radius, diameter, angular and length commands
// measure: one click on a curve, taken from the drafting assistant's snap or,
// when it snapped to nothing, from the nearest curve within the pick square.
#include <cmath>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "math/Pt3DGeometry.h"
#include "dimensions/DimenClass.h"
#include "dimensions/tools/DimensionTools.h"
#include "display/view/View.h"
#include "drafting/AuxViewSourceCurve.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Finds the curve a click refers to and measures how far a point lies from a curve.
// PickCircleForDim repeats single-point input until CurveUnderDimPick returns a circle or the
// input ends. Between points PickCircle_OnEvent lets the user drag the text of the last dimension
// made, if it is still selected. The drafting assistant is shared state: it is limited to one snap
// while picking and reset afterwards.
constexpr short kPickAperture = 8;  // pixels
constexpr short kOnCurveSnap = -SnapKind::kOnCurve;

bool DimCurvePicksInterrupted() { return ToolChanged != 0 || QuitRequested != 0; }

bool IsLiveCurve(EntData* entity) {
  return entity && !entity->Header.Deleted && dynamic_cast<CurveClass*>(entity) && entity->IsVisible();
}

// Converts the pick square from pixels to model units with the current view's scale. A window 100
// units wide over 800 pixels gives 0.125 units a pixel, so a reach of 1. Without a view, or with
// one of zero width, 0.1 is used, which avoids a division by zero.
double PickReach() {
  if (!gCurView || gCurView->screenRight == gCurView->screenLeft) return 0.1;
  return kPickAperture * std::fabs(gCurView->ModelWindowWidth() / (gCurView->screenRight - gCurView->screenLeft));
}

// One point through the point input, each event offered to the callback.
bool TakeOnePoint(InputEvent::Callback callback, Pt3D* out) {
  InputEvent event;
  event.Init(1, 1);
  event.callback = callback;
  event.GetPlanarInputEvent(kInputUntilMinimum);
  // An interruption voids the point even if one was entered, and out is then left unchanged.
  const bool got = !DimCurvePicksInterrupted() && event.count >= 1;
  if (got) *out = event.GetPt(0);
  event.Destroy();
  return got;
}

}  // namespace

double DistanceToCurve(EntData* curve, const Pt3D& point, double* param) {
  auto* c = dynamic_cast<CurveClass*>(curve);
  // An entity that is not a curve counts as infinitely far, so it loses a nearest-curve
  // comparison; param is not written in that case.
  if (!c) return HUGE_VAL;
  Pt3D foot;
  double t = 0;
  c->ClosestPoint(0, point, &foot, nullptr, &t);
  if (param) *param = t;
  return Pt3DDistance(foot, point);
}

EntData* CurveUnderDimPick(const Pt3D& point, bool (*accept)(EntData*)) {
  if (gSCData) {
    // The assistant's hits are taken without a distance test, the curve before the entity. Both
    // must still be live and pass the filter, or the search goes on through the list.
    for (EntData* hit : {gSCData->GetHitCurve(), gSCData->GetHitEntity()})
      if (IsLiveCurve(hit) && (!accept || accept(hit))) return hit;
  }
  if (!gEntList) return nullptr;
  const double reach = PickReach();
  EntData* best = nullptr;
  double bestDistance = reach;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (!IsLiveCurve(entity) || (accept && !accept(entity))) continue;
    const double d = DistanceToCurve(entity, point, nullptr);
    // Starting from the reach means a curve farther away is never chosen. At equal distances the
    // later one in the list wins.
    if (d <= bestDistance) {
      bestDistance = d;
      best = entity;
    }
  }
  return best;
}

bool IsDimensionableCircle(EntData* entity) {
  if (!entity || entity->Header.Deleted) return false;
  if (entity->Header.Kind == EntKind::kCircle) return true;
  // A line entity of subtype 2 also counts when its edge data says it is circular, so callers must
  // not assume that the result has the circle kind.
  return entity->Header.Kind == EntKind::kLine && entity->Header.SubType == 2 &&
         AuxViewSourceEdgeData(entity, nullptr, nullptr, nullptr, nullptr) == kAuxViewCircularEdge;
}

void PickCircle_OnEvent(InputEvent* event, Pt3D point, short reason) {
  (void)event;
  (void)reason;
  DimenClass* last = LastToolDim();
  if (!last || !last->Header.Selected) return;
  TryDragDimText(last, point, 0);
  if (gSCData) gSCData->SetOnlyFlag(kOnCurveSnap, 0);
}

// A click that hits no suitable circle asks again. Null means the input ended without one, and
// then neither point nor screen is written. With a circle found, screen is still left alone if
// there is no current view.
EntData* PickCircleForDim(Pt3D* point, short screen[2]) {
  if (gSCData) gSCData->SetOnlyFlag(kOnCurveSnap, 0);
  EntData* curve = nullptr;
  Pt3D picked;
  while (!curve && !DimCurvePicksInterrupted()) {
    if (!TakeOnePoint(PickCircle_OnEvent, &picked)) break;
    curve = CurveUnderDimPick(picked, IsDimensionableCircle);
  }
  if (gSCData) gSCData->Reset();
  if (!curve) return nullptr;
  if (point) *point = picked;
  if (screen && gCurView) gCurView->ModelToScreenPt(picked.x, picked.y, picked.z, &screen[0], &screen[1]);
  return curve;
}

