/*
 * Fixes the order in which the header blocks go to and come from a model stream, and fills in the
 * values that depend on the save version. The names are only written; the reader relies on
 * position, so writer and reader must change together. Bytes pass through signed chars on the way,
 * and each direction reports a stream error once, at its end.
 */
#include "files/ModelHeaderBlocks.h"

#include <utility>

#include "files/stream/ModelFile.h"

namespace {

constexpr short kBinaryKernelSaveVersion = 6;

// The stream functions take signed chars while the blocks hold unsigned bytes: a red of 200 goes
// out as -56, and AsByte turns it back into 200.
std::int8_t AsChar(std::uint8_t v) { return static_cast<std::int8_t>(v); }
std::uint8_t AsByte(std::int8_t v) { return static_cast<std::uint8_t>(v); }

}  // namespace

ModelHeaderBlocks ModelHeaderBlocksForSave(short saveVersion) {
  ModelHeaderBlocks blocks;
  blocks.binaryKernelData = saveVersion == kBinaryKernelSaveVersion ? 1 : 0;
  blocks.masterVersion = MasterVersionForSaveVersion(saveVersion);
  // The render table is present from master version 5 on, so the flag that describes its content
  // is set from there too. All fields not set in this function keep their zero defaults.
  if (blocks.masterVersion >= 5) blocks.future[0] |= kHeaderWindowRecord;
  return blocks;
}

short ModelWriteHeaderBlocks(ModelStream* stream, short kind, const ModelHeaderBlocks& b) {
  if (!stream) return 0;
  ModelWriteSectionBegin(stream, kind, "Background Color");
  ModelWriteChar(stream, kind, AsChar(b.backgroundFlag));
  ModelWriteChar(stream, kind, AsChar(b.red));
  ModelWriteChar(stream, kind, AsChar(b.green));
  ModelWriteChar(stream, kind, AsChar(b.blue));
  ModelWriteSectionEnd(stream, kind);
  ModelWriteSectionBegin(stream, kind, "Zoom Extents");
  ModelWriteChar(stream, kind, AsChar(b.zoomExtents));
  ModelWriteSectionEnd(stream, kind);
  ModelWriteSectionBegin(stream, kind, "Window width/height");
  ModelWriteShort(stream, kind, b.width);
  ModelWriteShort(stream, kind, b.height);
  ModelWriteSectionEnd(stream, kind);
  // Each value gets a block of its own, and the order must match the pointer array in
  // ModelReadHeaderBlocks: swapping two rows here alone would load one value into the other's
  // field.
  const std::pair<const char*, std::int16_t> shorts[] = {{"Auto spin", b.autoSpin},
                                                         {"Ascii ACIS Data", b.binaryKernelData},
                                                         {"Tutorial File", b.tutorial},
                                                         {"Master Version", b.masterVersion}};
  for (const auto& [name, value] : shorts) {
    ModelWriteSectionBegin(stream, kind, name);
    ModelWriteShort(stream, kind, value);
    ModelWriteSectionEnd(stream, kind);
  }
  ModelWriteSectionBegin(stream, kind, "Future");
  ModelWriteShort(stream, kind, b.future[0]);
  ModelWriteShort(stream, kind, b.future[1]);
  ModelWriteSectionEnd(stream, kind);
  // The error flag of a stream stays set once a write has failed, so one test here covers all the
  // writes above.
  return std::ferror(stream) ? 0 : 1;
}

short ModelReadHeaderBlocks(ModelStream* stream, short kind, ModelHeaderBlocks& b) {
  if (!stream) return 0;
  ModelReadSectionBegin(stream, kind);
  b.backgroundFlag = AsByte(ModelReadChar(stream, kind));
  b.red = AsByte(ModelReadChar(stream, kind));
  b.green = AsByte(ModelReadChar(stream, kind));
  b.blue = AsByte(ModelReadChar(stream, kind));
  ModelReadSectionEnd(stream, kind);
  ModelReadSectionBegin(stream, kind);
  b.zoomExtents = AsByte(ModelReadChar(stream, kind));
  ModelReadSectionEnd(stream, kind);
  ModelReadSectionBegin(stream, kind);
  b.width = ModelReadShort(stream, kind);
  b.height = ModelReadShort(stream, kind);
  ModelReadSectionEnd(stream, kind);
  std::int16_t* shorts[] = {&b.autoSpin, &b.binaryKernelData, &b.tutorial, &b.masterVersion};
  for (std::int16_t* value : shorts) {
    ModelReadSectionBegin(stream, kind);
    *value = ModelReadShort(stream, kind);
    ModelReadSectionEnd(stream, kind);
  }
  ModelReadSectionBegin(stream, kind);
  b.future[0] = ModelReadShort(stream, kind);
  b.future[1] = ModelReadShort(stream, kind);
  ModelReadSectionEnd(stream, kind);
  return std::ferror(stream) ? 0 : 1;
}
