#pragma once
// What the entity model asks of the layer table and of the display before
// those exist in a document. Each is installed by its owner; when none is
// installed the entity model behaves as a document without a layer table
// (every layer shown, current layer 0, no layer colours) that draws nothing.
#include <cstdint>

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

bool EntLayerShown(short layerId);
// True with the colour when the layer carries its own colour.
bool EntLayerColor(short layerId, RGBColor* color);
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
};

void SetEntityDrawing(const EntityDrawing& drawing);
const EntityDrawing& GetEntityDrawing();
