/*
 * Intersects picked entities and keeps the results under hidden records, using the record
 * functions of the cut tool. One tool takes two surfaces or solids and makes section curves; the
 * other marks curves with 1 and bodies with 2, then makes points where each curve crosses each
 * body. Marks in the entity headers carry the picks from the selection to the list walks, and a
 * deselection ends each pass.
 */
#include "cad_entities/surfaces/tools/SurfaceIntersectTools.h"

#include <vector>

#include "base/LanguageText.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/IntersectionRecords.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/curves/SurfaceSections.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceCutTool.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kSurfSurfUndoText = 1450, kCurveSurfUndoText = 1453;
constexpr std::uint32_t kTwoSurfacesPrompt = 1484, kCurvesPrompt = 1493, kBodiesPrompt = 1494;
constexpr std::uint8_t kCurveMark = 1, kBodyMark = 2;

bool IsBody(const EntData* e) {
  return e && (e->Header.Kind == EntKind::kSolid || e->Header.Kind == EntKind::kKernelSurface);
}

// Returns a snapshot of the list, which lets callers append results while they go through it. The
// entity list must exist.
std::vector<EntData*> Marked(std::uint8_t mark) {
  std::vector<EntData*> out;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (EntData* d = e->GetEnt(); d && !d->Header.Deleted && d->Header.Selected == mark) out.push_back(d);
  return out;
}

SelectRequest SurfaceIntersectToolsRequest(std::uint8_t mark) {
  SelectRequest request = gSelect ? gSelect->Mask : SelectRequest{};
  request.SelectValue = mark;
  // Drops any subtype left in the copied mask, so the kind filters alone decide.
  request.SubtypeFilter = 0;
  return request;
}

void SurfSurfPass() {
  SelectRequest request = SurfaceIntersectToolsRequest(1);
  request.RequiredCount = 2;
  request.CountPrompt = 0;
  SetPickFilter(request.KindFilter, EntKind::kSolid, kFilterOnly);
  SetPickFilter(request.KindFilter, EntKind::kKernelSurface, kFilterAllow);
  SetPickFilter(request.KindFilter, EntKind::kSurface, kFilterAllow);
  if (!PickSurfaceInputs(request, kTwoSurfacesPrompt) || !gSelect) return;
  std::vector<EntData*> picked;
  // Records without an entity are skipped and no more than two are taken, in the order of the
  // selection list.
  for (const PickRecord& record : gSelect->SelList())
    if (record.Entity && picked.size() < 2) picked.push_back(record.Entity);
  if (picked.size() == 2) IntersectTwoSurfaces(picked[0], picked[1]);
}

void CurveSurfPass() {
  SelectRequest curves = SurfaceIntersectToolsRequest(kCurveMark);
  SetPickFilter(curves.KindFilter, kFilterCurves, kFilterOnly);
  if (!PickSurfaceInputs(curves, kCurvesPrompt)) return;
  SelectRequest bodies = SurfaceIntersectToolsRequest(kBodyMark);
  SetPickFilter(bodies.KindFilter, EntKind::kSolid, kFilterOnly);
  SetPickFilter(bodies.KindFilter, EntKind::kKernelSurface, kFilterAllow);
  if (!PickSurfaceInputs(bodies, kBodiesPrompt)) return;
  // One group spans all curves, so a single undo takes back the whole pass;
  // IntersectCurveWithSelected relies on it and opens none itself.
  if (gUndo) gUndo->BeginGroup(LanguageText(kCurveSurfUndoText).c_str(), 1);
  for (EntData* curve : Marked(kCurveMark))
    if (curve->Header.Kind != EntKind::kPoint && CurveClass::IsCurve(curve)) IntersectCurveWithSelected(curve);
  if (gUndo) gUndo->CloseGroup();
}

void EndPass() {
  if (gSelect) gSelect->DeselectAll(1);
}

}  // namespace

void IntersectTwoSurfaces(EntData* first, EntData* second) {
  zolList made;
  // A failure and an empty result end the same way: leftover curves are freed, and neither a
  // record nor an undo group is made.
  if (!SectionEntityByEntity(first, second, &made) || made.Count() == 0) {
    for (int i = 0; i < made.Count(); ++i) delete static_cast<EntData*>(made.Get(i));
    return;
  }
  std::vector<EntData*> curves;
  for (int i = 0; i < made.Count(); ++i) curves.push_back(static_cast<EntData*>(made.Get(i)));
  // Opened here because SurfSurfPass holds no group of its own.
  if (gUndo) gUndo->BeginGroup(LanguageText(kSurfSurfUndoText).c_str(), 1);
  ASurfClass* record = NewHiddenRecord(ASURF_SURF_SURF, 2, LINK_ISECT_SURFSURF, {first, second});
  AddRecordResults(record, curves, LINK_ISECT_SURFSURF);
  if (gUndo) gUndo->CloseGroup();
}

// Makes a separate record for each body the curve crosses: two curves and three bodies give at
// most six records, and a pair that does not meet gives none.
void IntersectCurveWithSelected(EntData* curve) {
  for (EntData* body : Marked(kBodyMark)) {
    // The mark alone does not prove the kind, so other marked entities are left out here.
    if (!IsBody(body)) continue;
    std::vector<Pt3D> crossings;
    if (!CurveBodyCrossings(curve, body, crossings) || crossings.empty()) continue;
    std::vector<EntData*> points;
    for (const Pt3D& p : crossings)
      if (PointClass* point = PointClass::ConstructAt(p)) points.push_back(point);
    ASurfClass* record = NewHiddenRecord(ASURF_CURVE_SURF, 0, LINK_ISECT_CRVSURF, {curve, body});
    AddRecordResults(record, points, LINK_ISECT_CRVSURF);
  }
}

void SurfSurfIntersectTool() {
  RunSurfacePasses([] {
    SurfSurfPass();
    EndPass();
  });
}

void CurveSurfIntersectTool() {
  RunSurfacePasses([] {
    CurveSurfPass();
    EndPass();
  });
}
