// The bridge curve tool: two curves picked near their ends are joined by a
// cubic bridge that follows their end tangents, and by its reshaped form
// that also follows their curvature.
#include <string>

#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/BridgeCurves.h"
#include "cad_entities/curves/tools/CurveUtilShared.h"
#include "cad_entities/curves/tools/SplineEditTools.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Joins two picked curves with a bridge curve and, where it can be made, a second, reshaped one.
// The loop gathers two curves with their hit points, and BridgeCurves turns each hit into a curve
// end, builds the curves and adds them between the start and end of one step. A new curve belongs
// to this code until the entity list takes it.
constexpr int kFirstPrompt = 4957;
constexpr int kSecondPrompt = 4958;
constexpr std::uint32_t kBridgeTitle = 370;

// On false the list has not taken the entity, and the caller must delete it.
bool Append(EntData* entity) {
  if (!gEntList || !gEntList->Append(entity)) return false;
  entity->UndoAction(3, 0);
  entity->Draw(1);
  return true;
}

// One picked curve and where it was hit; false when nothing was picked.
bool PickCurve(const SelectRequest& request, int prompt, EntData** curve, Pt3D* hit) {
  ShowStatusText(1, prompt);
  if (!gSelect->SelectEntities(request, 0, 0) || ToolChanged || gSelect->SelList().empty()) return false;
  const PickRecord& record = gSelect->SelList().front();
  *curve = record.Entity;
  *hit = record.HitPoints[0];
  return *curve != nullptr;
}

}  // namespace

// Returns how many curves were added: 0, 1 for the bridge alone, or 2 with the reshaped one.
short BridgeCurves(EntData* a, const Pt3D& hitA, EntData* b, const Pt3D& hitB) {
  const short endA = BridgeEndNear(a, hitA), endB = BridgeEndNear(b, hitB);
  // A curve may be bridged to itself, but only between its two different ends.
  if (endA < 0 || endB < 0 || (a == b && endA == endB)) return 0;
  BSplClass* bridge = MakeBridgeCurve(a, endA, b, endB);
  if (!bridge) return 0;
  const std::int32_t step = curveutils::BeginStep(kBridgeTitle);
  short made = 0;
  if (Append(bridge)) {
    made = 1;
    EntData* reshaped = nullptr;
    if (DeformBridgeCurve(a, endA, b, endB, bridge, &reshaped) == 1) {
      if (Append(reshaped))
        made = 2;
      else
        delete reshaped;
    }
  } else {
    delete bridge;
  }
  curveutils::EndStep(step);
  return made;
}

void BridgeCurveTool() {
  if (!gSelect) return;
  // The request is a copy, so the curves-only filter set below does not stay in the shared mask.
  SelectRequest request = gSelect->Mask;
  request.PickGeometry = 1;
  SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
  gSelect->DeselectAll(1);
  while (ToolChanged == 0) {
    EntData *a = nullptr, *b = nullptr;
    Pt3D hitA, hitB;
    if (!PickCurve(request, kFirstPrompt, &a, &hitA)) {
      gSelect->DeselectAll(1);
      continue;
    }
    if (!PickCurve(request, kSecondPrompt, &b, &hitB)) {
      gSelect->DeselectAll(1);
      continue;
    }
    gSelect->DeselectAll(1);
    BridgeCurves(a, hitA, b, hitB);
  }
}
