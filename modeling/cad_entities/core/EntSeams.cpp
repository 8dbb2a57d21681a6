/*
 * Holds the installed layer table, draw hook and drawing callbacks, and fills the layer answers
 * that the inline EntLayerShown and EntLayerColor read first. Those two come here when no kept
 * answer serves them. Inside an EntLayerPass the table's reply is stored under the layer's slot;
 * outside one it is passed straight on.
 */
#include "cad_entities/core/EntSeams.h"

#include <cstddef>
#include <vector>

EntLayerAccess* gEntLayers = nullptr;

namespace {
EntDrawFn gDrawHook = nullptr;
EntityDrawing gDrawing;

template <class T>
void Reach(std::vector<T>& v, std::size_t slot, T unknown) {
  if (slot >= v.size()) v.resize(slot + 1, unknown);
}

ent_detail::LayerAnswers& gAnswers = ent_detail::gLayerAnswers;

}  // namespace

EntLayerPass::EntLayerPass() {
  if (gAnswers.depth++ > 0) return;
  // The table is noted so that Held() turns false if another one is installed during the pass; the
  // answers kept then no longer serve.
  gAnswers.layers = gEntLayers;
  gAnswers.shown.clear();
  gAnswers.coloured.clear();
  gAnswers.colours.clear();
}

EntLayerPass::~EntLayerPass() { --gAnswers.depth; }

bool ent_detail::AskLayerShown(short layerId) {
  if (!gEntLayers) return true;
  if (!gAnswers.Held()) return gEntLayers->IsLayerShown(layerId);
  // The slot is the id as an unsigned 16-bit number, so -1 becomes 65535 and not a negative index.
  const std::size_t slot = ent_detail::LayerAnswers::Slot(layerId);
  Reach<std::int8_t>(gAnswers.shown, slot, -1);
  std::int8_t& answer = gAnswers.shown[slot];
  if (answer < 0) answer = gEntLayers->IsLayerShown(layerId) ? 1 : 0;
  return answer != 0;
}

bool ent_detail::AskLayerColor(short layerId, RGBColor* color) {
  if (!gEntLayers) return false;
  if (!gAnswers.Held()) return gEntLayers->LayerColor(layerId, color);
  const std::size_t slot = ent_detail::LayerAnswers::Slot(layerId);
  Reach<std::int8_t>(gAnswers.coloured, slot, -1);
  Reach<RGBColor>(gAnswers.colours, slot, RGBColor{});
  std::int8_t& answer = gAnswers.coloured[slot];
  // The colour is stored even if this caller passed no place for it, so a later caller can have
  // it.
  if (answer < 0) answer = gEntLayers->LayerColor(layerId, &gAnswers.colours[slot]) ? 1 : 0;
  if (answer && color) *color = gAnswers.colours[slot];
  return answer != 0;
}

short EntCurrentLayerId() { return gEntLayers ? gEntLayers->CurrentLayerId() : 0; }

void SetEntityDrawHook(EntDrawFn hook) { gDrawHook = hook; }

void SetEntityDrawing(const EntityDrawing& drawing) { gDrawing = drawing; }

const EntityDrawing& GetEntityDrawing() { return gDrawing; }

EntDrawFn GetEntityDrawHook() { return gDrawHook; }
