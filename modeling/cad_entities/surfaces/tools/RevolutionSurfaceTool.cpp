/*
 * Turns picked profiles into surfaces of revolution, about an axis through two points or about an
 * axis curve. The tool loop picks a run by the remembered mode; a run shows the angle field,
 * empties gLastCreatedSurfaces and repeats its pass until interrupted. Passes build with
 * gRevolutionAngle and leave their results in gLastCreatedSurfaces. The angle handler reads that
 * same list to change surfaces already made, so it has to be emptied when a run starts and
 * refilled after a successful build.
 */
#include "cad_entities/surfaces/tools/RevolutionSurfaceTool.h"

#include <functional>
#include <string>

#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/RevolutionSweepSections.h"
#include "cad_entities/curves/SweptSurfaceBuilders.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceFieldValues.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "ui/commands/StatusLine.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

double gRevolutionAngle = 360.0;

namespace {

constexpr std::uint32_t kRevolutionSurfaceToolUndoText = 1437, kAngleUndoText = 1429;
constexpr std::uint32_t kProfilePrompt = 1457, kAxisPointsPrompt = 1458, kAxisCurvePrompt = 1459;
constexpr std::uint32_t kRevolutionSurfaceToolAngleLabel = 623;
constexpr std::uint8_t kAngleKind = 4;
constexpr double kPointsPicture = 146, kCurvePicture = 145;
constexpr std::uint32_t kPointsHelp = 1501, kCurveHelp = 1502;
constexpr std::uint8_t kPointsMode = 0, kCurveMode = 1;

bool IsMode(std::uint8_t mode) { return mode == kPointsMode || mode == kCurveMode; }

void ShowModes() {
  ShowSurfaceModeButtons({{kPointsPicture, kPointsHelp}, {kCurvePicture, kCurveHelp}}, LastREVSelect);
}

void ShowAngleField() {
  const std::string label = LanguageText(kRevolutionSurfaceToolAngleLabel);
  const char* labels[] = {label.c_str()};
  DataEntryBar_SetFields(1, labels, &gRevolutionAngle, &kAngleKind);
  DataEntryBar_SetHandler(RevolutionAngleHandler, 1);
}

SelectRequest ProfileRequest(std::initializer_list<int> allowed) {
  SelectRequest request = SurfaceToolRequest(allowed, {EntKind::kPoint}, 1);
  request.SelectValue = 1;
  return request;
}

// The old list is cleared once both the profiles and the two axis points are in. A cancelled pick
// therefore keeps the surfaces of the pass before, which are selected again at the end and still
// take a new angle.
void PointsPass(const SelectRequest& request) {
  Pt3D axis[2]{};
  if (PickSurfaceInputs(request, kProfilePrompt) && ReadSurfacePoints(kAxisPointsPrompt, axis)) {
    gLastCreatedSurfaces.clear();
    BuildRevolutionsAboutPoints(axis[0], axis[1]);
  }
  SelectLastCreatedSurfaces();
}

void CurvePass(const SelectRequest& request) {
  // From the second successful pass on, the entry bar is refreshed from the surface made last.
  if (!gLastCreatedSurfaces.empty() && DataEntryBarExists()) DataEntryBar_Update(gLastCreatedSurfaces.front());
  PassEdgeCurves edges;
  EntData* profile = PickSurfaceInput(request, kProfilePrompt, edges);
  // The profile is dropped from the selection so that the axis pick starts empty; the pointer kept
  // in profile is what goes on to the build.
  if (profile && gSelect) gSelect->DeselectAll(1);
  EntData* axis = profile ? PickSurfaceInput(request, kAxisCurvePrompt, edges) : nullptr;
  if (axis) {
    const std::vector<EntData*> inputs{profile, axis};
    // A named list keeps its backing array alive until the end of the block, so the build and the
    // commit below can both read it.
    const std::initializer_list<SurfaceInputs> links{{inputs, LINK_SOR_SURF}};
    ASurfClass* made = BuildCurveSurface(ASURF_RAIL_REVOLUTION, links,
                                         [](ASurfClass& s) { s.RealParams[0] = gRevolutionAngle; });
    // A failed build commits nothing and leaves the previous surface in the list, where the angle
    // field still reaches it.
    if (made) {
      CommitCurveSurface(made, kRevolutionSurfaceToolUndoText, links, edges);
      gLastCreatedSurfaces.assign(1, made);
    }
  }
  if (gSelect) gSelect->DeselectAll(1);
}

void RunMode(const std::function<void(const SelectRequest&)>& pass, const SelectRequest& request) {
  ShowAngleField();
  // Without this, confirming an angle in the new run would also change surfaces of the run before.
  gLastCreatedSurfaces.clear();
  RunSurfacePasses([&] { pass(request); });
  // Removes the handler set by ShowAngleField, so that typing after the run no longer changes the
  // angle.
  DataEntryBar_SetHandler(nullptr, 1);
}

}  // namespace

// Reads the profiles from the current selection, which must still stand when this is called.
// Results are appended to gLastCreatedSurfaces without clearing it; that is left to the caller, as
// PointsPass does.
void BuildRevolutionsAboutPoints(const Pt3D& axis0, const Pt3D& axis1) {
  PassEdgeCurves edges;
  const std::vector<EntData*> profiles = SelectedInputs(edges);
  const Pt3D axis[2] = {axis0, axis1};
  if (gUndo) gUndo->BeginGroup(LanguageText(kRevolutionSurfaceToolUndoText).c_str(), 1);
  // One surface per profile: three selected profiles give up to three surfaces in a single undo
  // step. A profile that fails to build is skipped, and the loop still reaches CloseGroup.
  for (EntData* profile : profiles) {
    const std::vector<EntData*> one{profile};
    const std::initializer_list<SurfaceInputs> links{{one, LINK_SOR_SURF}};
    ASurfClass* made = BuildCurveSurface(ASURF_REVOLUTION, links, [&](ASurfClass& s) {
      s.AssignPoints(axis, 2);
      s.RealParams[0] = gRevolutionAngle;
    });
    if (!made) continue;
    AddCurveSurface(made, links, edges);
    gLastCreatedSurfaces.push_back(made);
  }
  if (gUndo) gUndo->CloseGroup();
}

void RevolveAboutPointsRun() {
  RunMode(PointsPass, ProfileRequest({EntKind::kKernelSurface, EntKind::kGroup}));
}

void RevolveAboutCurveRun() {
  // One curve at a time: no hint about picking more.
  SelectRequest request = ProfileRequest({EntKind::kKernelSurface});
  request.CountPrompt = 0;
  RunMode(CurvePass, request);
}

// Text that cannot be read leaves the angle as it was. A nonzero code changes just the value for
// coming surfaces; code 0 also rewrites the existing ones. Typing 90 and confirming sets
// gRevolutionAngle to 90 and RealParams[0] of the run's surfaces to 90.
void RevolutionAngleHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t code) {
  double angle = 0;
  if (!ReadSurfaceFields(texts, 1, &angle)) return;
  gRevolutionAngle = angle;
  if (code != 0) return;
  ReapplyToLastCreated(kAngleUndoText, [angle](ASurfClass& s) { s.RealParams[0] = angle; });
}

void RevolutionSurfaceTool() {
  if (!IsMode(LastREVSelect)) LastREVSelect = kPointsMode;
  ShowModes();
  for (;;) {
    if (LastREVSelect == kCurveMode)
      RevolveAboutCurveRun();
    else
      RevolveAboutPointsRun();
    // A click on a mode button ends only the run of the mode.
    if (AbortRequested() != kStatusFieldChanged) break;
    // A pressed field outside the two modes is ignored, so the loop restarts the mode it was in.
    if (gStatusLine && IsMode(gStatusLine->PressedField)) LastREVSelect = gStatusLine->PressedField;
    ShowModes();
  }
  if (gStatusLine) gStatusLine->Clear();
}
