#include "cad_entities/core/OldLayerTable.h"

#include <vector>

#include "cad_entities/core/LayerStreamChecks.h"

OldLayerTable* gOldLayerTable = nullptr;

OldLayerTable::OldLayerTable() : entityLayers(sizeof(std::uint16_t), 50) {
  free.fill(1);
  color.fill(kNoColorIndex);
}

short WriteOldLayerTable(const OldLayerTable& t, ModelStream* file, short kind) {
  if (!file) return 0;
  ModelWriteChar(file, kind, 0);
  ModelWriteChar(file, kind, t.reserved);
  ModelWriteShort(file, kind, t.currentSlot);
  ModelWriteShort(file, kind, t.reserved2);
  ModelWriteShort(file, kind, t.reserved3);
  for (std::int8_t v : t.shown) ModelWriteChar(file, kind, v);
  for (std::int8_t v : t.free) ModelWriteChar(file, kind, v);
  for (std::uint32_t v : t.present) ModelWriteULong(file, kind, v);
  for (std::int8_t v : t.locked) ModelWriteChar(file, kind, v);
  for (std::uint8_t v : t.color) ModelWriteChar(file, kind, static_cast<std::int8_t>(v));
  for (const std::string& name : t.names) {
    if (name.empty()) {
      ModelWriteShort(file, kind, 0);
      continue;
    }
    ModelWriteShort(file, kind, static_cast<std::int16_t>(name.size() + 1));
    ModelWriteBytes(file, kind, name.c_str(), static_cast<int>(name.size() + 1));
  }
  return 1;
}

bool ReadOldLayerTable(OldLayerTable& t, ModelStream* file, short kind) {
  t.reserved = ModelReadChar(file, kind);
  t.currentSlot = ModelReadShort(file, kind);
  t.reserved2 = ModelReadShort(file, kind);
  t.reserved3 = ModelReadShort(file, kind);
  for (std::int8_t& v : t.shown) v = ModelReadChar(file, kind);
  for (std::int8_t& v : t.free) v = ModelReadChar(file, kind);
  for (std::uint32_t& v : t.present) v = ModelReadULong(file, kind);
  for (std::int8_t& v : t.locked) v = ModelReadChar(file, kind);
  for (std::uint8_t& v : t.color) v = static_cast<std::uint8_t>(ModelReadChar(file, kind));
  for (std::string& name : t.names) {
    name.clear();
    const int length = ModelReadShort(file, kind);
    if (length < 1) continue;
    // In the text form the stored bytes stand on a line of their own.
    const int room = ModelStreamIsText(kind) ? length + 1 : length;
    std::vector<char> bytes(static_cast<size_t>(room) + 1, '\0');
    const int read = ModelReadBytes(file, kind, bytes.data(), room);
    if (read > 0) name.assign(bytes.data());
  }
  return StreamIsSound(file, kind);
}
