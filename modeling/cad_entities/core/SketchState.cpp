/*
 * Keeps one process-wide sketch record in a function-local static, which the reset and both
 * accessors share, and builds the numbered layer names. Resetting probes the current layer table
 * with those names, so the sketch number it picks is right only for the table in place at that
 * moment.
 */
#include "cad_entities/core/SketchState.h"

#include "base/CLocaleNumbers.h"
#include "base/LanguageText.h"
#include "cad_entities/core/LayerClass.h"
#include "display/view/ShadedRenderOptions.h"

namespace {

constexpr std::uint32_t kTextSketch = 4586;
constexpr std::uint32_t kTextSketches = 5163;

}  // namespace

SketchState& CurrentSketchState() {
  static SketchState state;
  return state;
}

std::string SketchLayerName(std::uint32_t text, int n) {
  return CFormatText("%s %d", LanguageText(text).c_str(), n);
}

std::string SketchLayerName(int n) { return SketchLayerName(kTextSketch, n); }

// Looks the layer up before creating it, so repeated calls keep using one parent at the root.
std::uint16_t SketchParentLayer() {
  if (!gLayers) return kNoLayer;
  const std::string name = LanguageText(kTextSketches);
  const LayerId found = gLayers->FindLayerByName(name.c_str(), false, kRootLayer);
  return found != kNoLayer ? found : gLayers->CreateLayer(name.c_str(), kRootLayer, false);
}

void ResetSketchState() {
  SketchState& s = CurrentSketchState();
  s.CurrentSketch = nullptr;
  s.SupportEntity = nullptr;
  s.SketchMode = 0;
  s.MemberLayer = s.ConstraintLayer = s.SketchLayer3 = s.SketchLayer = s.SketchLayer5 = 0;
  s.PlaneOffset = 0.0;
  s.SupportLayer = 0;
  s.SupportInternal = 0;
  s.SupportFaceId = 0;
  s.SupportFaceU = s.SupportFaceV = 0.0;
  s.SupportKnown = 0;
  s.SketchWindow = -1;
  s.KeepShownLayers = 1;
  s.SketchNumber = 1;
  s.SavedDisplayMode = CurrentDisplayMode();
  if (!gLayers) return;
  // With "Sketch 1" and "Sketch 2" present the loop stops at 3. The INT16_MAX bound keeps the
  // 16-bit number from overflowing, and without a table the number stays 1.
  while (s.SketchNumber < INT16_MAX &&
         gLayers->FindLayerByName(SketchLayerName(s.SketchNumber).c_str(), true, kNoLayer) != kNoLayer)
    ++s.SketchNumber;
}

std::int16_t SketchModeActive() { return CurrentSketchState().SketchMode; }

EntData* CurrentSketchEntity() { return CurrentSketchState().CurrentSketch; }
