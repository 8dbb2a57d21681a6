// The group's record in the model file.
#include <cstdio>
#include <cstring>
#include <string>

#include "base/Log.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "files/stream/ModelCountedText.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelRecordSpan.h"
#include "files/stream/ModelStream.h"

namespace {

constexpr short kVersionWithTexts = 2;
constexpr short kFileVersionWithTexts = 3;

}  // namespace

short GroupClass::SaveData(ModelStream* stream, short mode, short fileVersion) {
  const short version = fileVersion < kFileVersionWithTexts ? 1 : kVersionWithTexts;
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, version);
  for (const Pt3D& p : ReferencePoints) p.Write(stream, mode);
  ModelWriteBlock(stream, mode, GroupName, kNameSize);
  ModelWriteBlock(stream, mode, Extra, kExtraSize);
  if (version >= kVersionWithTexts) {
    ModelWriteShort(stream, mode, LayerCheck);
    ModelWriteCountedText(stream, mode, Text1);
    ModelWriteCountedText(stream, mode, Text2);
    ModelWriteLong(stream, mode, Value);
    StoredXform.Write(stream, mode);
  }
  ModelWriteLengthEnd(stream, mode, field);
  return kEntKeep;
}

short GroupClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  // The earlier form, of the model file's two forms only.
  if (mode == kModelStreamText || mode == kModelStreamBinary)
    if (!ModelLengthFieldAhead(stream, mode)) return kEntKeep;
  const ModelRecordSpan span(stream, mode);
  const long end = span.End();
  auto skip = [&](const char* why) -> short {
    Log::Warning(std::string("A group of the model file is skipped: ") + why + ".");
    span.SkipToEnd();
    return kEntSkip;
  };
  if (!span.Fits()) return skip("the record is cut short");
  const short version = ModelReadShort(stream, mode);
  if (version <= 0) return skip("unknown record version");
  Pt3D points[kReferencePoints];
  for (Pt3D& p : points) p.Read(stream, mode);
  char name[kNameSize] = {};
  std::uint8_t extra[kExtraSize] = {};
  if (ModelReadBlock(stream, mode, name, kNameSize) != kNameSize ||
      ModelReadBlock(stream, mode, extra, kExtraSize) != kExtraSize)
    return skip("the record is cut short");
  name[kNameSize - 1] = '\0';
  std::int16_t layerCheck = 0;
  std::optional<std::string> text1, text2;
  std::int32_t value = 0;
  Xform3D stored;
  if (version >= kVersionWithTexts) {
    layerCheck = ModelReadShort(stream, mode);
    if (!ModelReadCountedText(stream, mode, end, &text1) || !ModelReadCountedText(stream, mode, end, &text2))
      return skip("a text does not fit the record");
    value = ModelReadLong(stream, mode);
    stored.Read(stream, mode);
  }
  if (span.Overran(mode)) return skip("the record is cut short");
  span.SkipToEnd();
  std::copy(std::begin(points), std::end(points), ReferencePoints);
  std::memcpy(GroupName, name, kNameSize);
  std::memcpy(Extra, extra, kExtraSize);
  LayerCheck = layerCheck;
  Text1 = std::move(text1);
  Text2 = std::move(text2);
  Value = value;
  StoredXform = stored;
  return kEntKeep;
}
