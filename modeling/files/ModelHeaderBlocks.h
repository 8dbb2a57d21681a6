#pragma once
// The eight named blocks that follow the file header.
#include <cstdint>

#include "files/stream/ModelStream.h"

struct ModelHeaderBlocks {
  std::uint8_t backgroundFlag = 0;
  std::uint8_t red = 0, green = 0, blue = 0;
  std::uint8_t zoomExtents = 0;
  std::int16_t width = 0, height = 0;
  std::int16_t autoSpin = 0;
  std::int16_t binaryKernelData = 0;
  std::int16_t tutorial = 0;
  std::int16_t masterVersion = 0;
  // future[0] holds header flags; future[1] is unused.
  std::int16_t future[2] = {};
};

// Header flag: the render table holds the drawing window's analysis record.
// Files written before the record existed leave it clear and hold an empty
// table.
constexpr std::int16_t kHeaderWindowRecord = 0x0001;

// The values a save writes for a save version code.
ModelHeaderBlocks ModelHeaderBlocksForSave(short saveVersion);
short ModelWriteHeaderBlocks(ModelStream* stream, short kind, const ModelHeaderBlocks& blocks);
// Blocks are taken by position; their names are not compared.
short ModelReadHeaderBlocks(ModelStream* stream, short kind, ModelHeaderBlocks& blocks);
