/*
 * Keeps the states, colours and pens of the layers and works out what a layer gets from its
 * ancestors. The shown, locked, selectable and colour-use setters go through SetLayerState, which
 * changes the layer's own bits only; bulk calls walk the tree with SetStateAll and notify once
 * afterwards where they notify at all. The queries that look at ancestors climb from the parent to
 * just below the root, whose own state never counts. SetCurrentLayer moves the current mark and
 * may hand a pen to the host.
 */
#include "cad_entities/core/LayerClass.h"

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LayerNotify.h"

namespace {

// Stands for no palette colour in both directions: setting it stops the use of the layer's colour,
// and a colour that is not found is returned as it.
constexpr int kNoPaletteIndex = 255;
constexpr int kBasicColors = 10;
// The slots below hold the root (0), Construction (1) and Dimension (2) in a table with default
// layers.
constexpr LayerId kFirstPlainLayer = 3;

bool IsRoot(const LayerItem* item) { return !item || item->id == kRootLayer; }

}  // namespace

bool LayerClass::SetLayerState(LayerId id, bool on, std::uint32_t mask) {
  LayerItem* item = GetLayerNode(id);
  // The kind shares the state word, so its bits are stripped; a mask of kind bits alone changes
  // nothing and returns false. Otherwise the result is the state before the change.
  mask &= ~kLayerKindBits;
  if (!item || mask == 0) return false;
  const bool wasSet = item->state.TestAll(mask);
  item->state.Change(mask, on);
  return wasSet;
}

bool LayerClass::ToggleLayerState(LayerId id, std::uint32_t mask) {
  return SetLayerState(id, !TestLayerState(id, mask), mask);
}

bool LayerClass::TestLayerState(LayerId id, std::uint32_t mask) const {
  const LayerItem* item = GetLayerNode(id);
  return item && item->state.TestAll(mask);
}

bool LayerClass::SetStateAll(bool on, std::uint32_t mask, int kindMask, bool deep, LayerId top) {
  bool any = false;
  for (LayerId id = FirstLayer(kindMask, deep, top); id != kNoLayer; id = NextLayer(id, kindMask, deep, top)) {
    SetLayerState(id, on, mask);
    any = true;
  }
  return any;
}

void LayerClass::SetLayerShown(LayerId id, bool on) {
  SetLayerState(id, on, LAYER_SHOWN);
  NotifyLayerChange(kLayerShownChanged, false);
  GetLayerHost().LeaveDrawingViewEditing();
}

void LayerClass::ToggleLayerShown(LayerId id) { SetLayerShown(id, !TestLayerState(id, LAYER_SHOWN)); }

void LayerClass::ShowAllLayers(bool on, int kindMask, bool deep, LayerId top) {
  SetStateAll(on, LAYER_SHOWN, kindMask, deep, top);
  // The current layer always stays shown; the notification below covers it.
  if (!on) SetLayerState(currentLayer, true, LAYER_SHOWN);
  NotifyLayerChange(kLayerShownChanged, false);
  GetLayerHost().LeaveDrawingViewEditing();
}

bool LayerClass::IsLayerShown(LayerId id, bool* outOwn, bool* outHiddenByAncestor) const {
  const LayerItem* item = GetLayerNode(id);
  if (outOwn) *outOwn = false;
  if (outHiddenByAncestor) *outHiddenByAncestor = false;
  if (!item) return false;
  const bool own = item->state.TestAll(LAYER_SHOWN);
  if (outOwn) *outOwn = own;
  bool shown = own;
  // A layer that is off itself is not reported as hidden by an ancestor, because the climb starts
  // only when its own bit is set.
  if (own) {
    for (const LayerItem* at = item->parent; !IsRoot(at); at = at->parent) {
      if (at->state.TestAll(LAYER_SHOWN)) continue;
      shown = false;
      if (outHiddenByAncestor) *outHiddenByAncestor = true;
      break;
    }
  }
  // The current layer counts as shown even below a hidden ancestor; outHiddenByAncestor may then
  // be true along with a true result.
  return shown || item->state.TestAll(LAYER_CURRENT);
}

void LayerClass::SetLayerLocked(LayerId id, bool on) { SetLayerState(id, on, LAYER_LOCKED); }

void LayerClass::ToggleLayerLocked(LayerId id) { ToggleLayerState(id, LAYER_LOCKED); }

void LayerClass::LockAllLayers(bool on, int kindMask, bool deep, LayerId top) {
  SetStateAll(on, LAYER_LOCKED, kindMask, deep, top);
  NotifyLayerChange(on ? kLayersLocked : kLayersUnlocked, false);
}

namespace {

// The own bit, or the bit of any ancestor below the root.
bool InheritedState(const LayerItem* item, std::uint32_t bit, bool* outOwn, bool* outInherited) {
  if (outOwn) *outOwn = false;
  if (outInherited) *outInherited = false;
  if (!item) return false;
  const bool own = item->state.TestAll(bit);
  if (outOwn) *outOwn = own;
  // The climb runs even when the own bit is set, so that outInherited is filled in either way. One
  // ancestor with the bit is enough here, whereas being shown needs every ancestor below the root.
  for (const LayerItem* at = item->parent; !IsRoot(at); at = at->parent) {
    if (!at->state.TestAll(bit)) continue;
    if (outInherited) *outInherited = true;
    return true;
  }
  return own;
}

}  // namespace

bool LayerClass::IsLayerLocked(LayerId id, bool* outOwn, bool* outInherited) const {
  return InheritedState(GetLayerNode(id), LAYER_LOCKED, outOwn, outInherited);
}

void LayerClass::SetLayerSelectable(LayerId id, bool on) {
  SetLayerState(id, on, LAYER_SELECTABLE);
  NotifyLayerChange(kLayerSelectableChanged, false);
}

void LayerClass::SetSelectableAll(bool on, int kindMask, bool deep, LayerId top) {
  SetStateAll(on, LAYER_SELECTABLE, kindMask, deep, top);
  NotifyLayerChange(kLayerSelectableChanged, false);
}

bool LayerClass::IsLayerSelectable(LayerId id) const { return TestLayerState(id, LAYER_SELECTABLE); }

void LayerClass::SetLayerColorUsed(LayerId id, bool on) { SetLayerState(id, on, LAYER_USECOLOR); }

void LayerClass::ToggleLayerColorUsed(LayerId id) { ToggleLayerState(id, LAYER_USECOLOR); }

void LayerClass::SetColorUsedAll(bool on, int kindMask, bool deep, LayerId top) {
  SetStateAll(on, LAYER_USECOLOR, kindMask, deep, top);
}

bool LayerClass::IsLayerColorSet(LayerId id, bool* outOwn, bool* outInherited) const {
  return InheritedState(GetLayerNode(id), LAYER_USECOLOR, outOwn, outInherited);
}

bool LayerClass::SetLayerColor(LayerId id, RGBColor rgb) {
  LayerItem* item = GetLayerNode(id);
  if (!item) return false;
  item->color = rgb;
  item->state.Change(LAYER_USECOLOR, true);
  return true;
}

bool LayerClass::SetLayerColorIndex(LayerId id, int index) {
  LayerItem* item = GetLayerNode(id);
  if (!item) return false;
  if (index == kNoPaletteIndex) {
    // The stored colour stays and only its use is switched off. An index other than 255 and 0 to
    // 9, such as 12, changes nothing and still returns true.
    item->state.Change(LAYER_USECOLOR, false);
  } else if (index >= 0 && index < kBasicColors) {
    RGBColor color;
    // Without a palette the index names no colour and the layer keeps its own.
    if (!GetLayerHost().PaletteColor(index, &color)) return false;
    item->color = color;
    item->state.Change(LAYER_USECOLOR, true);
  }
  return true;
}

bool LayerClass::GetLayerColor(LayerId id, RGBColor* outEffective, RGBColor* outOwn, bool* outInherited) const {
  const LayerItem* item = GetLayerNode(id);
  if (outInherited) *outInherited = false;
  if (!item) return false;
  RGBColor effective = item->color;
  if (outOwn) *outOwn = item->color;
  // The loop does not stop at the first match, so the outermost colouring ancestor wins: with C in
  // blue B in red A, C gets red. The layer's own use flag is not asked.
  for (const LayerItem* at = item->parent; !IsRoot(at); at = at->parent) {
    if (!at->state.TestAll(LAYER_USECOLOR)) continue;
    effective = at->color;
    if (outInherited) *outInherited = true;
  }
  if (outEffective) *outEffective = effective;
  return true;
}

int LayerClass::PaletteIndexOf(RGBColor color) const {
  const int index = GetLayerHost().FindPaletteColor(color);
  return index >= 0 && index < kBasicColors ? index : kNoPaletteIndex;
}

bool LayerClass::GetLayerColorIndex(LayerId id, int* outEffective, int* outOwn, bool* outInherited) const {
  const LayerItem* item = GetLayerNode(id);
  if (outInherited) *outInherited = false;
  if (!item) return false;
  const int own = PaletteIndexOf(item->color);
  int effective = own;
  if (outOwn) *outOwn = own;
  for (const LayerItem* at = item->parent; !IsRoot(at); at = at->parent) {
    if (!at->state.TestAll(LAYER_USECOLOR)) continue;
    const int index = PaletteIndexOf(at->color);
    // An ancestor whose colour is outside the ten basic ones is passed over, so the index can come
    // from a nearer ancestor than the colour GetLayerColor returns.
    if (index == kNoPaletteIndex) continue;
    effective = index;
    if (outInherited) *outInherited = true;
  }
  if (outEffective) *outEffective = effective;
  return true;
}

bool LayerClass::SetLayerPen(LayerId id, const Pen& pen) {
  LayerItem* item = GetLayerNode(id);
  if (!item) return false;
  item->pen = pen;
  return true;
}

bool LayerClass::GetLayerPen(LayerId id, Pen* outPen) const {
  const LayerItem* item = GetLayerNode(id);
  if (!item) return false;
  if (outPen) *outPen = item->pen;
  return true;
}

Pen LayerClass::LayerPen(LayerId id) const {
  const LayerItem* item = GetLayerNode(id);
  return item ? item->pen : Pen{};
}

void LayerClass::SetCurrentLayerPen(const Pen& pen) { SetLayerPen(currentLayer, pen); }

LayerId LayerClass::SetCurrentLayer(LayerId id) {
  const LayerId previous = currentLayer;
  if (id == previous) return previous;
  LayerItem* before = GetLayerNode(previous);
  LayerItem* after = GetLayerNode(id);
  // The mark is taken off the old layer before the new one gets it. The new layer gets the shown
  // bit as well, so its own state agrees with what IsLayerShown reports for it.
  if (before) before->state.Change(LAYER_CURRENT, false);
  if (after) after->state.Change(LAYER_CURRENT | LAYER_SHOWN, true);
  // The default layers never take part in the pen hand-over.
  const bool handOver = gLayers && previous != kRootLayer && previous != kNoLayer && id != kRootLayer &&
                        id != kNoLayer && id >= kFirstPlainLayer;
  if (handOver) {
    const LayerItem* newItem = gLayers->GetLayerNode(id);
    const LayerItem* oldItem = gLayers->GetLayerNode(previous);
    // The new layer's own pen comes first, then that of the layer being left. If neither has one,
    // the host is not called and the default pen stays as it is.
    const LayerItem* source = newItem && newItem->ownPen ? newItem : oldItem && oldItem->ownPen ? oldItem : nullptr;
    if (source) {
      GetLayerHost().ShowPen(source->pen);
      if (globals) globals->DefaultPen = source->pen;
    }
  }
  currentLayer = id;
  return previous;
}

bool LayerClass::IsInCurrentLayer(LayerId id, bool* outCurrent, bool* outContains) const {
  const bool current = LayerExists(id) && id == currentLayer;
  // True when the current layer lies somewhere below id. The kNoLayer test is needed because
  // IsSubLayerOf takes kNoLayer as an ancestor of every existing layer.
  const bool contains = !current && IsSubLayerOf(currentLayer, id, 0, nullptr) && id != kNoLayer;
  if (outCurrent) *outCurrent = current;
  if (outContains) *outContains = contains;
  return current || contains;
}
