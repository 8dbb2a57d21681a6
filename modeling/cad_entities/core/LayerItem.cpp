#include "cad_entities/core/LayerItem.h"

bool IsValidLayerKind(int kind) {
  return kind == kLayerKindRoot || kind == kLayerKindSystem || kind == kLayerKindUser || kind == kLayerKindOther;
}

LayerItem::LayerItem(int kind, const char* text, std::uint32_t states, bool own, const Pen& p, std::uint8_t m)
    : name(text ? text : ""), state((states & ~kLayerKindBits) | (IsValidLayerKind(kind) ? kind : kLayerKindUser)),
      pen(p), ownPen(own), mode(m) {}

void LayerItem::LinkUnder(LayerItem* newParent) {
  parent = newParent;
  prev = next = nullptr;
  if (!newParent->firstChild) {
    newParent->firstChild = this;
    newParent->lastChildHint = this;
    return;
  }
  LayerItem* last = newParent->lastChildHint;
  if (!last || last->parent != newParent || last->next) {
    last = newParent->firstChild;
    while (last->next) last = last->next;
  }
  last->next = this;
  prev = last;
  newParent->lastChildHint = this;
}

void LayerItem::Unlink() {
  if (parent && parent->lastChildHint == this) parent->lastChildHint = prev;
  if (prev)
    prev->next = next;
  else if (parent)
    parent->firstChild = next;
  if (next) next->prev = prev;
  parent = prev = next = nullptr;
}
