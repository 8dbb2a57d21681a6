#include "cad_entities/core/commands/SketchModeLayers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SketchLinks.h"
#include "cad_entities/core/SketchState.h"
#include "cad_entities/solids/SolidClass.h"

namespace {

// The names of the member, constraint, third and fifth layer, in the order
// the sketch solid keeps their ids.
constexpr std::array<std::uint32_t, 4> kTextSubLayers = {kSketchMemberLayerText, kSketchConstraintLayerText,
                                                          kSketchAidsLayerText, kSketchConstructionLayerText};

bool Usable(std::int16_t id) {
  const auto layer = static_cast<LayerId>(id);
  return layer != kRootLayer && layer != kNoLayer && gLayers->LayerExists(layer);
}

// A sketch's layer sits under the sketch parent layer, its four others under
// it.
bool UsableUnder(std::int16_t id, LayerId parent) {
  return Usable(id) && gLayers->GetParentLayer(static_cast<LayerId>(id)) == parent;
}

std::array<std::int16_t*, 4> SubLayerSlots(SketchState& s) {
  return {&s.MemberLayer, &s.ConstraintLayer, &s.SketchLayer3, &s.SketchLayer5};
}

void Show(std::int16_t id, bool on) {
  if (gLayers->LayerExists(static_cast<LayerId>(id))) gLayers->SetLayerState(static_cast<LayerId>(id), on, LAYER_SHOWN);
}

bool OwnShown(LayerId id) { return gLayers->TestLayerState(id, LAYER_SHOWN); }

// The sketch solid, its plane and its axis lines sit on the sketch layer.
void MoveFrameEntities(SolidClass* sketch, std::int16_t layer) {
  sketch->Header.LayerId = layer;
  if (EntData* plane = LinkSource(sketch, LINK_SKETCH, 1)) plane->Header.LayerId = layer;
  for (int n = 1; n <= 2; ++n)
    if (EntData* axis = LinkSource(sketch, LINK_SKETCH_AXIS, n)) axis->Header.LayerId = layer;
}

}  // namespace

void TakeSketchLayers(SolidClass* sketch) {
  SketchState& s = CurrentSketchState();
  SketchFrame& frame = sketch->data.sketch;
  s.SketchLayer = sketch->Header.LayerId;
  const auto slots = SubLayerSlots(s);
  for (std::size_t i = 0; i < slots.size(); ++i) *slots[i] = frame.layerIds[i];
  if (!gLayers) return;
  bool remade = false;
  const LayerId parent = SketchParentLayer();
  if (!UsableUnder(s.SketchLayer, parent)) {
    s.SketchLayer =
        static_cast<std::int16_t>(gLayers->CreateLayer(SketchLayerName(s.SketchNumber).c_str(), parent, false));
    MoveFrameEntities(sketch, s.SketchLayer);
    remade = true;
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (UsableUnder(*slots[i], static_cast<LayerId>(s.SketchLayer))) continue;
    *slots[i] = static_cast<std::int16_t>(gLayers->CreateLayer(
        SketchLayerName(kTextSubLayers[i], s.SketchNumber).c_str(), static_cast<LayerId>(s.SketchLayer), false));
    frame.layerIds[i] = *slots[i];
    remade = true;
  }
  if (remade) NotifyLayerChange(kLayerCreated, true);
}

void SetUpSketchLayers(SolidClass* sketch) {
  SketchState& s = CurrentSketchState();
  if (!gLayers) return;
  s.SavedCurrentLayer = static_cast<std::int16_t>(gLayers->CurrentLayerId());
  s.SavedShownLayers.clear();
  for (LayerId id = gLayers->FirstLayer(kAllLayerKinds, true, kNoLayer); id != kNoLayer;
       id = gLayers->NextLayer(id, kAllLayerKinds, true, kNoLayer))
    if (OwnShown(id)) s.SavedShownLayers.push_back(static_cast<std::int16_t>(id));
  const auto parent = static_cast<std::int16_t>(SketchParentLayer());
  const bool layer3Shown = OwnShown(static_cast<LayerId>(s.SketchLayer3));
  const bool constraintShown = OwnShown(static_cast<LayerId>(s.ConstraintLayer));
  for (std::int16_t id : {parent, s.SketchLayer, s.MemberLayer}) Show(id, true);
  gLayers->SetCurrentLayer(static_cast<LayerId>(s.MemberLayer));
  if (s.SupportEntity) {
    s.SupportEntity->Header.Locked = 1;
    if (constraintShown) Show(s.ConstraintLayer, true);
    if (layer3Shown) Show(s.SketchLayer3, true);
  } else {
    Show(s.SketchLayer3, true);
  }
  // The layers above the sketch's own stay shown too, or they would hide it.
  std::vector<LayerId> kept = {static_cast<LayerId>(parent),          static_cast<LayerId>(s.SketchLayer),
                               static_cast<LayerId>(s.MemberLayer),   static_cast<LayerId>(s.ConstraintLayer),
                               static_cast<LayerId>(s.SketchLayer3)};
  for (LayerId at = gLayers->GetParentLayer(static_cast<LayerId>(s.SketchLayer)); at != kRootLayer && at != kNoLayer;
       at = gLayers->GetParentLayer(at)) {
    kept.push_back(at);
    Show(static_cast<std::int16_t>(at), true);
  }
  for (LayerId id = gLayers->FirstLayer(kAllLayerKinds, true, kNoLayer); id != kNoLayer;
       id = gLayers->NextLayer(id, kAllLayerKinds, true, kNoLayer))
    if (std::find(kept.begin(), kept.end(), id) == kept.end()) gLayers->SetLayerState(id, false, LAYER_SHOWN);
  const SketchFrame& frame = sketch->data.sketch;
  Show(s.SketchLayer3, frame.layerShown[0] != 0);
  Show(s.ConstraintLayer, frame.layerShown[1] != 0);
  NotifyLayerChange(kLayerShownChanged, true);
}

void RestoreSketchLayers(SolidClass* sketch, EntData* plane, bool deleted) {
  SketchState& s = CurrentSketchState();
  if (!gLayers) return;
  SketchFrame& frame = sketch->data.sketch;
  frame.layerShown[0] = gLayers->IsLayerShown(static_cast<LayerId>(s.SketchLayer3)) ? 1 : 0;
  frame.layerShown[1] = gLayers->IsLayerShown(static_cast<LayerId>(s.ConstraintLayer)) ? 1 : 0;
  if (gLayers->LayerExists(static_cast<LayerId>(s.SavedCurrentLayer))) {
    gLayers->SetCurrentLayer(static_cast<LayerId>(s.SavedCurrentLayer));
    Show(s.SavedCurrentLayer, true);
  }
  for (std::int16_t id : s.SavedShownLayers) Show(id, true);
  if (plane) plane->Header.Locked = 0;
  const auto wasShown = [&](std::int16_t id) {
    return std::find(s.SavedShownLayers.begin(), s.SavedShownLayers.end(), id) != s.SavedShownLayers.end();
  };
  if (!s.SupportEntity) {
    const auto parent = static_cast<std::int16_t>(SketchParentLayer());
    for (std::int16_t id : {parent, s.SketchLayer, s.MemberLayer})
      if (!s.KeepShownLayers || !wasShown(id)) Show(id, true);
    for (std::int16_t id : {s.ConstraintLayer, s.SketchLayer3, s.SketchLayer5})
      if (!s.KeepShownLayers || !wasShown(id)) Show(id, false);
  } else {
    if (!s.KeepShownLayers)
      for (std::int16_t id : {s.ConstraintLayer, s.SketchLayer3, s.SketchLayer5}) Show(id, false);
    s.SupportEntity->Header.Locked = 0;
  }
  if (deleted) {
    // Only layers nothing lives on go: the user may have put other
    // entities on them.
    for (std::int16_t id : {s.MemberLayer, s.ConstraintLayer, s.SketchLayer3, s.SketchLayer5, s.SketchLayer})
      if (Usable(id) && !gLayers->IsLayerUsed(static_cast<LayerId>(id), nullptr))
        gLayers->DeleteLayer(static_cast<LayerId>(id), false, false);
    NotifyLayerChange(kLayerDeleted, true);
  }
  NotifyLayerChange(kLayerShownChanged, true);
}
