/*
 * Sweeps one picked profile along one picked path, making a surface per pass until the tool
 * changes. Swept2SurfaceTool hands Swept2Run to the chooser with the remembered style and
 * termination; the run builds one pick request that its passes share. A pass collects its picks
 * and points in a PassInput first, and only a complete one reaches BuildSwept2Surface. That method
 * fills in the surface's options, points and marker in a callback, and lists the surface in an
 * undo group only if it was built.
 */
#include "cad_entities/surfaces/tools/Swept2SurfaceTool.h"

#include <vector>

#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/SweptSurfaceBuilders.h"
#include "cad_entities/solids/tools/SweepTool.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "undo/UndoAction.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kSwept2SurfaceToolUndoText = 1444;
constexpr std::uint32_t kSwept2SurfaceToolProfilePrompt = 1469, kPathPrompt = 1470, kOriginPrompt = 1471;
constexpr std::uint32_t kLimitPointsPrompt = 4814, kLimitBodyPrompt = 4813;
constexpr std::int16_t kOriginStyle = 0;
constexpr std::int16_t kUpToBody = 2, kBetweenPoints = 3;
constexpr double kOnPath = 0.001;
constexpr std::size_t kLimitParam = 4;

// The solid or surface the sweep ends at; null when none was picked.
EntData* PickSweepLimitBody() {
  if (!gSelect) return nullptr;
  // Works on a copy of the selection's mask, so the filters and the count of one set below hold
  // for this pick alone.
  SelectRequest request = gSelect->Mask;
  SetPickFilter(request.KindFilter, EntKind::kSolid, kFilterOnly);
  SetPickFilter(request.KindFilter, EntKind::kKernelSurface, kFilterAllow);
  request.RequiredCount = 1;
  request.SelectValue = 1;
  if (!PickSurfaceInputs(request, kLimitBodyPrompt) || gSelect->Count() == 0) return nullptr;
  return gSelect->SelList().front().Entity;
}

// The marker of a surface that was not made goes with it.
void DropMarker(EntData* marker) {
  if (!marker) return;
  // Unlisted before it is deleted, so the list does not keep a pointer to freed memory.
  if (gEntList) gEntList->RemoveEnt(marker);
  delete marker;
}

// What one pass has gathered. The origin is filled in only for stored style 0 and the limits only
// for termination 3, so test the same choice before reading either.
struct PassInput {
  EntData* profile = nullptr;
  EntData* path = nullptr;
  Pt3D origin;
  Pt3D limits[2];
};

// The profile, then the path: two different curves.
bool PickProfileAndPath(const SelectRequest& request, PassEdgeCurves& edges, PassInput* in) {
  in->profile = PickSurfaceInput(request, kSwept2SurfaceToolProfilePrompt, edges);
  if (!in->profile) return false;
  // The profile leaves the selection here, so the path pick starts with nothing selected.
  if (gSelect) gSelect->DeselectAll(1);
  in->path = PickSurfaceInput(request, kPathPrompt, edges);
  return in->path && in->path != in->profile;
}

void BuildSwept2Surface(const PassInput& in, std::int16_t code, std::int16_t termination, PassEdgeCurves& edges) {
  EntData* body = termination == kUpToBody ? PickSweepLimitBody() : nullptr;
  // The body pick may have ended because the tool changed; nothing has been made yet, so there is
  // nothing to take back. A pick that merely gave no body goes on with null.
  if (ToolChanged != 0) return;
  std::vector<EntData*> inputs{in.profile, in.path};
  if (body) inputs.push_back(body);
  // Declared outside the callback because a marker made there must still be reachable when the
  // build fails afterwards.
  EntData* marker = nullptr;
  const std::initializer_list<SurfaceInputs> links{{inputs, LINK_SWEEP_SURF}};
  ASurfClass* made = BuildCurveSurface(ASURF_CHAIN_SWEEP, links, [&](ASurfClass& s) {
    s.Options[0] = code;
    // Without a body to end at, the sweep runs the whole path; its rebuild
    // would otherwise look for the body and fail.
    s.Options[1] = termination == kUpToBody && !body ? 1 : termination;
    if (termination == kBetweenPoints) {
      // The points must be assigned first: FindPathParameters reads them back from the surface and
      // does nothing with fewer than two.
      s.AssignPoints(in.limits, 2);
      // The path stands last so that it wins: for a limit point where profile and path cross, the
      // profile's parameter is written first and the path's then replaces it.
      const EntData* curves[2] = {in.profile, in.path};
      FindPathParameters(&s, curves, 2);
    }
    if (code == kOriginStyle) marker = AddSweepOriginMarker(&s, in.origin);
  });
  if (!made) {
    DropMarker(marker);
    return;
  }
  if (gUndo) gUndo->BeginGroup(LanguageText(kSwept2SurfaceToolUndoText).c_str(), 1);
  AddCurveSurface(made, links, edges);
  // The marker was created during the build; recording it inside the open group puts it in the
  // same undo step as the surface.
  if (marker) marker->UndoAction(UNDO_REMOVE, 0);
  if (gUndo) gUndo->CloseGroup();
}

// The conditions run left to right and the first refusal skips the rest. Stored style 0 with
// termination 3 asks for profile, path, origin and two limit points; EndSurfacePass runs whether
// or not a surface was attempted.
void Swept2Pass(const SelectRequest& request, std::int16_t code, std::int16_t termination) {
  PassEdgeCurves edges;
  PassInput in;
  if (PickProfileAndPath(request, edges, &in) && (code != kOriginStyle || ReadSurfacePoint(kOriginPrompt, &in.origin)) &&
      (termination != kBetweenPoints || ReadSurfacePoints(kLimitPointsPrompt, in.limits)))
    BuildSwept2Surface(in, code, termination, edges);
  EndSurfacePass(nullptr);
}

}  // namespace

void FindPathParameters(ASurfClass* surface, const EntData* const* curves, int count) {
  if (!surface || surface->NumDefPts < 2) return;
  for (int i = 0; i < 2; ++i) {
    Pt3D point;
    surface->GetPts(&point, i);
    for (int k = 0; k < count; ++k) {
      // Null entries and inputs that are not curves, such as a group, give null here and are
      // passed over.
      auto* curve = dynamic_cast<CurveClass*>(const_cast<EntData*>(curves[k]));
      if (!curve) continue;
      Pt3D foot;
      double param = 0;
      curve->ClosestPoint(0, point, &foot, nullptr, &param);
      // The comparison is strict: a foot 0.0005 away stores its parameter, one exactly 0.001 away
      // does not.
      if (Pt3DDistance(foot, point) < kOnPath) surface->RealParams[kLimitParam + static_cast<std::size_t>(i)] = param;
    }
  }
}

void Swept2Run(std::int16_t style, std::int16_t termination) {
  SelectRequest request = SurfaceToolRequest({EntKind::kGroup, EntKind::kKernelSurface}, {EntKind::kPoint}, 1);
  request.CountPrompt = 0;
  // The passes compare this converted code with kOriginStyle, not the style number of the status
  // line.
  const std::int16_t code = SweepStoredStyle(style);
  RunSurfacePasses([&] { Swept2Pass(request, code, termination); });
}

void Swept2SurfaceTool() { RunSweepChoices(gLastStyleSelect, gLastTermSelect, Swept2Run); }
