// The text record of the model file. Record version 1 (file versions below
// 6) holds the text, font name, style and axes; 2 (6 to 9) adds the
// justification and the long text as bytes; 3 (10 on) the long text as
// UTF-16 little-endian units.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/Log.h"
#include "base/TextEncoding.h"
#include "cad_entities/misc/FontTable.h"
#include "drafting/TextClass.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelStream.h"

namespace {

constexpr int kTextBytes = 255;
constexpr short kOldest = 1, kNewest = 3;

void TextRecordWritePoint(ModelStream* stream, short mode, const Pt3D& p) {
  ModelWriteDouble(stream, mode, p.x);
  ModelWriteDouble(stream, mode, p.y);
  ModelWriteDouble(stream, mode, p.z);
}

// Bytes that may hold zeros: as they are in the binary form, as hex lines in the text form.
void WriteRaw(ModelStream* stream, short mode, const void* data, int n) {
  if (n <= 0) return;
  if (ModelStreamIsText(mode)) ModelWriteBlock(stream, mode, data, n);
  else ModelWriteBytes(stream, mode, data, n);
}

bool ReadRaw(ModelStream* stream, short mode, void* data, int n) {
  if (n <= 0) return true;
  return (ModelStreamIsText(mode) ? ModelReadBlock(stream, mode, data, n) : ModelReadBytes(stream, mode, data, n)) == n;
}

Pt3D TextRecordReadPoint(ModelStream* stream, short mode) {
  Pt3D p;
  p.x = ModelReadDouble(stream, mode);
  p.y = ModelReadDouble(stream, mode);
  p.z = ModelReadDouble(stream, mode);
  return p;
}

}  // namespace

short TextClass::RecordVersionFor(short fileVersion) {
  if (fileVersion < 6) return 1;
  return fileVersion < 10 ? 2 : 3;
}

short TextClass::SaveData(ModelStream* stream, short mode, short fileVersion) {
  const short version = RecordVersionFor(fileVersion);
  RefreshPixelSize();
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, version);
  WriteRaw(stream, mode, Own.Text.data(), kTextBytes);
  std::array<char, kFontNameSize> font{};
  if (readFontId_ == Own.Style.fontId && readFontName_[0]) {
    font = readFontName_;
  } else {
    const std::string name = FontTable::NameOfId(Own.Style.fontId);
    std::memcpy(font.data(), name.data(), std::min(name.size(), font.size() - 1));
  }
  WriteRaw(stream, mode, font.data(), kFontNameSize);
  ModelWriteShort(stream, mode, Own.Style.pixelSize);
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(Own.Style.styleBits));
  ModelWriteFloat(stream, mode, Own.Style.height);
  ModelWriteFloat(stream, mode, Own.Style.angle);
  TextRecordWritePoint(stream, mode, Own.Normal);
  TextRecordWritePoint(stream, mode, Own.XAxis);
  TextRecordWritePoint(stream, mode, Own.YAxis);
  if (version == 3) {
    ModelWriteChar(stream, mode, static_cast<std::int8_t>(Own.Justification));
    std::u16string units = Utf8ToUtf16(FullText());
    units.push_back(u'\0');
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t u : units) {
      bytes += static_cast<char>(u & 0xFF);
      bytes += static_cast<char>(u >> 8);
    }
    ModelWriteShort(stream, mode, static_cast<std::int16_t>(bytes.size()));
    WriteRaw(stream, mode, bytes.data(), static_cast<int>(bytes.size()));
  } else if (version == 2) {
    ModelWriteChar(stream, mode, static_cast<std::int8_t>(Own.Justification));
    ModelWriteShort(stream, mode, static_cast<std::int16_t>(Own.LongText.size() + 1));
    WriteRaw(stream, mode, Own.LongText.c_str(), static_cast<int>(Own.LongText.size() + 1));
  }
  ModelWriteLengthEnd(stream, mode, field);
  return kEntKeep;
}

short TextClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  const long start = std::ftell(stream);
  const long available = ModelBytesLeft(stream);
  const long length = ModelReadLength(stream, mode);
  const long end = start + length;
  auto skip = [&](const char* why) -> short {
    Log::Warning(std::string("A text of the model file is skipped: ") + why + ".");
    if (start >= 0 && length > 0 && length <= available) std::fseek(stream, end, SEEK_SET);
    return kEntSkip;
  };
  if (length > available) return skip("the record is cut short");
  const short version = ModelReadShort(stream, mode);
  if (version < kOldest || version > kNewest) return skip("unknown record version");
  OwnFields read;
  if (!ReadRaw(stream, mode, read.Text.data(), kTextBytes)) return skip("the record is cut short");
  read.Text.back() = '\0';
  std::array<char, kFontNameSize + 1> font{};
  if (!ReadRaw(stream, mode, font.data(), kFontNameSize)) return skip("the record is cut short");
  read.Style.pixelSize = ModelReadShort(stream, mode);
  read.Style.styleBits = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  read.Style.SetHeight(ModelReadFloat(stream, mode), 1.0f);
  read.Style.SetAngle(ModelReadFloat(stream, mode));
  read.Normal = TextRecordReadPoint(stream, mode);
  read.XAxis = TextRecordReadPoint(stream, mode);
  read.YAxis = TextRecordReadPoint(stream, mode);
  if (version >= 2) {
    read.Justification = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
    const long n = ModelReadShort(stream, mode);
    const long left = start >= 0 && length > 0 ? end - std::ftell(stream) : ModelBytesLeft(stream);
    if (n < 0 || n > left || (version == 3 && n % 2 != 0)) return skip("the long text's byte count does not fit");
    std::string bytes(static_cast<std::size_t>(n), '\0');
    if (!ReadRaw(stream, mode, bytes.data(), static_cast<int>(n)))
      return skip("the record is cut short");
    if (version == 3) {
      std::u16string units(bytes.size() / 2, u'\0');
      for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
      read.LongText = Utf16ToUtf8(units);
    } else {
      read.LongText = bytes.c_str();
    }
    if (read.LongText.size() > kLongTextMax) read.LongText.resize(kLongTextMax);
    if (version == 3 && std::strncmp(read.Text.data(), read.LongText.c_str(), kTextBytes) != 0) {
      read.Text.fill('\0');
      std::memcpy(read.Text.data(), read.LongText.data(), std::min<std::size_t>(read.LongText.size(), kTextBytes));
    }
  }
  if (ModelReadPastEnd(stream, mode)) return skip("the record is cut short");
  if (start >= 0 && length > 0 && std::ftell(stream) < end) std::fseek(stream, end, SEEK_SET);
  read.Style.fontId = FontTable::IdOfName(font.data());
  Own = read;
  Glyphs.clear();
  std::memcpy(readFontName_.data(), font.data(), kFontNameSize);
  readFontId_ = Own.Style.fontId;
  RefreshPixelSize();
  return kEntKeep;
}
