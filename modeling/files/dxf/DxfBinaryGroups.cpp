#include "files/dxf/DxfBinaryGroups.h"

#include <bit>
#include <charconv>
#include <cstdint>

#include "files/dxf/DxfGroups.h"
#include "files/dxf/OdError.h"

namespace {

enum class Form : std::uint8_t { kText, kReal, kInt16, kInt32, kInt64, kFlag, kChunk };

Form FormOf(int code) {
  if ((code >= 310 && code <= 319) || code == 1004) return Form::kChunk;
  if (code >= 290 && code <= 299) return Form::kFlag;
  if ((code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
      (code >= 460 && code <= 469) || (code >= 1010 && code <= 1059))
    return Form::kReal;
  if ((code >= 60 && code <= 79) || (code >= 170 && code <= 179) || (code >= 270 && code <= 289) ||
      (code >= 370 && code <= 389) || (code >= 400 && code <= 409) || (code >= 1060 && code <= 1070))
    return Form::kInt16;
  if ((code >= 90 && code <= 99) || (code >= 420 && code <= 429) || (code >= 440 && code <= 459) || code == 1071)
    return Form::kInt32;
  if (code >= 160 && code <= 169) return Form::kInt64;
  return Form::kText;
}

std::size_t WidthOf(Form form) {
  switch (form) {
    case Form::kReal:
    case Form::kInt64: return 8;
    case Form::kInt32: return 4;
    case Form::kInt16: return 2;
    case Form::kFlag: return 1;
    default: return 0;
  }
}

std::string ByteText(std::size_t at) { return "Byte " + std::to_string(at) + ": "; }

// Whether the file's codes take two bytes. The version's value follows its
// name's zero byte with a code of one byte or of two; without the name, the
// first group opens a section with code 0 in one byte or in two.
bool TwoByteCodes(std::string_view data) {
  constexpr std::string_view kVersion{"$ACADVER\0", 9};
  const std::size_t name = data.substr(0, 4096).find(kVersion);
  if (name != std::string_view::npos) {
    const std::string_view after = data.substr(name + kVersion.size());
    if (after.size() >= 2 && after[0] == 1 && after[1] == 'A') return false;
    if (after.size() >= 3 && after[0] == 1 && after[1] == 0 && after[2] == 'A') return true;
  }
  const std::string_view body = data.substr(kDxfBinarySentinel.size());
  return body.size() >= 2 && body[0] == 0 && body[1] == 0;
}

// The little-endian number of n bytes at p.
std::uint64_t LittleEndian(const char* p, std::size_t n) {
  std::uint64_t v = 0;
  for (std::size_t i = n; i-- > 0;) v = v << 8 | static_cast<unsigned char>(p[i]);
  return v;
}

template <class T>
void AppendNumber(std::string& out, T value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void DxfBinaryGroupsAppendHex(std::string& out, std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
}

}  // namespace

bool DxfIsBinary(std::string_view data) { return data.substr(0, kDxfBinarySentinel.size()) == kDxfBinarySentinel; }

void DxfSplitBinaryPairs(std::string_view data, std::string& values, std::vector<DxfPair>& out, std::size_t* cutAt) {
  if (cutAt) *cutAt = 0;
  if (!DxfIsBinary(data)) throw OdError(eBadDxfFile, "The file is not a binary DXF file.");
  const bool twoByteCodes = TwoByteCodes(data);
  // Where each value ends in values: the views are taken once it has stopped growing.
  struct Group {
    std::int16_t code;
    std::size_t end;
  };
  std::vector<Group> groups;
  groups.reserve(data.size() / 12);
  std::size_t at = kDxfBinarySentinel.size();
  while (at < data.size()) {
    const std::size_t start = at;
    // A group the file ends inside: the groups before it stand.
    const auto ends = [&](const std::string& what) {
      if (!cutAt) throw OdError(eEndOfFile, ByteText(start) + what);
      *cutAt = start;
      values.resize(groups.empty() ? 0 : groups.back().end);
    };
    int code = 0;
    if (twoByteCodes || static_cast<unsigned char>(data[at]) == 255) {
      const std::size_t first = twoByteCodes ? at : at + 1;
      if (first + 2 > data.size()) {
        ends("the file ends inside a group code.");
        break;
      }
      code = static_cast<std::int16_t>(LittleEndian(data.data() + first, 2));
      at = first + 2;
    } else {
      code = static_cast<unsigned char>(data[at]);
      at += 1;
    }
    if (code < kDxfLowestCode || code > kDxfHighestCode)
      throw OdError(eInvalidDxfCode, ByteText(start) + std::to_string(code) + " is not a group code.");
    const Form form = FormOf(code);
    if (form == Form::kText) {
      const std::size_t zero = data.find('\0', at);
      if (zero == std::string_view::npos) {
        ends("the text of group code " + std::to_string(code) + " has no end: the file may be cut short.");
        break;
      }
      const std::string_view text = data.substr(at, zero - at);
      if (DxfIsNumberCode(code) && !DxfWrittenAsNumber(text))
        throw OdError(eBadDxfFile, ByteText(start) + "\"" + std::string(DxfTrim(text).substr(0, 40)) +
                                       "\" is not a number, as the value of group code " + std::to_string(code) +
                                       " must be.");
      values.append(text);
      at = zero + 1;
    } else if (form == Form::kChunk) {
      if (at >= data.size() || at + 1 + static_cast<unsigned char>(data[at]) > data.size()) {
        ends("the file ends inside the bytes of group code " + std::to_string(code) + ".");
        break;
      }
      const std::size_t length = static_cast<unsigned char>(data[at]);
      DxfBinaryGroupsAppendHex(values, data.substr(at + 1, length));
      at += 1 + length;
    } else {
      const std::size_t width = WidthOf(form);
      if (at + width > data.size()) {
        ends("the file ends inside the value of group code " + std::to_string(code) + ".");
        break;
      }
      const std::uint64_t bits = LittleEndian(data.data() + at, width);
      switch (form) {
        case Form::kReal: AppendNumber(values, std::bit_cast<double>(bits)); break;
        case Form::kInt16: AppendNumber(values, static_cast<std::int16_t>(bits)); break;
        case Form::kInt32: AppendNumber(values, static_cast<std::int32_t>(bits)); break;
        case Form::kInt64: AppendNumber(values, static_cast<std::int64_t>(bits)); break;
        default: AppendNumber(values, static_cast<unsigned>(bits)); break;
      }
      at += width;
    }
    groups.push_back({static_cast<std::int16_t>(code), values.size()});
  }
  out.reserve(out.size() + groups.size());
  std::size_t begin = 0;
  for (const Group& g : groups) {
    out.push_back(DxfPair{g.code, std::string_view(values).substr(begin, g.end - begin)});
    begin = g.end;
  }
}
