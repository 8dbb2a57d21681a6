#include "cad_entities/core/LayerClass.h"

#include "base/MessageBoxDlg.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/core/LayerTexts.h"

namespace {
// The box's style for an OK and a Cancel button.
constexpr int kOkCancelStyle = 2;
}  // namespace

bool LayerClass::DeleteSubtree(LayerId id, bool fixEntities) {
  LayerItem* item = GetLayerNode(id);
  if (!item) return false;
  while (item->firstChild) DeleteSubtree(item->firstChild->id, fixEntities);
  if (item->state.TestAll(LAYER_CURRENT) || currentLayer == id)
    SetCurrentLayer(item->parent ? item->parent->id : kNoLayer);
  items.Set(id, nullptr);
  if (id < firstFreeSlot) firstFreeSlot = id;
  nameIndex.Remove(NameOf(item), id);
  item->Unlink();
  delete item;
  if (fixEntities) MoveEntitiesOffDeletedLayer(id);
  return true;
}

bool LayerClass::DeleteLayer(LayerId id, bool notify, bool ask) {
  if (!LayerExists(id) || id == currentLayer) return false;
  if (ask && IsLayerUsed(id, nullptr) &&
      RunMessageBoxDlg(LayerText(kTextDeleteUsedLayer), LayerText(kTextDeleteLayerCaption), kOkCancelStyle) == 0)
    return false;
  const bool deleted = DeleteSubtree(id, true);
  if (notify) {
    NotifyLayerChange(kLayerDeleted, true);
    GetLayerHost().LeaveDrawingViewEditing();
  }
  return deleted;
}

bool LayerClass::MoveLayerUp(LayerId id) {
  LayerItem* item = GetLayerNode(id);
  if (!item || !item->prev) return false;
  LayerItem* before = item->prev;
  // Take the item out and put it back in front of its old previous sibling.
  item->prev = before->prev;
  if (before->prev)
    before->prev->next = item;
  else
    item->parent->firstChild = item;
  before->next = item->next;
  if (item->next) item->next->prev = before;
  item->next = before;
  before->prev = item;
  return true;
}

bool LayerClass::MoveLayerDown(LayerId id) {
  LayerItem* item = GetLayerNode(id);
  if (!item || !item->next) return false;
  return MoveLayerUp(item->next->id);
}
