/*
 * Runs the shaded render options dialog on copies of the current options and, once accepted,
 * stores, displays and saves them. The dialog, the preset loader and the file paths can be
 * replaced through setters, with built-in behaviour where none is set. Apply compares old and new
 * values before overwriting them, since that comparison decides what is sent to GL and whether the
 * view is redrawn. A separate command redraws the view once in the mode chosen for immediate
 * renders.
 */
#include "ui/commands/RenderOptionsCommand.h"

#include <memory>

#include "base/IniFile.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "dialogs/zolRenderOptionsDlg.h"
#include "display/view/RenderOptionsFile.h"
#include "display/view/ShadedRenderOptions.h"
#include "drafting/EnvMapSettings.h"
#include "math/gl/GLState.h"
#include "ui/commands/ViewToolPalette.h"

namespace {

constexpr DisplayMode kUserPresetMode = 27;

RenderOptionsDialogFn gDialog = nullptr;
void (*gPresetLoader)(const std::string&) = nullptr;
std::string gFilePath, gDialogsPath;

// Without an installed loader the preset is only reported as not loadable; the accepted options
// stay in force.
void LoadPreset(const std::string& name) {
  if (gPresetLoader)
    gPresetLoader(name);
  else
    Log::Warning("The render preset \"" + name + "\" cannot be loaded: the main render world is not available.");
}

// An empty path selects the overload that picks its own file. A failed write is logged and does
// not undo the options in memory.
void Save(const ShadedRenderOptions& options) {
  const bool saved = gFilePath.empty() ? SaveRenderOptions(options) : SaveRenderOptions(options, gFilePath);
  if (!saved) Log::Warning("The render options could not be written.");
}

}  // namespace

void SetRenderOptionsDialog(RenderOptionsDialogFn dialog) { gDialog = dialog; }
void SetRenderPresetLoader(void (*load)(const std::string& name)) { gPresetLoader = load; }
void SetRenderOptionsFilePaths(const std::string& renderOptions, const std::string& dialogSettings) {
  gFilePath = renderOptions;
  gDialogsPath = dialogSettings;
}

// The dialog edits locals only, so a cancel leaves the members as they were and has to undo just
// what the dialog displayed.
void ShadedRenderOptions::Apply() {
  DisplayMode staticMode = StaticMode, dynamicMode = DynamicMode, nowMode = NowMode;
  std::uint8_t flipNormals = FlipNormals, antiAlias = AntiAlias, zBufCurves = ZBufCurves, eyeClip = EyeClip;
  std::uint8_t facetEdges = FacetEdges, useTransparency = UseTransparency, useClipPlanes = UseClipPlanes;
  float transparency = TransparencyIntensity, clipTransparency = ClipPlaneTransparencyIntensity;
  std::int16_t transparencyOn = globals ? globals->TransparencyOn : 1;
  std::uint8_t useEnvironmentMap = UseEnvironmentMap;
  // Without a map the dialog still gets a valid object, one that starts with no picture.
  EnvMapSettings envMap = EnvMap ? EnvMapSettings(*EnvMap) : EnvMapSettings(EnvMapSettings::kNoPicture);
  std::string preset = RenderPreset;

  const RenderOptionsDialogFn dialog = gDialog ? gDialog : RunRenderOptionsDialog;
  // Installed before the dialog opens, so the dialog has a way to redraw the view while it runs.
  SetShadeOptionsRedraw(RedrawCurrentView);
  const short ok = dialog(&staticMode, &dynamicMode, &nowMode, &flipNormals, &antiAlias, &zBufCurves, &eyeClip,
                          &facetEdges, &useTransparency, &useClipPlanes, &transparency, &transparencyOn,
                          &useEnvironmentMap, &envMap, &clipTransparency, &preset);
  if (!ok) {
    // The dialog may have shown other transparencies meanwhile.
    GL_SetFaceTransparencyPercent(TransparencyIntensity);
    GL_SetTransparencyPercent(ClipPlaneTransparencyIntensity);
    RedrawCurrentView(StaticMode);
    return;
  }
  // Must be worked out while the members still hold the old values; after the assignments below it
  // would always be false. Changing only the dynamic or immediate mode does not set it.
  const bool redraw = staticMode != StaticMode || flipNormals != FlipNormals || zBufCurves != ZBufCurves ||
                      eyeClip != EyeClip || antiAlias != AntiAlias || facetEdges != FacetEdges ||
                      useTransparency != UseTransparency || useClipPlanes != UseClipPlanes ||
                      transparency != TransparencyIntensity || clipTransparency != ClipPlaneTransparencyIntensity ||
                      (globals && transparencyOn != globals->TransparencyOn) ||
                      useEnvironmentMap != UseEnvironmentMap;
  // Also compared before the assignment, so GL is told only of a percentage that changed.
  if (transparency != TransparencyIntensity) GL_SetFaceTransparencyPercent(transparency);
  if (clipTransparency != ClipPlaneTransparencyIntensity) GL_SetTransparencyPercent(clipTransparency);
  StaticMode = staticMode;
  DynamicMode = dynamicMode;
  NowMode = nowMode;
  FlipNormals = flipNormals;
  AntiAlias = antiAlias;
  ZBufCurves = zBufCurves;
  EyeClip = eyeClip;
  FacetEdges = facetEdges;
  UseTransparency = useTransparency;
  UseClipPlanes = useClipPlanes;
  TransparencyIntensity = transparency;
  ClipPlaneTransparencyIntensity = clipTransparency;
  if (globals) globals->TransparencyOn = transparencyOn;
  UseEnvironmentMap = useEnvironmentMap;
  // An existing map is overwritten in place, so other holders of the shared pointer see the new
  // settings. A new object is made only when there was none, and EnvMap is therefore non-null from
  // here on.
  if (EnvMap)
    *EnvMap = envMap;
  else
    EnvMap = std::make_shared<EnvMapSettings>(envMap);
  // The preset name is kept only for the user preset mode. Any other immediate mode clears it, and
  // the loader is then not called.
  RenderPreset = NowMode == kUserPresetMode ? preset : std::string();
  if (!RenderPreset.empty()) LoadPreset(RenderPreset);
  if (redraw) {
    RedrawCurrentView(StaticMode);
    UpdateViewTools();
  }
  // Remembers the last shaded choice; switching to an unshaded mode leaves it alone.
  if (IsShadedDisplayMode(StaticMode)) UserShadedStaticMode = StaticMode;
  // Written at once, so that a crash does not lose the accepted choice.
  Save(*this);
  if (gDialogsPath.empty()) {
    EnvMap->WriteIni();
  } else {
    IniFile ini(gDialogsPath);
    EnvMap->WriteIni(ini);
  }
}

void RenderNowCommand() {
  ShadedRenderOptions* options = gRenderOptions;
  if (!options) return;
  // NowMode serves for this one redraw. CurrentMode is then set to StaticMode, so the immediate
  // mode is not recorded as the current one.
  RedrawCurrentView(options->NowMode);
  options->CurrentMode = options->StaticMode;
}
