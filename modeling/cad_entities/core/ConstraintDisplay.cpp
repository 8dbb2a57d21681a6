/*
 * Keeps the display settings of constraint sketches in one static record that the functions here
 * reach through Settings(). Setters hand back the value they replace, so a caller can restore it
 * later. The Dcm functions only convert arguments and pass them on; switching the layer display
 * can also change the layer table.
 */
#include "cad_entities/core/ConstraintDisplay.h"
#include "cad_entities/core/SketchState.h"

#include <array>

#include "cad_entities/core/LayerClass.h"

namespace {

struct ConstraintDisplay {
  std::array<RGBColor, 4> colors{};
  bool showLayer = true;
  std::int16_t solverFlag = 0;
};

ConstraintDisplay& Settings() {
  static ConstraintDisplay settings;
  return settings;
}

bool KnownState(int state) { return state >= 1 && state <= 4; }

}  // namespace

RGBColor SetConstraintStateColor(int state, RGBColor color) {
  if (!KnownState(state)) return RGBColor{};
  // States count from 1 and slots from 0, so state 4 uses slot 3.
  RGBColor& slot = Settings().colors[static_cast<std::size_t>(state - 1)];
  const RGBColor previous = slot;
  slot = color;
  return previous;
}

RGBColor GetConstraintStateColor(int state) {
  return KnownState(state) ? Settings().colors[static_cast<std::size_t>(state - 1)] : RGBColor{};
}

bool SetShowConstraintLayer(bool show) {
  const bool previous = Settings().showLayer;
  Settings().showLayer = show;
  const SketchState& mode = CurrentSketchState();
  const auto id = static_cast<LayerId>(mode.ConstraintLayer);
  // The switch is stored in any case, but a layer is touched only when a sketch is current, its
  // layer exists and is not the root, and its visibility differs.
  if (mode.CurrentSketch && id != kRootLayer && gLayers && gLayers->LayerExists(id) &&
      gLayers->IsLayerShown(id) != show)
    gLayers->SetLayerShown(id, show);
  return previous;
}

bool GetShowConstraintLayer() { return Settings().showLayer; }

void DcmGetStateColor(RGBColor* color, int state) {
  if (color) *color = GetConstraintStateColor(state);
}

void DcmSetStateColor(RGBColor* previous, int state, const RGBColor& color) {
  // The old colour is held locally until the new one is stored, so previous and color may refer to
  // the same object.
  const RGBColor old = SetConstraintStateColor(state, color);
  if (previous) *previous = old;
}

std::int16_t DcmGetShowConstrLayer() { return GetShowConstraintLayer() ? 1 : 0; }

std::int16_t DcmSetShowConstrLayer(std::int16_t show) { return SetShowConstraintLayer(show != 0) ? 1 : 0; }

std::int16_t SetSketchSolverFlag(std::int16_t value) {
  const std::int16_t previous = Settings().solverFlag;
  Settings().solverFlag = value;
  return previous;
}

std::int16_t GetSketchSolverFlag() { return Settings().solverFlag; }
