#pragma once
// The flat layer table of older model files: 256 numbered slots. It lives
// between the two phases of a save in the flat form.
#include <array>
#include <cstdint>
#include <string>

#include "base/zolList.h"
#include "cad_entities/core/IdMapper.h"
#include "files/stream/ModelStream.h"

constexpr int kFlatSlots = 256;
// User layers past the 253rd share the last slot a layer can get.
constexpr int kLastSharedSlot = 253;
constexpr int kSystemSlot = 255;
// The layer id entities on system layers carry in a flat-form file.
constexpr std::uint16_t kFlatSystemLayerId = 30000;
constexpr std::uint8_t kNoColorIndex = 255;

struct OldLayerTable {
  OldLayerTable();

  std::int8_t reserved = 0;
  std::int16_t currentSlot = 0;
  std::int16_t reserved2 = 0;
  std::int16_t reserved3 = 0;
  std::array<std::int8_t, kFlatSlots> shown{};
  std::array<std::int8_t, kFlatSlots> free{};
  std::array<std::uint32_t, kFlatSlots> present{};
  std::array<std::int8_t, kFlatSlots> locked{};
  std::array<std::uint8_t, kFlatSlots> color{};
  std::array<std::string, kFlatSlots> names;
  // The layer id each entity had before the save, in list order.
  zolList entityLayers;
  IdMapper slots;
};

extern OldLayerTable* gOldLayerTable;

short WriteOldLayerTable(const OldLayerTable& table, ModelStream* file, short kind);
// Reads what follows the marker; false when the table cannot be read whole.
bool ReadOldLayerTable(OldLayerTable& table, ModelStream* file, short kind);
