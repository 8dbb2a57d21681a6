#pragma once
// The active document's layer table as the entities see it. It follows
// gLayers, so switching documents needs no new install; while no table is
// active it answers like a document without layers.
#include "cad_entities/core/EntSeams.h"

class LayerTableAccess : public EntLayerAccess {
 public:
  bool IsLayerShown(short layerId) const override;
  bool IsLayerOwnShown(short layerId) const override;
  short CurrentLayerId() const override;
  bool LayerColor(short layerId, RGBColor* color) const override;
  bool SetLayerShown(short layerId, bool shown) override;
  bool SetCurrentLayer(short layerId) override;
  bool DeleteLayer(short layerId) override;
};

// Makes the layer tables the entities' layer access unless another one is
// installed.
void InstallLayerTableAccess();
