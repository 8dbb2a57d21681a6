#pragma once
// A named snapshot of the shown layers, the current layer and the view.
#include <set>
#include <string>

#include "cad_entities/core/LayerItem.h"
#include "display/view/ViewData.h"
#include "files/stream/ModelStream.h"

class IdMapper;

class LayerPreset {
 public:
  explicit LayerPreset(std::string presetName = {});

  void SetShown(LayerId id, bool on);
  bool IsShown(LayerId id) const { return shownLayers.count(id) != 0; }
  void SetCurrentLayer(LayerId id);
  LayerId CurrentLayer() const { return currentLayer; }
  void SetName(const std::string& text) { name = text; }
  std::string GetName() const { return name; }
  void SetView(const ViewData& v) { view = v; }
  ViewData GetView() const { return view; }
  void Clear();
  // Drops the ids that no longer name a layer of the active table.
  void Purge();
  const std::set<LayerId>& ShownLayers() const { return shownLayers; }

  bool Write(ModelStream* file, short kind) const;
  bool Read(ModelStream* file, short kind, const IdMapper& mapper);

 private:
  std::set<LayerId> shownLayers;
  LayerId currentLayer = kNoLayer;
  std::string name;
  ViewData view;
};
