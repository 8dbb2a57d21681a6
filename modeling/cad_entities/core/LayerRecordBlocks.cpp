/*
 * Writes and reads the colour and pen blocks of a layer record, each as a section of its own, with
 * the colour section nested inside the pen section. The readers go by position alone, so each one
 * must take the same types in the same order as its writer puts them.
 */
#include "cad_entities/core/LayerRecordBlocks.h"

// Until the entity pen carries its arrowhead bytes and width, the layer
// record stores their defaults.
namespace {
constexpr std::int8_t kDefaultArrowStyle = 1;
constexpr float kDefaultWidth = 1.0f;
}  // namespace

void WriteLayerColorBlock(ModelStream* file, short kind, const RGBColor& color) {
  ModelWriteSectionBegin(file, kind, "RGB8");
  // The stream takes signed chars, so 200 is stored as -56, and the reader's cast back to an
  // unsigned byte gives 200 again.
  ModelWriteChar(file, kind, static_cast<std::int8_t>(color.r));
  ModelWriteChar(file, kind, static_cast<std::int8_t>(color.g));
  ModelWriteChar(file, kind, static_cast<std::int8_t>(color.b));
  ModelWriteSectionEnd(file, kind);
}

void ReadLayerColorBlock(ModelStream* file, short kind, RGBColor& color) {
  ModelReadSectionBegin(file, kind);
  color.r = static_cast<std::uint8_t>(ModelReadChar(file, kind));
  color.g = static_cast<std::uint8_t>(ModelReadChar(file, kind));
  color.b = static_cast<std::uint8_t>(ModelReadChar(file, kind));
  ModelReadSectionEnd(file, kind);
}

void WriteLayerPenBlock(ModelStream* file, short kind, const Pen& pen) {
  ModelWriteSectionBegin(file, kind, "twLineFont");
  ModelWriteShort(file, kind, 1);
  ModelWriteChar(file, kind, static_cast<std::int8_t>(pen.styleIndex));
  ModelWriteChar(file, kind, static_cast<std::int8_t>(pen.linePattern));
  ModelWriteChar(file, kind, kDefaultArrowStyle);
  ModelWriteChar(file, kind, kDefaultArrowStyle);
  WriteLayerColorBlock(file, kind, pen.color);
  ModelWriteFloat(file, kind, kDefaultWidth);
  ModelWriteFloat(file, kind, pen.weight);
  ModelWriteFloat(file, kind, pen.arrowLength);
  ModelWriteFloat(file, kind, pen.arrowWidth);
  ModelWriteSectionEnd(file, kind);
}

void ReadLayerPenBlock(ModelStream* file, short kind, Pen& pen) {
  ModelReadSectionBegin(file, kind);
  ModelReadShort(file, kind);
  pen.styleIndex = static_cast<std::uint8_t>(ModelReadChar(file, kind));
  pen.linePattern = static_cast<std::uint8_t>(ModelReadChar(file, kind));
  // Pen has no fields for the two arrow style bytes here and the width below; they are read and
  // dropped so that the next value starts at the right place.
  ModelReadChar(file, kind);
  ModelReadChar(file, kind);
  ReadLayerColorBlock(file, kind, pen.color);
  ModelReadFloat(file, kind);
  pen.weight = ModelReadFloat(file, kind);
  pen.arrowLength = ModelReadFloat(file, kind);
  pen.arrowWidth = ModelReadFloat(file, kind);
  ModelReadSectionEnd(file, kind);
}
