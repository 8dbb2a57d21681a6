// The from-curves tool: picked curves become one polygon that follows them.
#include <new>

#include "acis/ProfileBodies.h"
#include "cad_entities/core/ActiveContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "drafting/PolyClass.h"
#include "drafting/tools/PolygonToolShared.h"
#include "drafting/tools/PolygonTools.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kPolygonFromCurvesToolPickPrompt = 656;
constexpr std::uint32_t kUndoGroup = 657;

}  // namespace

// The polygon belongs to this function until Append succeeds. Both failure paths below therefore
// take the links off and delete it before returning null.
PolyClass* MakePolygonFromCurves(const std::vector<EntData*>& curves) {
  if (curves.empty() || !gEntList) return nullptr;
  auto* polygon = new (std::nothrow) PolyClass;
  if (!polygon) return nullptr;
  // No points are assigned here. The links made now and the subtype set next are what Regenerate
  // has to build the outline from, so both must come before it.
  for (EntData* curve : curves)
    if (curve && curve != polygon) LINK_AddLink(curve, polygon, LINK_POLYGON, 0, LinkFlag::kDependency);
  polygon->Header.SubType = PolyClass::kSubtypeAlongCurves;
  polygon->Regenerate();
  // Curves that give no outline of three corners at least make no polygon.
  if (polygon->NumDefPts < 4) {
    // The picked curves were linked before the outline was known, so the links must go before the
    // delete. Otherwise they would refer to a polygon that no longer exists.
    LINK_RemoveLinks(polygon, false, false);
    delete polygon;
    return nullptr;
  }
  polygon->Draw(1);
  const bool grouped = gUndo && gUndo->BeginGroup(polytools::Text(kUndoGroup).c_str(), 1);
  if (!gEntList->Append(polygon)) {
    if (grouped) gUndo->CloseGroup();
    LINK_RemoveLinks(polygon, false, false);
    delete polygon;
    return nullptr;
  }
  AttachToActiveView(polygon);
  polygon->UndoAction(3, 0);
  if (gSelect) {
    // Drops the picked curves first, so that the new polygon alone is left selected.
    gSelect->DeselectAll(1);
    gSelect->Select(polygon, 0, 1, 1);
  }
  if (grouped) gUndo->CloseGroup();
  return polygon;
}

void PolygonFromCurvesTool() {
  if (!gSelect) {
    WaitForToolChange();
    return;
  }
  SelectRequest request = gSelect->Mask;
  // The filter is set on a local copy of the selection's mask, so limiting the pick to curves does
  // not change the mask itself.
  SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
  while (ToolChanged == 0) {
    ShowStatusText(1, kPolygonFromCurvesToolPickPrompt);
    // A pick that yields nothing goes back to the loop condition, which ends the tool if
    // ToolChanged was set meanwhile.
    if (!gSelect->SelectEntities(request, 0, 0)) continue;
    if (ToolChanged) {
      gSelect->DeselectAll(1);
      break;
    }
    std::vector<EntData*> curves;
    for (const PickRecord& record : gSelect->SelList())
      if (record.Entity) curves.push_back(record.Entity);
    // On success the selection already holds the new polygon instead of the curves. On failure the
    // curves are still selected and are dropped here, so the next pick does not start with them.
    if (!MakePolygonFromCurves(curves)) gSelect->DeselectAll(1);
  }
}
