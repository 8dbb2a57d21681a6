// Layers and attributes through the entity-building interface.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LayerClass.h"

namespace {

EntApiPatternTable gPatternTable;

constexpr std::uint8_t kSymbolDefinition = 1;
constexpr char kSymbolLayerName[] = "SymbolConLayer";

bool IsSymbolDefinition(const EntData* e) {
  return e->Header.Kind == EntKind::kSymbol && e->Header.SubType == kSymbolDefinition;
}

// The named user layer, or kNoLayer.
LayerId Named(const char* name) {
  if (!name || !gLayers) return kNoLayer;
  return gLayers->FindLayerByName(name, true, kNoLayer);
}

bool Exists(LayerId id) { return gLayers && id != kNoLayer && gLayers->LayerExists(id); }

void CopyText(char* buffer, int length, const char* text) {
  const std::size_t n = std::min(std::strlen(text), static_cast<std::size_t>(length - 1));
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
}

}  // namespace

std::int16_t GetSymbolConLayer() {
  if (!gLayers) return -1;
  LayerId id = gLayers->FindSystemLayer(kSymbolLayerName, true, kNoLayer);
  if (id == kNoLayer) id = gLayers->CreateSystemLayer(kSymbolLayerName, kRootLayer, true);
  return id == kNoLayer ? -1 : static_cast<std::int16_t>(id);
}

namespace EntApi {

std::int16_t LayerIdByName(const char* name) {
  const LayerId id = Named(name);
  return id == kNoLayer ? -1 : static_cast<std::int16_t>(id);
}

EntApiStatus FindLayer(const char* name, std::int16_t* outId) {
  if (!name || !outId) return kRefused;
  *outId = LayerIdByName(name);
  return *outId == -1 ? kRefused : kDone;
}

EntApiStatus ShowLayer(const char* name, std::int16_t shown) {
  const LayerId id = Named(name);
  if (id == kNoLayer) return kRefused;
  gLayers->SetLayerShown(id, shown != 0);
  return kDone;
}

EntApiStatus LockLayer(const char* name, std::int16_t locked) {
  const LayerId id = Named(name);
  if (id == kNoLayer) return kRefused;
  gLayers->SetLayerLocked(id, locked != 0);
  return kDone;
}

EntApiStatus SetLayerColorIndex(const char* name, std::uint8_t paletteIndex) {
  const LayerId id = Named(name);
  if (id == kNoLayer) return kRefused;
  gLayers->SetLayerColorIndex(id, paletteIndex);
  return kDone;
}

EntApiStatus SetCurrentLayer(const char* name) {
  const LayerId id = Named(name);
  if (id == kNoLayer) return kRefused;
  gLayers->SetCurrentLayer(id);
  return kDone;
}

namespace {

EntApiStatus AddLayerWith(const char* name, std::int16_t shown, std::int16_t locked, const RGBColor* color,
                          int paletteIndex) {
  if (!name || !*name || !gLayers) return kRefused;
  if (Named(name) != kNoLayer) return kDone;
  const LayerId id = gLayers->CreateLayer(name, kRootLayer, true, 0);
  if (id == kNoLayer) return kRefused;
  gLayers->SetLayerShown(id, shown != 0);
  gLayers->SetLayerLocked(id, locked != 0);
  if (color)
    gLayers->SetLayerColor(id, *color);
  else
    gLayers->SetLayerColorIndex(id, paletteIndex);
  return kDone;
}

}  // namespace

EntApiStatus AddLayer(const char* name, std::int16_t shown, std::int16_t locked, std::uint8_t paletteIndex) {
  return AddLayerWith(name, shown, locked, nullptr, paletteIndex);
}

EntApiStatus AddLayerRGB(const char* name, std::int16_t shown, std::int16_t locked, RGBColor color) {
  return AddLayerWith(name, shown, locked, &color, 0);
}

EntApiStatus SetLayerPen(std::int16_t layerId, const Pen* pen) {
  const auto id = static_cast<LayerId>(layerId);
  if (!pen || !Exists(id)) return kRefused;
  return gLayers->SetLayerPen(id, *pen) ? kDone : kRefused;
}

EntApiStatus GetLayerPen(std::int16_t layerId, Pen* out) {
  const auto id = static_cast<LayerId>(layerId);
  if (!out || !Exists(id)) return kRefused;
  return gLayers->GetLayerPen(id, out) ? kDone : kRefused;
}

EntApiStatus SetLayerPenByName(const char* name, const Pen* pen) { return SetLayerPen(LayerIdByName(name), pen); }

EntApiStatus GetLayerPenByName(const char* name, Pen* out) { return GetLayerPen(LayerIdByName(name), out); }

EntApiStatus SetLayerByName(EntData* entity, const char* name, std::int16_t create) {
  if (!entity) return kRefused;
  if (IsSymbolDefinition(entity)) {
    entity->Header.LayerId = GetSymbolConLayer();
    return kDone;
  }
  if (!gLayers || !name) return kDone;
  LayerId id = Named(name);
  if (id == kNoLayer && create) id = gLayers->CreateLayer(name, kRootLayer, true, 0);
  if (id != kNoLayer) entity->Header.LayerId = static_cast<std::int16_t>(id);
  return kDone;
}

EntApiStatus SetLayerById(EntData* entity, std::int16_t layerId) {
  if (!entity) return kRefused;
  if (IsSymbolDefinition(entity)) {
    entity->Header.LayerId = GetSymbolConLayer();
    return kDone;
  }
  if (gLayers && layerId != -1) entity->Header.LayerId = layerId;
  return kDone;
}

EntApiStatus GetLayerName(EntData* entity, char* buffer, std::int16_t length) {
  if (!entity || !buffer || length <= 0 || !gLayers) return kRefused;
  return gLayers->GetLayerName(static_cast<LayerId>(entity->Header.LayerId), buffer, length) ? kDone : kRefused;
}

EntApiStatus SetLocked(EntData* entity, std::uint8_t locked) {
  if (!entity) return kRefused;
  entity->Header.Locked = locked;
  return kDone;
}

EntApiStatus SetFlagByte(EntData* entity, std::uint8_t value) {
  if (!entity) return kRefused;
  entity->Header.ClassFlag = value;
  return kDone;
}

EntApiStatus GetFlagByte(EntData* entity, std::uint8_t* out) {
  if (!entity || !out) return kRefused;
  *out = entity->Header.ClassFlag;
  return kDone;
}

EntApiStatus SetPenFlag(EntData* entity, std::int16_t on) {
  if (!entity) return kRefused;
  Pen& pen = entity->Header.Pen;
  pen.Flags = static_cast<std::uint8_t>(on ? (pen.Flags | 1u) : (pen.Flags & ~1u));
  return kDone;
}

EntApiStatus GetPenFlag(EntData* entity, std::int16_t* out) {
  if (!entity || !out) return kRefused;
  *out = entity->Header.Pen.Flags & 1;
  return kDone;
}

EntApiStatus GetLocked(EntData* entity, std::int16_t* out) {
  if (!entity || !out) return kRefused;
  *out = entity->Header.Locked;
  return kDone;
}

EntApiStatus ShowDefiningPoints(EntData* entity, std::int16_t on) {
  if (!entity) return kRefused;
  if (on)
    entity->Header.DisplayFlags |= 0x01;
  else
    entity->Header.DisplayFlags &= static_cast<std::uint8_t>(~0x01);
  return kDone;
}

EntApiStatus GetShowDefiningPoints(EntData* entity, std::int16_t* out) {
  if (!entity || !out) return kRefused;
  *out = (entity->Header.DisplayFlags & 0x01) ? 1 : 0;
  return kDone;
}

EntApiStatus SetColor(EntData* entity, RGBColor color) {
  if (!entity) return kRefused;
  entity->SetColor(color);
  return kDone;
}

EntApiStatus GetColor(EntData* entity, RGBColor* out) {
  if (!out) return kRefused;
  if (!entity) {
    *out = RGBColor{0, 0, 0};
    return kRefused;
  }
  *out = entity->Header.Pen.GetColor();
  return kDone;
}

EntApiStatus SetLinePattern(EntData* entity, const char* name) {
  if (!entity) return kRefused;
  const short index = gPatternTable.findExact && name ? gPatternTable.findExact(name) : -1;
  entity->Header.Pen.SetPattern(static_cast<std::uint8_t>(index > 0 && index < 256 ? index : 0));
  return index >= 0 && index < 256 ? kDone : kRefused;
}

EntApiStatus GetLinePattern(EntData* entity, char* buffer, std::int16_t length) {
  if (!entity || !buffer || length <= 0) return kRefused;
  char name[32] = {};
  if (!gPatternTable.copyName || !gPatternTable.copyName(entity->Header.Pen.GetPattern(), name)) return kRefused;
  std::snprintf(buffer, static_cast<std::size_t>(length), "%s", name);
  return kDone;
}

EntApiStatus SetPenWeightF(EntData* entity, float weight) {
  if (!entity) return kRefused;
  entity->Header.Pen.SetWeight(weight);
  return kDone;
}

EntApiStatus SetPenWeight(EntData* entity, double weight) {
  return SetPenWeightF(entity, static_cast<float>(weight));
}

EntApiStatus GetPenWeight(EntData* entity, float* out) {
  if (!entity || !out) return kRefused;
  *out = entity->Header.Pen.GetWeight();
  return kDone;
}

EntApiStatus SetPenWidthF(EntData* entity, float width) {
  if (!entity) return kRefused;
  entity->Header.Pen.SetWidth(width);
  return kDone;
}

EntApiStatus SetPenWidth(EntData* entity, double width) { return SetPenWidthF(entity, static_cast<float>(width)); }

EntApiStatus GetPenWidth(EntData* entity, float* out) {
  if (!entity || !out) return kRefused;
  *out = entity->Header.Pen.GetWidth();
  return kDone;
}

EntApiStatus SetName(EntData* entity, const char* text) {
  if (!entity) return kRefused;
  entity->SetName(text);
  return kDone;
}

EntApiStatus GetName(EntData* entity, char* buffer, std::int16_t length) {
  if (!entity || !buffer || length <= 0) return kRefused;
  const char* name = entity->GetName(nullptr, 0);
  CopyText(buffer, length, name ? name : "");
  return kDone;
}

}  // namespace EntApi

void SetEntApiPatternTable(const EntApiPatternTable& table) { gPatternTable = table; }
