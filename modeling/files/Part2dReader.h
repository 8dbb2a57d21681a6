#pragma once
// The reader of 2D catalogue parts: a DXF drawing read into the drawing
// database and appended, converted, to the current entity list in thirteen
// steps with their progress, error boxes and a box of what it did not
// convert. A second road beside the model import of DXF files, with its own
// rules for layers, blocks, polylines, texts and units.
#include <array>
#include <cstdint>
#include <string>

#include "base/FileSpec.h"

namespace Part2d {

struct ReadOptions {
  std::int16_t CreateLayers = 1;
  std::int16_t KeepEmptyLayers = 0;
  std::int16_t DisplayAllLayers = 1;
  std::int16_t Reserved = 1;
  // 0 inch, 1 foot, 2 millimetre, 3 centimetre, 4 metre; any other index
  // reads as inch.
  std::int16_t Units = 0;
};

// The length-unit code of a unit index.
std::int16_t UnitCodeOfIndex(std::int16_t index);

// Records the reader counts instead of converting, by the text of each.
enum StatisticsRow : int {
  kShapes, kDimensions, kMultilines, kLeaders, kMultilineTexts, kViewports, kTolerances, kHatches, kImages,
  kCustomObjects, kOleFrames, kOtherObjects, kStatisticsRows
};
struct ImportStatistics {
  std::array<int, kStatisticsRows> counts{};
};
// The box's text, empty when every counter is 0.
std::string ImportStatisticsText(const ImportStatistics& statistics);

// What the last read counted (tests and the catalogue's report).
const ImportStatistics& LastStatistics();

// Reads the file at the file record's folder followed by its name and appends what
// it converted to the current entity list: 1 when the drawing was read, else
// 0. A read that fails part way still appends what it converted; one the
// user abandons, or that the file's damage stops, appends nothing.
std::int16_t ReadDxfOdt(FileSpec spec, std::int16_t mode, const ReadOptions* options);
// The same read of a drawing's text.
std::int16_t ReadDxfOdtText(std::string text, const ReadOptions* options);

}  // namespace Part2d
