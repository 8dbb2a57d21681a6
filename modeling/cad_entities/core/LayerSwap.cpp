/*
 * Exchanges or duplicates whole layer tables while keeping each layer's id, which is its slot in
 * the list. Swap trades the lists of item pointers, so no layer is created or freed; CopyFrom
 * drops its own layers and builds new ones in two passes, first the items and then the links
 * between them.
 */
#include "cad_entities/core/LayerClass.h"

#include <utility>

#include "cad_entities/core/LayerItem.h"

void LayerClass::Swap(LayerClass& other) {
  if (&other == this) return;
  // The lists hold pointers: copies exchange the items without touching them.
  const zolList held(items);
  items = other.items;
  other.items = held;
  // Each index was built from the items the table has just given away, so the next search must
  // build it anew.
  nameIndex.Invalidate();
  other.nameIndex.Invalidate();
  // Zero suits either list, as Register searches upward from here for an empty slot.
  firstFreeSlot = other.firstFreeSlot = 0;
  std::swap(currentLayer, other.currentLayer);
  std::swap(dimensionLayer, other.dimensionLayer);
  presets.swap(other.presets);
  currentPresetName.swap(other.currentPresetName);
}

void LayerClass::CopyFrom(const LayerClass& other) {
  if (&other == this) return;
  DeleteSubtree(kRootLayer, false);
  items.Clear();
  firstFreeSlot = 0;
  nameIndex.Invalidate();
  // Every slot in its place, the empty ones too, so that the ids stay.
  for (int i = 0; i < other.items.Count(); ++i) {
    const auto* source = static_cast<const LayerItem*>(other.items.Get(i));
    LayerItem* copy = nullptr;
    if (source) {
      copy = new LayerItem(source->Kind(), source->name.c_str(), source->state.Get(), source->ownPen, source->pen,
                           source->mode);
      copy->id = source->id;
      copy->color = source->color;
      copy->note = source->note;
      copy->childNameCounter = source->childNameCounter;
    }
    items.Add(copy);
  }
  // Turns a link of the source into the copy with the same id; it needs all copies in place, hence
  // the second pass.
  const auto same = [this](const LayerItem* source) { return source ? GetLayerNode(source->id) : nullptr; };
  for (int i = 0; i < other.items.Count(); ++i) {
    const auto* source = static_cast<const LayerItem*>(other.items.Get(i));
    LayerItem* copy = GetLayerNode(static_cast<LayerId>(i));
    if (!source || !copy) continue;
    copy->parent = same(source->parent);
    copy->prev = same(source->prev);
    copy->next = same(source->next);
    copy->firstChild = same(source->firstChild);
  }
  currentLayer = other.currentLayer;
  dimensionLayer = other.dimensionLayer;
  presets = other.presets;
  currentPresetName = other.currentPresetName;
}
