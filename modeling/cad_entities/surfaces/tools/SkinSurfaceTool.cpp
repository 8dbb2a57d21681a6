/*
 * Lofts a skin surface through picked sections, in the guided mode also along guide curves. The
 * tool loop runs the remembered mode, and a pass collects sections, then guides, checks the end
 * sections, builds and commits. Section picking and its checks are shared with the ruled surface
 * tool. One options object serves both modes: the Ctrl hooks edit it and the build reads it.
 */
#include "cad_entities/surfaces/tools/SkinSurfaceTool.h"

#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CurveNetworkSurfaces.h"
#include "cad_entities/solids/tools/SkinTool.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/tools/RuledSurfaceTool.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "ui/commands/StatusLine.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kSkinSurfaceToolUndoText = 1442, kSectionsPrompt = 1466, kGuidesPrompt = 1465;
constexpr std::uint32_t kEndLinesText = 4031, kSkinSurfaceToolSectionsTitle = 1515;
constexpr double kSectionsPicture = 5039, kGuidesPicture = 5040;
constexpr std::uint8_t kSectionsMode = 0, kGuidesMode = 1;
constexpr double kDraftOffset = 360;
constexpr double kGuidedSkin = 10.0;
constexpr std::int16_t kClosedSkin = 2;

// Copies the options as they stand at build time, so a change made through Ctrl during the picks
// already counts for this surface.
void WriteSkinOptions(ASurfClass& s, std::uint8_t mode, std::size_t sections) {
  const SkinToolOptions& o = SurfaceSkinOptions();
  s.RealParams[0] = o.arcLength;
  s.IntParams[1] = o.arcLength;
  s.RealParams[1] = o.noTwist;
  s.RealParams[2] = o.align;
  s.RealParams[3] = o.simplify;
  // Closing needs at least three sections; with two, the switch is ignored and 0 is stored.
  s.Options[1] = o.closed && sections > 2 ? kClosedSkin : 0;
  if (o.anglesOn) {
    // Angles are stored shifted by 360: 0 becomes 360, 5 becomes 365 and -5 becomes 355. With the
    // angles switched off both parameters are left untouched.
    s.RealParams[4] = o.angle1 + kDraftOffset;
    s.RealParams[5] = o.angle2 + kDraftOffset;
  }
  s.IntParams[0] = o.normalToProfiles;
  if (mode == kGuidesMode) s.RealParams[6] = kGuidedSkin;
}

void SkinPass(std::uint8_t mode) {
  const SelectRequest request =
      SurfaceToolRequest({EntKind::kPolygon, EntKind::kKernelSurface, EntKind::kGroup}, {}, 2);
  // Set before the first pick so that Ctrl works during it. The pass does not remove the hook;
  // SkinSurfaceRun does so after the last pass.
  if (globals) globals->SetControlKeyHook(mode == kGuidesMode ? SkinGuidedOptionsHook : SkinOptionsHook);
  PassEdgeCurves edges;
  std::vector<EntData*> sections, guides;
  ASurfClass* made = nullptr;
  // The order matters: picking guides clears the selection, so the sections must have been
  // collected before it. Any step that fails ends the pass without a surface. Both collections
  // share edges, so edge curves made for sections and guides are committed together.
  if (PickSurfaceInputs(request, kSectionsPrompt) && CollectSectionCurves(sections, edges) &&
      PickGuideCurves(request, mode, guides, edges) && CheckSkinEndLines(sections)) {
    const std::initializer_list<SurfaceInputs> inputs{{sections, LINK_SURFACE_SKIN},
                                                      {guides, LINK_SURFACE_GUIDECURVE}};
    made = BuildCurveSurface(ASURF_SKIN, inputs, [&](ASurfClass& s) {
      WriteSkinOptions(s, mode, sections.size());
      // Tells a skin with guides from one without. In the sections mode guides stays empty and its
      // link list adds no parent.
      s.Options[0] = guides.empty() ? 0 : 1;
    });
    CommitCurveSurface(made, kSkinSurfaceToolUndoText, inputs, edges);
  }
  EndSurfacePass(made);
}

bool SkinSurfaceToolIsMode(std::uint8_t mode) { return mode == kSectionsMode || mode == kGuidesMode; }

void SkinSurfaceToolShowModes() { ShowSkinModeButtons(kSectionsPicture, kGuidesPicture, LastSkinSelect); }

}  // namespace

SkinToolOptions& SurfaceSkinOptions() {
  // Created at the first call and handed out by reference, so the hooks and the build work on the
  // same values.
  static SkinToolOptions options;
  return options;
}

short SkinOptionsHook(short state) {
  return RunSkinOptionsHook(state, kSectionsMode, SkinOptionsHook, SurfaceSkinOptions());
}
short SkinGuidedOptionsHook(short state) {
  return RunSkinOptionsHook(state, kGuidesMode, SkinGuidedOptionsHook, SurfaceSkinOptions());
}

bool PickGuideCurves(const SelectRequest& request, std::uint8_t mode, std::vector<EntData*>& guides,
                     PassEdgeCurves& edges) {
  if (mode != kGuidesMode) return true;
  if (!gSelect) return false;
  // Clears the sections from the selection; otherwise they would be read back as guides by
  // SelectedInputs below.
  gSelect->DeselectAll(1);
  SelectRequest one = request;
  // A single guide will do, whereas the request handed in was made for at least two sections. The
  // change is made on a copy, so the caller's request stays as it was.
  one.RequiredCount = 1;
  if (!PickSurfaceInputs(one, kGuidesPrompt)) return false;
  guides = SelectedInputs(edges);
  return !guides.empty();
}

bool CheckSkinEndLines(const std::vector<EntData*>& sections) {
  if (!SurfaceSkinOptions().anglesOn || sections.empty()) return true;
  // A line at just one end passes; the refusal needs lines at both. Sections in between are not
  // looked at.
  if (!sections.front()->Header.IsType(EntKind::kLine) || !sections.back()->Header.IsType(EntKind::kLine))
    return true;
  ShowMessageBox(kMessageBoxInformation, LanguageText(kEndLinesText).c_str(),
                 LanguageText(kSkinSurfaceToolSectionsTitle).c_str());
  return false;
}

void SkinSurfaceRun(std::uint8_t mode) {
  RunSurfacePasses([mode] { SkinPass(mode); });
  if (globals) globals->SetControlKeyHook(nullptr);
}

void SkinSurfaceTool() {
  if (!SkinSurfaceToolIsMode(LastSkinSelect)) LastSkinSelect = kSectionsMode;
  SkinSurfaceToolShowModes();
  for (;;) {
    SkinSurfaceRun(LastSkinSelect);
    // A click on a mode button ends only the run of the mode.
    if (AbortRequested() != kStatusFieldChanged) break;
    // Takes over the clicked mode for the next run; a field that is no mode leaves the remembered
    // one.
    if (gStatusLine && SkinSurfaceToolIsMode(gStatusLine->PressedField)) LastSkinSelect = gStatusLine->PressedField;
    SkinSurfaceToolShowModes();
  }
  if (gStatusLine) gStatusLine->Clear();
}
