/*
 * Each pass turns the selection into an end-to-end chain of curves, builds an ASURF_NSIDED surface
 * linked to them and commits it under the tool's undo text. CollectBoundaryCurves does the
 * gathering and reports overlaps and open ends itself, so NSidedPass has a message of its own just
 * for a failed build. The edge curves belong to one pass and go to the commit together with the
 * inputs. EndSurfacePass runs whether or not a surface was made.
 */
#include "cad_entities/surfaces/tools/NSidedSurfaceTool.h"

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CurveChain.h"
#include "cad_entities/curves/CurveClosure.h"
#include "cad_entities/curves/CurveListChecks.h"
#include "cad_entities/curves/CurveNetworkSurfaces.h"
#include "cad_entities/solids/tools/ProfilePick.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "misc/DataEntryBar.h"

namespace {

constexpr std::uint32_t kNSidedSurfaceToolUndoText = 1440, kNSidedSurfaceToolPrompt = 1462;
constexpr std::uint32_t kOverlapText = 1504, kOverlapTitle = 1505;
constexpr std::uint32_t kNotBuiltText = 1508, kNotBuiltTitle = 1509;
constexpr double kChainGap = 0.0001;

void NSidedPass(const SelectRequest& request) {
  PassEdgeCurves edges;
  std::vector<EntData*> ordered;
  ASurfClass* made = nullptr;
  if (PickSurfaceInputs(request, kNSidedSurfaceToolPrompt) && CollectBoundaryCurves(ordered, edges)) {
    // The chain can differ in size from the selection, for instance when a selected entity was
    // left out. If the selection is nothing but curves, its own order and members then win over
    // the sorted chain.
    if (static_cast<int>(ordered.size()) != gSelect->Count()) UseSelectionOrderIfCurves(ordered);
    const std::initializer_list<SurfaceInputs> inputs{{ordered, LINK_COONS_SURF}};
    made = BuildCurveSurface(ASURF_NSIDED, inputs, nullptr);
    if (made)
      CommitCurveSurface(made, kNSidedSurfaceToolUndoText, inputs, edges);
    else
      ShowMessageBox(kMessageBoxInformation, LanguageText(kNotBuiltText).c_str(), LanguageText(kNotBuiltTitle).c_str());
  }
  EndSurfacePass(made);
}

}  // namespace

bool CollectBoundaryCurves(std::vector<EntData*>& ordered, PassEdgeCurves& edges) {
  ordered.clear();
  if (!gSelect) return false;
  gSelect->ExpandToCurves(EntKind::kGroup);
  zolList boundary;
  for (EntData* input : SelectedInputs(edges))
    if (CurveClass::IsCurve(input) || input->Header.IsType(EntKind::kPolygon)) boundary.Add(input);
  // A lone curve has nothing to overlap with, so the test starts at two.
  if (boundary.Count() > 1 && CurveList::FindOverlap(&boundary, 1)) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(kOverlapText).c_str(), LanguageText(kOverlapTitle).c_str());
    edges.DestroyAll();
    return false;
  }
  // An empty boundary fails here without a message; the open-end report needs curves to show. The
  // edge curves made for this attempt are destroyed on both failure paths.
  if (boundary.Count() == 0 || !CurveChain::Connect(&boundary, nullptr)) {
    if (boundary.Count() > 0) ReportOpenProfile(&boundary);
    edges.DestroyAll();
    return false;
  }
  zolList chain;
  CurveChain::Sort(&boundary, &chain, kChainGap, 1);
  for (int i = 0; i < chain.Count(); ++i) ordered.push_back(static_cast<EntData*>(chain.Get(i)));
  return true;
}

// The list is built aside and assigned at the end, so one record without a curve leaves the
// caller's order untouched.
void UseSelectionOrderIfCurves(std::vector<EntData*>& ordered) {
  if (!gSelect) return;
  std::vector<EntData*> selected;
  for (const PickRecord& record : gSelect->SelList()) {
    if (!record.Entity || !CurveClass::IsCurve(record.Entity)) return;
    selected.push_back(record.Entity);
  }
  ordered = selected;
}

void NSidedSurfaceTool() {
  const SelectRequest request = SurfaceToolRequest(
      {EntKind::kPolygon, EntKind::kGroup, EntKind::kKernelSurface}, {EntKind::kPoint}, 1);
  RunSurfacePasses([&] { NSidedPass(request); });
  DataEntryBar_ShowEntity(0);
}
