// "Explode curve": picked edges, isolines and silhouettes of solids become
// independent curves with the current pen and layer, selected afterwards.
#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/IString.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/tools/CurveProjectTools.h"
#include "cad_entities/solids/SolidClass.h"
#include "math/Xform3D.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Copies display curves out of picked solids and adds them to the entity list as curves of their
// own. ExplodeCurveTool repeats a pick until the tool changes and passes the pick records to
// ExplodePickedRecords, which chooses the silhouette, isoline or edge copier by record kind. The
// silhouette and isoline copiers return a copy that the caller must still append, while the edge
// copier appends its curves itself. Pen, layer and the undo record of each returned curve are then
// set in one place, inside one undo group.
constexpr int kCurveExplodeToolPickPrompt = 3244;
constexpr std::uint32_t kCurveExplodeToolUndoTitle = 3245;

const SolidData* DataOf(EntData* entity) {
  auto* solid = dynamic_cast<SolidClass*>(entity);
  return solid ? &solid->data : nullptr;
}

EntData* CopyInPlace(const EntData* curve) {
  if (!curve) return nullptr;
  Xform3D identity;
  identity.SetIdentity();
  return curve->Copy(identity);
}

// The last stored hit identifies the picked curve. The count is clamped to the capacity of Hits,
// so a count of 12 with room for 10 reads Hits[9]. Without hits the result is -1, which the
// silhouette copier rejects as an index.
std::int32_t LastHit(const PickRecord& record) {
  const std::int32_t n = std::min(record.HitCount, record.HitCapacity());
  return n > 0 ? record.Hits[static_cast<std::size_t>(n - 1)] : -1;
}

}  // namespace

void SketchExplodeHook() {}

EntData* CopySilhouetteCurve(EntData* entity, int index) {
  const SolidData* data = DataOf(entity);
  if (!data || index < 0 || index >= static_cast<int>(data->silhouetteCurves.size())) return nullptr;
  return CopyInPlace(data->silhouetteCurves[static_cast<std::size_t>(index)].get());
}

EntData* CopyIsolineCurve(EntData* entity, int id) {
  const SolidData* data = DataOf(entity);
  if (!data) return nullptr;
  // Here the hit value is compared with entity ids, not used as an index as for silhouettes, so
  // the order of isoCurves does not matter.
  for (const auto& curve : data->isoCurves)
    if (curve && curve->Header.EntityId == id) return CopyInPlace(curve.get());
  return nullptr;
}

EntData* MakeLinkedSolidEdgeCurve(EntData* solid, std::int32_t edgeId, EntData** outLinked) {
  if (outLinked) *outLinked = nullptr;
  const SolidData* data = DataOf(solid);
  if (!data || !gEntList) return nullptr;
  const EntData* edgeCurve = nullptr;
  for (const auto& curve : data->edgeCurves) {
    const auto* c = dynamic_cast<const CurveClass*>(curve.get());
    if (c && c->edgeId == edgeId) {
      edgeCurve = c;
      break;
    }
  }
  EntData* copy = CopyInPlace(edgeCurve);
  if (!copy) return nullptr;
  // The independent copy must lose the edge id. ProjectCurveEntity takes a curve with a nonzero
  // edgeId for a solid's edge and would keep it rather than replace it.
  if (auto* c = dynamic_cast<CurveClass*>(copy)) c->edgeId = 0;
  if (!gEntList->Append(copy)) {
    delete copy;
    return nullptr;
  }
  // The kernel curve that follows the edge: a copy of the edge's own
  // kernel curve when it is one, with the edge's persistent id.
  EntData* kept = CopyInPlace(edgeCurve);
  auto* linked = dynamic_cast<ACurveClass*>(kept);
  // An edge whose curve is not an ACurveClass gets no linked curve. The plain copy is already in
  // the list by then, so it is still returned and *outLinked stays null.
  if (!linked) {
    delete kept;
    return copy;
  }
  linked->Header.SetSubType(ACurveSubType::kSolidEdge);
  linked->PId = edgeId;
  linked->S4 = 1;
  if (!gEntList->Append(linked)) {
    delete linked;
    return copy;
  }
  // The links form a chain from solid to linked curve to copy. They are made only after both
  // curves are in the list, so a refused curve never leaves a link behind.
  LINK_AddLink(solid, linked, LINK_EDGE_CURVE, 0, 1);
  LINK_AddLink(linked, copy, LINK_EDGE_CURVE, 0, 1);
  if (outLinked) *outLinked = linked;
  return copy;
}

std::vector<EntData*> ExplodePickedRecords(const std::vector<PickRecord>& records) {
  std::vector<EntData*> made;
  if (!gEntList) return made;
  const LocalString title(kCurveExplodeToolUndoTitle);
  const bool grouped = gUndo && gUndo->BeginGroup(title.c_str() ? title.c_str() : "", 1);
  for (const PickRecord& record : records) {
    EntData* source = record.Entity;
    if (!source || source->Header.Deleted) continue;
    EntData* curve = nullptr;
    if (record.Kind == projecttool::kHitSilhouette || record.Kind == projecttool::kHitIsoline) {
      curve = record.Kind == projecttool::kHitSilhouette ? CopySilhouetteCurve(source, LastHit(record))
                                                         : CopyIsolineCurve(source, LastHit(record));
      if (curve && !gEntList->Append(curve)) {
        delete curve;
        curve = nullptr;
      }
    } else {
      EntData* linked = nullptr;
      curve = MakeLinkedSolidEdgeCurve(source, LastHit(record), &linked);
      // Only the linked curve is recorded here. The returned copy is recorded further down, once
      // its pen, layer and member values are final.
      if (curve && linked) linked->UndoAction(3, 0);
    }
    if (!curve) continue;
    curve->Header.Pen = globals ? globals->DefaultPen : curve->Header.Pen;
    curve->Header.LayerId = EntCurrentLayerId();
    curve->Header.Member = 0;
    curve->UndoAction(3, 0);
    made.push_back(curve);
  }
  if (grouped) gUndo->CloseGroup();
  // This also runs when no curve was made, so the former selection is cleared in that case too.
  if (gSelect) {
    RedrawBracket(1);
    gSelect->DeselectAll(1);
    for (EntData* curve : made) gSelect->Select(curve, 0, 1, 0);
    RedrawBracket(2);
  }
  return made;
}

void ExplodeCurveTool() {
  if (globals && globals->SketchMode) {
    SketchExplodeHook();
    return;
  }
  while (ToolChanged == 0 && gSelect) {
    // The request is a local copy, so the filters set below do not alter the selection set's own
    // mask.
    SelectRequest request = gSelect->Mask;
    SetPickFilter(request.KindFilter, EntKind::kSolid, kFilterOnly);
    SetPickFilter(request.KindFilter, EntKind::kKernelSurface, kFilterAllow);
    request.PickFlags = 0x2;
    request.PickCurveListA = 1;
    request.AllowMembers = 1;
    const std::int16_t savedMode = gSelect->GetSubItemMode();
    gSelect->SetSubItemMode(2);
    ShowStatusText(1, kCurveExplodeToolPickPrompt);
    const bool picked = gSelect->SelectEntities(request, 0, 0) != 0;
    // The mode is restored before the result is tested, so a cancelled pick or a tool change
    // cannot leave the sub-item mode switched.
    gSelect->SetSubItemMode(savedMode);
    if (!picked || ToolChanged) continue;
    // The records are copied out of the selection set because ExplodePickedRecords deselects
    // everything and selects the new curves.
    const std::vector<PickRecord> records(gSelect->SelList().begin(), gSelect->SelList().end());
    ExplodePickedRecords(records);
  }
  DataEntryBar_SetHandler(nullptr, 1);
  if (globals) globals->SetControlKeyHook(nullptr);
}
