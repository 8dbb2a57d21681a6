#include "cad_entities/curves/ConstructionLines.h"

#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/LineClass.h"
#include "undo/UndoManager.h"

namespace {

constexpr const char* kConstructionLayer = "Construction";
constexpr int kUndoDelete = 5;

}  // namespace

void SetConstructionLayer(EntData* entity) {
  if (!entity) return;
  entity->Header.SetSubType(LineSubType::kConstruction);
  entity->SetColor(255, 0, 255);
  if (!gLayers) return;
  LayerId layer = gLayers->FindLayerByName(kConstructionLayer, true, kRootLayer);
  if (layer == kNoLayer) layer = gLayers->CreateLayer(kConstructionLayer, kRootLayer, true);
  if (layer != kNoLayer && gLayers->IsLayerShown(layer)) entity->SetLayer(static_cast<short>(layer), entity);
}

int DeleteConstructionLines() {
  if (!gEntList) return 0;
  int deleted = 0;
  bool grouped = false;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (!entity || !entity->IsVisible() || entity->Header.Kind != EntKind::kLine ||
        entity->Header.SubType != LineSubType::kConstruction)
      continue;
    if (deleted == 0 && gUndo) grouped = gUndo->BeginGroup(LanguageText(kTextDeleteConstructionLines).c_str(), 1);
    entity->Draw(0);
    if (gUndoRecorder)
      entity->UndoAction(kUndoDelete, UndoFlag::kDelete);
    else
      entity->Header.Deleted = 2;  // nothing records: deleted all the same
    ++deleted;
  }
  if (grouped) gUndo->CloseGroup();
  return deleted;
}
