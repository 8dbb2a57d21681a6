// The hatch's record in the model file. The lines are not stored: they are
// made again from the boundary links after loading.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/Log.h"
#include "drafting/HatchClass.h"
#include "files/stream/ModelBinCodec.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelTextCodec.h"

namespace {

constexpr const char* kSectionName = "Hatch";
// Bytes of one layer in the binary form: 13 doubles and a long.
constexpr long kLayerBytes = 13 * 8 + 4;

void WritePoint(ModelStream* stream, short mode, const Pt3D& p) {
  ModelWriteDouble(stream, mode, p.x);
  ModelWriteDouble(stream, mode, p.y);
  ModelWriteDouble(stream, mode, p.z);
}

Pt3D ReadPoint(ModelStream* stream, short mode) {
  Pt3D p;
  p.x = ModelReadDouble(stream, mode);
  p.y = ModelReadDouble(stream, mode);
  p.z = ModelReadDouble(stream, mode);
  return p;
}

// The name: its byte count with the terminator, then the bytes (the text
// form writes the characters as one line).
void WriteName(ModelStream* stream, short mode, const std::string& name) {
  const int length = static_cast<int>(std::min(name.size(), HatchData::kNameBytes - 1));
  ModelWriteShort(stream, mode, static_cast<std::int16_t>(length + 1));
  if (ModelStreamIsText(mode)) {
    if (length > 0) ModelTextWriteChars(stream, name.c_str(), length);
    return;
  }
  ModelBinWriteBytes(stream, name.c_str(), length);
  ModelBinWriteChar(stream, 0);
}

bool ReadName(ModelStream* stream, short mode, long end, std::string* name) {
  const int count = ModelReadShort(stream, mode);
  if (count < 0 || (end > 0 && count > end - std::ftell(stream))) return false;
  if (count <= 1) {
    // An empty name: the binary form still holds its terminator.
    if (count == 1 && !ModelStreamIsText(mode)) ModelBinReadChar(stream);
    name->clear();
    return true;
  }
  std::vector<char> buffer(static_cast<std::size_t>(count) + 1, '\0');
  if (ModelStreamIsText(mode)) {
    if (!ModelTextReadChars(stream, buffer.data(), count - 1, count + 1)) return false;
  } else if (ModelBinReadBytes(stream, buffer.data(), count) != count) {
    return false;
  }
  buffer.back() = '\0';
  std::string text(buffer.data());
  if (text.size() >= HatchData::kNameBytes) text.resize(HatchData::kNameBytes - 1);
  *name = text;
  return true;
}

}  // namespace

short HatchClass::SaveData(ModelStream* stream, short mode, short) {
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, kRecordVersion);
  ModelWriteSectionBegin(stream, mode, kSectionName);
  WriteName(stream, mode, data_.Name);
  WritePoint(stream, mode, data_.Origin);
  WritePoint(stream, mode, data_.Normal);
  WritePoint(stream, mode, data_.XAxis);
  WritePoint(stream, mode, data_.YAxis);
  ModelWriteDouble(stream, mode, data_.Scale);
  ModelWriteDouble(stream, mode, data_.Angle);
  ModelWriteLong(stream, mode, static_cast<std::int32_t>(data_.Layers.size()));
  for (const HatchLayer& layer : data_.Layers) {
    ModelWriteDouble(stream, mode, layer.DashOffset);
    ModelWriteDouble(stream, mode, layer.LineOffset);
    ModelWriteDouble(stream, mode, layer.Angle);
    ModelWriteDouble(stream, mode, layer.Spacing);
    ModelWriteLong(stream, mode, layer.LineCount);
    ModelWriteDouble(stream, mode, layer.LineSpacing);
    for (double dash : layer.Dashes) ModelWriteDouble(stream, mode, dash);
  }
  ModelWriteSectionEnd(stream, mode);
  ModelWriteLengthEnd(stream, mode, field);
  return kEntKeep;
}

short HatchClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  const long start = std::ftell(stream);
  const long available = ModelBytesLeft(stream);
  const long length = ModelReadLength(stream, mode);
  const long end = start >= 0 && length > 0 && length <= available ? start + length : -1;
  auto refuse = [&](const char* why) -> short {
    // The reader keeps the record as it was read, unchanged.
    Log::Warning(std::string("A hatch of the model file cannot be read: ") + why + ".");
    return kEntSkip;
  };
  if (length > available) return refuse("the record is cut short");
  const std::int16_t version = ModelReadShort(stream, mode);
  // A record of another version is kept as it was read, unchanged.
  if (version != kRecordVersion) return kEntSkip;
  ModelReadSectionBegin(stream, mode);
  HatchData read;
  if (!ReadName(stream, mode, end, &read.Name)) return refuse("its pattern name is damaged");
  read.Origin = ReadPoint(stream, mode);
  read.Normal = ReadPoint(stream, mode);
  read.XAxis = ReadPoint(stream, mode);
  read.YAxis = ReadPoint(stream, mode);
  read.Scale = ModelReadDouble(stream, mode);
  read.Angle = ModelReadDouble(stream, mode);
  const std::int32_t layers = ModelReadLong(stream, mode);
  if (layers < 0 || (ModelStreamIsBinary(mode) && layers > ModelBytesLeft(stream) / kLayerBytes) ||
      layers > ModelBytesLeft(stream) / 14)
    return refuse("its layer count is out of range");
  for (std::int32_t i = 0; i < layers; ++i) {
    HatchLayer layer;
    layer.DashOffset = ModelReadDouble(stream, mode);
    layer.LineOffset = ModelReadDouble(stream, mode);
    layer.Angle = ModelReadDouble(stream, mode);
    layer.Spacing = ModelReadDouble(stream, mode);
    layer.LineCount = ModelReadLong(stream, mode);
    layer.LineSpacing = ModelReadDouble(stream, mode);
    for (double& dash : layer.Dashes) dash = ModelReadDouble(stream, mode);
    if (ModelReadPastEnd(stream, mode)) break;
    read.Layers.push_back(layer);
  }
  ModelReadSectionEnd(stream, mode);
  if (ModelReadPastEnd(stream, mode)) return refuse("the record is cut short");
  // A record of a later writer may carry more than is read here.
  if (end > 0 && std::ftell(stream) < end) std::fseek(stream, end, SEEK_SET);
  data_ = std::move(read);
  return kEntKeep;
}
