#pragma once
// What the entity model asks of the layer table and of the display before
// those exist in a document. Each is installed by its owner; when none is
// installed the entity model behaves as a document without a layer table
// (every layer shown, current layer 0, no layer colours) that draws nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cad_entities/core/Pen.h"

class EntData;
struct Pt3D;

class EntLayerAccess {
 public:
  virtual ~EntLayerAccess() = default;
  virtual bool IsLayerShown(short layerId) const = 0;
  // The layer's own shown switch, whatever its parents; undo puts it back.
  virtual bool IsLayerOwnShown(short layerId) const { return IsLayerShown(layerId); }
  virtual short CurrentLayerId() const = 0;
  // True with the colour when the layer carries its own colour.
  virtual bool LayerColor(short layerId, RGBColor* color) const = 0;
  // Layer changes replayed by undo; false when they cannot be done.
  virtual bool SetLayerShown(short layerId, bool shown) = 0;
  virtual bool SetCurrentLayer(short layerId) = 0;
  virtual bool DeleteLayer(short layerId) = 0;
};

extern EntLayerAccess* gEntLayers;

namespace ent_detail {
// The answers of the layer table kept during a pass, by layer id; -1 not
// asked yet.
struct LayerAnswers {
  int depth = 0;
  const EntLayerAccess* layers = nullptr;
  std::vector<std::int8_t> shown;
  std::vector<std::int8_t> coloured;
  std::vector<RGBColor> colours;

  bool Held() const { return depth > 0 && layers == gEntLayers; }
  static std::size_t Slot(short layerId) { return static_cast<std::uint16_t>(layerId); }
};
inline constinit LayerAnswers gLayerAnswers;
bool AskLayerShown(short layerId);
bool AskLayerColor(short layerId, RGBColor* color);
}  // namespace ent_detail

// A redraw asks these of every entity: an answer its pass keeps is read
// here without a call.
inline bool EntLayerShown(short layerId) {
  const ent_detail::LayerAnswers& kept = ent_detail::gLayerAnswers;
  const std::size_t slot = ent_detail::LayerAnswers::Slot(layerId);
  if (gEntLayers && kept.Held() && slot < kept.shown.size() && kept.shown[slot] >= 0) return kept.shown[slot] != 0;
  return ent_detail::AskLayerShown(layerId);
}
// True with the colour when the layer carries its own colour.
inline bool EntLayerColor(short layerId, RGBColor* color) {
  const ent_detail::LayerAnswers& kept = ent_detail::gLayerAnswers;
  const std::size_t slot = ent_detail::LayerAnswers::Slot(layerId);
  if (gEntLayers && kept.Held() && slot < kept.coloured.size() && slot < kept.colours.size() &&
      kept.coloured[slot] >= 0) {
    if (kept.coloured[slot] && color) *color = kept.colours[slot];
    return kept.coloured[slot] != 0;
  }
  return ent_detail::AskLayerColor(layerId, color);
}
short EntCurrentLayerId();

// While one lives, EntLayerShown and EntLayerColor ask the layer table once
// per layer and keep the answers: for a pass over every entity of the
// document (a redraw, a refresh of the extents) that changes no layer.
// Passes nest; the outermost one decides how long the answers are kept.
class EntLayerPass {
 public:
  EntLayerPass();
  ~EntLayerPass();
  EntLayerPass(const EntLayerPass&) = delete;
  EntLayerPass& operator=(const EntLayerPass&) = delete;
};

// Draws one entity in a drawing mode (1 normal, 5 erase, ...).
using EntDrawFn = void (*)(EntData* entity, short mode);
// Replaces the drawing of every entity's geometry (tests).
void SetEntityDrawHook(EntDrawFn hook);
EntDrawFn GetEntityDrawHook();

// How entities are drawn: the entity display of the drawing library installs
// it; without it entities are only marked as drawn.
struct EntityDrawing {
  // Draws or erases the entity (EntData::Draw).
  EntDrawFn draw = nullptr;
  // Draws the entity's geometry (EntData::DrawGeometry).
  EntDrawFn drawGeometry = nullptr;
  // Plain strokes of the curve marks (combs, direction ticks) at line width 1.
  void (*polyline)(int count, const Pt3D* points) = nullptr;
  void (*marker)(const Pt3D& point, short markerMode) = nullptr;
  // Writes a circle or arc as one arc of the PostScript output, with the
  // entity's pen and its point marks; false (nothing written) when no
  // output takes it.
  bool (*postScriptArc)(EntData* entity, short mode, const Pt3D& centre, double radius, double startAngle,
                        double endAngle) = nullptr;
  // Lets go of what the display keeps for an entity that goes away.
  EntDrawFn forget = nullptr;
  // The entity's pen for the drawing mode (EntData::SetDrawPen).
  EntDrawFn pen = nullptr;
  // What is drawn over an entity's geometry in the mode: its point markers
  // when shown, its selection handles, its referenced points.
  EntDrawFn marks = nullptr;
  // The twelve edges of a box of eight corners (BoxCorners order).
  void (*boxEdges)(const Pt3D* corners) = nullptr;
  // An arrowhead at the point.
  void (*arrow)(const Pt3D& point) = nullptr;
  // The shaded display's pass over see-through entities: 0 the opaque pass,
  // 1 the see-through pass, -1 when every entity is drawn in one pass
  // (wire frame, or see-through drawing off).
  int (*seeThroughPass)() = nullptr;
};

void SetEntityDrawing(const EntityDrawing& drawing);
const EntityDrawing& GetEntityDrawing();
