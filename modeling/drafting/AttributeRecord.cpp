// The attribute set's record in the model file: the name, the capacity and
// the items. A record is read only when every count and length fits its
// field and the record; any other is left to the reader, which keeps it as
// it was read and writes it back unchanged.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/Log.h"
#include "drafting/AttributeClass.h"
#include "files/stream/ModelBinCodec.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelTextCodec.h"

namespace {

// Least bytes one item takes: binary four shorts, a double and two
// terminators; text four number lines.
constexpr long kLeastItemBytesBinary = 2 + 1 + 2 + 8 + 2 + 1;
constexpr long kLeastItemBytesText = 4 * 2;

// Its byte count with the terminator, then the bytes (the text form writes
// the characters as one line).
void WriteCounted(ModelStream* stream, short mode, const std::string& text, std::size_t field) {
  const int length = static_cast<int>(std::min(text.size(), field - 1));
  ModelWriteShort(stream, mode, static_cast<std::int16_t>(length + 1));
  if (ModelStreamIsText(mode)) {
    if (length > 0) ModelTextWriteChars(stream, text.c_str(), length);
    return;
  }
  ModelBinWriteBytes(stream, text.c_str(), length);
  ModelBinWriteChar(stream, 0);
}

// Whether count more bytes lie inside the record: the binary form by its
// end, the text form (read through a buffer) by what the file holds.
bool Fits(ModelStream* stream, short mode, long end, long long count) {
  if (ModelStreamIsText(mode)) return ModelHasBytesLeft(stream, count);
  return count <= end - std::ftell(stream);
}

// False when the count does not fit the field or the record, or the bytes
// are not one terminated text.
bool ReadCounted(ModelStream* stream, short mode, long end, std::size_t field, std::string* text) {
  const int count = ModelReadShort(stream, mode);
  if (count < 1 || static_cast<std::size_t>(count) > field) return false;
  if (!Fits(stream, mode, end, count)) return false;
  text->clear();
  if (count == 1) {
    if (!ModelStreamIsText(mode)) return ModelBinReadChar(stream) == 0;
    return true;
  }
  std::vector<char> buffer(static_cast<std::size_t>(count) + 1, '\0');
  if (ModelStreamIsText(mode)) {
    if (!ModelTextReadChars(stream, buffer.data(), count - 1, count + 1)) return false;
    if (std::strlen(buffer.data()) != static_cast<std::size_t>(count - 1)) return false;
  } else {
    if (ModelBinReadBytes(stream, buffer.data(), count) != count) return false;
    // One terminator, at the end: anything else would not be written back.
    if (buffer[static_cast<std::size_t>(count) - 1] != '\0' ||
        std::strlen(buffer.data()) != static_cast<std::size_t>(count - 1))
      return false;
  }
  text->assign(buffer.data(), static_cast<std::size_t>(count - 1));
  return true;
}

}  // namespace

short AttributeClass::SaveData(ModelStream* stream, short mode, short) {
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, kRecordVersion);
  WriteCounted(stream, mode, setName_, kSetNameBytes);
  ModelWriteLong(stream, mode, capacity_);
  ModelWriteLong(stream, mode, static_cast<std::int32_t>(items_.size()));
  for (const AttributeItem& item : items_) {
    WriteCounted(stream, mode, item.Name, kItemTextBytes);
    ModelWriteShort(stream, mode, item.Type);
    ModelWriteDouble(stream, mode, item.Value);
    WriteCounted(stream, mode, item.Text, kItemTextBytes);
  }
  ModelWriteLengthEnd(stream, mode, field);
  return kEntKeep;
}

short AttributeClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  const long start = std::ftell(stream);
  const long available = ModelBytesLeft(stream);
  const long length = ModelReadLength(stream, mode);
  auto refuse = [&](const char* why) -> short {
    Log::Warning(std::string("An attribute set of the model file cannot be read: ") + why + ".");
    return kEntSkip;
  };
  if (start < 0 || length <= 0 || length > available) return refuse("its length does not fit the file");
  const long end = start + length;
  const std::int16_t version = ModelReadShort(stream, mode);
  if (version != kRecordVersion) return kEntSkip;
  std::string name;
  if (!ReadCounted(stream, mode, end, kSetNameBytes, &name)) return refuse("its name does not fit its field");
  const std::int32_t capacity = ModelReadLong(stream, mode);
  const std::int32_t count = ModelReadLong(stream, mode);
  const long least = ModelStreamIsText(mode) ? kLeastItemBytesText : kLeastItemBytesBinary;
  if (capacity < 0 || count < 0 || !Fits(stream, mode, end, static_cast<long long>(count) * least))
    return refuse("its item count does not fit the record");
  std::vector<AttributeItem> items(static_cast<std::size_t>(count));
  for (AttributeItem& item : items) {
    if (!ReadCounted(stream, mode, end, kItemTextBytes, &item.Name)) return refuse("an item name does not fit its field");
    item.Type = ModelReadShort(stream, mode);
    item.Value = ModelReadDouble(stream, mode);
    if (!ReadCounted(stream, mode, end, kItemTextBytes, &item.Text)) return refuse("an item text does not fit its field");
  }
  if (ModelReadPastEnd(stream, mode) || (!ModelStreamIsText(mode) && std::ftell(stream) != end))
    return refuse("its items do not fill the record");
  setName_ = name;
  capacity_ = capacity;
  items_ = std::move(items);
  return kEntKeep;
}
