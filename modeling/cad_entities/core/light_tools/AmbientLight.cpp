// The model's ambient light: found, edited through the light source dialog
// and made when the model has none.
#include <new>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/light_tools/LightToolShared.h"
#include "cad_entities/core/light_tools/LightTools.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "ui/commands/Palettes.h"

namespace {

constexpr std::uint32_t kAmbientUndo = 3325;
// "... is not available."
constexpr int kNotAvailableText = 874;
constexpr double kAmbientIntensity = 0.2;
constexpr std::uint8_t kWireframeMode = 1;

double DefaultAmbientIntensity() {
  const LightToolHooks& hooks = GetLightToolHooks();
  return hooks.defaultAmbientIntensity ? hooks.defaultAmbientIntensity() : kAmbientIntensity;
}

}  // namespace

LightClass* FindAmbientLight() {
  if (!gEntList) return nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (entity && !entity->Header.Deleted && entity->Header.Kind == EntKind::kLight &&
        entity->Header.SubType == LightKind::kAmbient)
      if (auto* light = dynamic_cast<LightClass*>(entity)) return light;
  }
  return nullptr;
}

LightClass* ApplyAmbientLight(const RGBColor& colour, double intensity) {
  LightClass* light = FindAmbientLight();
  const bool opened = OpenLightUndo(kAmbientUndo);
  if (light) {
    // The settings before the change, for Undo to give back.
    light->UndoAction(6, 0);
    light->UndoAction(2, 0);
    light->Block.Intensity = intensity;
    light->SetColor(colour);
  } else {
    light = new (std::nothrow) LightClass(LightKind::kAmbient, Pt3D{}, Pt3D{0, 0, 1}, intensity);
    if (!light) {
      CloseLightUndo(opened);
      return nullptr;
    }
    light->Header.Member = 1;
    light->SetColor(colour);
    if (!gEntList || !gEntList->Append(light)) {
      CloseLightUndo(opened);
      delete light;
      return nullptr;
    }
    light->UndoAction(3, 0);
  }
  CloseLightUndo(opened);
  light->Regenerate();
  return light;
}

std::int16_t EditAmbientLight() {
  const LightToolHooks& hooks = GetLightToolHooks();
  if (!hooks.lightSourceDialog) {
    ShowStatusText(1, kNotAvailableText);
    return 1;
  }
  const LightClass* existing = FindAmbientLight();
  double intensity = existing ? existing->Block.Intensity : DefaultAmbientIntensity();
  RGBColor colour = existing ? existing->GetColor() : RGBColor{255, 255, 255};
  if (!hooks.lightSourceDialog(&colour, &intensity)) return 1;
  ApplyAmbientLight(colour, intensity);
  const std::uint8_t mode = CurrentDisplayMode();
  if (mode != kWireframeMode && gWinView) gWinView->RedrawInMode(mode, 1, 1, nullptr);
  return 1;
}
