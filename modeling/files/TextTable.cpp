#include "files/TextTable.h"

#include <cmath>
#include <cstdio>

#include "base/CLocaleNumbers.h"
#include "base/StrUtils.h"

namespace {

// Control bytes no text file holds; tab, line and page breaks and the old
// end-of-file mark 0x1A are text.
bool IsBinaryByte(unsigned char c) {
  return c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' && c != 0x1A;
}

struct Fields {
  FieldSlot slot[kTextTableMaxFields];
  std::int16_t count = 0;
};

void Split(std::string_view line, Fields& fields) {
  const std::string text(line);
  SplitFields(text.c_str(), fields.slot, kTextTableMaxFields, &fields.count, ",");
}

// A positive finite number at the start of a field, else 0.
double PositiveNumber(const char* field) {
  char* end = nullptr;
  const double v = CStrToD(field, &end);
  return end != field && std::isfinite(v) && v > 0 ? v : 0;
}

bool Blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// The length of the UTF-8 sequence at the start of bytes, 0 when none starts there.
std::size_t Utf8Length(std::string_view bytes) {
  const auto c = static_cast<unsigned char>(bytes[0]);
  const std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
  if (n == 0 || n > bytes.size() || (n == 2 && c < 0xC2)) return 0;
  for (std::size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) return 0;
  return n;
}

// The fields SplitFields would find in the line, however many.
int FieldsOf(std::string_view line) {
  int n = 0;
  std::size_t at = 0;
  while (true) {
    const std::size_t start = line.find_first_not_of(",\n", at);
    if (start == std::string_view::npos) return n;
    ++n;
    at = line.find_first_of(",\n", start);
    if (at == std::string_view::npos) return n;
  }
}

}  // namespace

std::vector<std::string_view> TextTableLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
      lines.push_back(bytes.substr(at));
      break;
    }
    lines.push_back(bytes.substr(at, end - at));
    const char first = bytes[end++];
    if (end < bytes.size() && (bytes[end] == '\r' || bytes[end] == '\n') && bytes[end] != first) ++end;
    at = end;
  }
  return lines;
}

std::string TextTableRefusal(std::string_view bytes) {
  if (bytes.empty()) return "it is empty";
  for (std::size_t at = 0; at < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[at]);
    const char* what = IsBinaryByte(c) ? "binary data" : nullptr;
    const std::size_t length = what ? 0 : Utf8Length(bytes.substr(at));
    if (!what && length == 0) what = "bytes that are no UTF-8 text";
    if (what) {
      char text[112];
      std::snprintf(text, sizeof text, "it holds %s (the byte 0x%02X at offset %zu)", what, c, at);
      return text;
    }
    at += length;
  }
  return {};
}


TextTableStatus ReadTextTable(std::string_view bytes, double& height, std::vector<TextTableCell>& cells,
                              TextTableLosses* losses) {
  if (!TextTableRefusal(bytes).empty()) return TextTableStatus::Refused;
  TextTableLosses lost;
  const char last = bytes.back();
  lost.lastLineOpen = last != '\n' && last != '\r';
  const std::vector<std::string_view> lines = TextTableLines(bytes);
  const std::size_t lineCount = lines.size();
  std::size_t longest = 0;
  Fields fields;
  for (std::string_view line : lines) {
    Split(line, fields);
    for (int i = 0; i < fields.count; ++i) longest = std::max(longest, std::string_view(fields.slot[i]).size());
  }
  std::vector<double> widths{0.75 * height * static_cast<double>(longest)};
  for (std::size_t number = 1; number <= lineCount; ++number) {
    const std::string_view line = lines[number - 1];
    Split(line, fields);
    if (line.find("ColumnSpacing") != std::string_view::npos) {
      widths.clear();
      for (int i = 1; i < fields.count; ++i)
        if (const double w = PositiveNumber(fields.slot[i]); w > 0) widths.push_back(w);
      continue;
    }
    if (line.find("TextHeight") != std::string_view::npos) {
      if (fields.count >= 2)
        if (const double h = PositiveNumber(fields.slot[1]); h > 0) height = h;
      continue;
    }
    const double y = static_cast<double>(lineCount - number) * (height + 0.1 * height);
    if (widths.empty()) {
      const std::string_view text = line.substr(0, kTextTableLineMax);
      if (!Blank(text)) cells.push_back({std::string(text), 10 * height, y, height});
      continue;
    }
    lost.fieldsLeftOut += FieldsOf(line) - fields.count;
    double x = 0;
    for (int i = 0; i < fields.count; ++i) {
      x += widths[std::min<std::size_t>(static_cast<std::size_t>(i), widths.size() - 1)];
      if (!Blank(fields.slot[i])) cells.push_back({fields.slot[i], x, y, height});
    }
  }
  if (losses) *losses = lost;
  return TextTableStatus::Read;
}
