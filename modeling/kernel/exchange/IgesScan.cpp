#include "kernel/IgesScan.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kern {

namespace {

constexpr std::size_t kSectionColumn = 72;
constexpr std::size_t kParameterWidth = 64;
constexpr std::size_t kFieldWidth = 8;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// An integer parameter's value; none for a real, a text or anything else.
// An empty field is the default, 0. Values beyond the range saturate.
std::optional<long long> IntegerOf(std::string_view field) {
  field = Trimmed(field);
  if (field.empty()) return 0;
  bool negative = false;
  if (field.front() == '+' || field.front() == '-') {
    negative = field.front() == '-';
    field.remove_prefix(1);
  }
  if (field.empty()) return std::nullopt;
  constexpr long long kCeiling = 1LL << 62;
  long long value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value >= kCeiling / 10 ? kCeiling : value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

std::string_view Field(std::string_view line, std::size_t index) {
  const std::size_t at = index * kFieldWidth;
  return at >= line.size() ? std::string_view{} : line.substr(at, kFieldWidth);
}

// Splits the parameter section's text into records at the record delimiter
// and each record into its parameters at the parameter delimiter, texts
// ("5Hwords") kept whole whatever they hold; `take` is given each record's
// parameters and the offset it begins at, and ends the walk by answering false.
template <typename Take>
void SplitRecords(std::string_view text, char parameter, char record, Take take) {
  std::vector<std::string_view> fields;
  std::size_t begin = 0;  // of the record
  std::size_t start = 0;  // of the parameter
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == parameter || c == record) {
      fields.push_back(text.substr(start, at - start));
      start = ++at;
      if (c == record) {
        if (!take(fields, begin)) return;
        fields.clear();
        begin = at;
      }
      continue;
    }
    if (c >= '0' && c <= '9') {
      // A count of characters then H opens a text of that many.
      std::size_t digits = at;
      std::size_t length = 0;
      while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9' && length <= text.size()) {
        length = length * 10 + static_cast<std::size_t>(text[digits] - '0');
        ++digits;
      }
      if (digits < text.size() && text[digits] == 'H' && Trimmed(text.substr(start, at - start)).empty()) {
        at = length >= text.size() - digits ? text.size() : digits + 1 + length;
        continue;
      }
      at = digits;
      continue;
    }
    ++at;
  }
}

class RecordCounts {
 public:
  explicit RecordCounts(const std::vector<std::string_view>& fields) : fields_(fields) {}

  // The parameters after position `at` (the entity type is position 0).
  long long After(std::size_t at) const {
    return at + 1 >= fields_.size() ? 0 : static_cast<long long>(fields_.size() - at - 1);
  }
  std::optional<long long> At(std::size_t at) const {
    return at < fields_.size() ? IntegerOf(fields_[at]) : std::nullopt;
  }
  // The count at `at` of items of `each` parameters fits after it.
  bool Fits(std::size_t at, long long each) const {
    const std::optional<long long> n = At(at);
    return !n || *n <= 0 || static_cast<long double>(*n) * static_cast<long double>(each) <= After(at);
  }
  // Counts that together need `needed` parameters after `at`.
  bool Needs(std::size_t at, long double needed) const { return needed <= After(at); }
  long long Value(std::size_t at) const {
    const std::optional<long long> n = At(at);
    return n && *n > 0 ? *n : 0;
  }

 private:
  const std::vector<std::string_view>& fields_;
};

// Items of a list in which each holds `head` parameters and then a counted
// group of `each` per item whose count sits `countAt` into the head.
bool ListFits(const RecordCounts& r, std::size_t countAt, std::size_t first, long long head, std::size_t inner,
              long long each) {
  if (!r.Fits(countAt, head)) return false;
  std::size_t at = first;
  for (long long i = 0, n = r.Value(countAt); i < n; ++i) {
    const std::size_t innerAt = at + inner;
    if (!r.Fits(innerAt, each)) return false;
    at += static_cast<std::size_t>(head + each * r.Value(innerAt));
    if (r.After(at) <= 0) break;
  }
  return true;
}

bool CountsFit(long long type, long long form, const RecordCounts& r) {
  switch (type) {
    case 102: case 180: case 302: case 406: return r.Fits(1, 1);
    case 106: {
      const long long each = r.Value(1) == 1 ? 2 : r.Value(1) == 2 ? 3 : r.Value(1) == 3 ? 6 : 1;
      return r.Fits(2, each);
    }
    case 112: return r.Fits(4, 1);
    case 114: return r.Fits(3, 1) && r.Fits(4, 1) && r.Needs(4, static_cast<long double>(r.Value(3)) * r.Value(4));
    case 126: {
      const long double k = r.Value(1), m = r.Value(2);
      return r.Needs(2, (k + m + 2) + 4 * (k + 1));
    }
    case 128: {
      const long double k1 = r.Value(1), k2 = r.Value(2), m1 = r.Value(3), m2 = r.Value(4);
      return r.Needs(4, (k1 + m1 + 2) + (k2 + m2 + 2) + 4 * (k1 + 1) * (k2 + 1));
    }
    case 141: return ListFits(r, 4, 5, 3, 2, 1);
    case 143: case 144: case 308: case 320: return r.Fits(3, 1);
    case 184: case 514: return r.Fits(1, 2);
    case 186: return r.Fits(3, 2);
    case 212: case 214: return r.Fits(1, 1);
    case 402: return (form != 1 && form != 7 && form != 14 && form != 15) || r.Fits(1, 1);
    case 404: return r.Fits(1, 3);
    case 502: return r.Fits(1, 3);
    case 504: return r.Fits(1, 5);
    case 508: return ListFits(r, 1, 2, 5, 4, 2);
    case 510: return r.Fits(2, 1);
    default: return true;
  }
}

// The global section's delimiters: "1H," and "1H;" when given, else the
// defaults.
void Delimiters(std::string_view global, char& parameter, char& record) {
  parameter = ',';
  record = ';';
  std::size_t at = 0;
  if (global.size() >= 3 && global.substr(0, 2) == "1H") {
    parameter = global[2];
    at = 3;
  }
  if (at < global.size() && global[at] == parameter) ++at;
  if (global.size() >= at + 3 && global.substr(at, 2) == "1H") record = global[at + 2];
}

// The section a line belongs to, by the letter before its sequence number:
// in column 73, or eight from the end of a line of another length.
char SectionOf(const std::string& line) {
  const auto known = [](char c) { return c == 'S' || c == 'G' || c == 'D' || c == 'P' || c == 'T'; };
  if (line.size() > kSectionColumn && known(line[kSectionColumn])) return line[kSectionColumn];
  if (line.size() >= kFieldWidth && known(line[line.size() - kFieldWidth])) return line[line.size() - kFieldWidth];
  return '\0';
}

}  // namespace

std::string IgesCountFault(std::istream& in) {
  std::string global;
  std::unordered_map<long long, long long> forms;  // by the entry's first directory line
  long long directoryLine = 0;
  std::string parameters;  // each line's parameter field, 64 columns wide
  std::vector<long long> owners;  // per parameter line, the entry it says it belongs to
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    switch (SectionOf(line)) {
      case 'G': global.append(line, 0, std::min(line.size(), kSectionColumn)); break;
      case 'D':
        if (++directoryLine % 2 == 0) forms[directoryLine - 1] = IntegerOf(Field(line, 4)).value_or(0);
        break;
      case 'P': {
        const std::size_t width = std::min(line.size(), kParameterWidth);
        parameters.append(line, 0, width);
        parameters.append(kParameterWidth - width, ' ');
        owners.push_back(IntegerOf(line.size() > kParameterWidth ? Field(line, kParameterWidth / kFieldWidth)
                                                                 : std::string_view{})
                             .value_or(0));
        break;
      }
      case 'S': case 'T': break;
      default: return {};  // not the fixed form
    }
  }
  char parameter = ',';
  char record = ';';
  Delimiters(global, parameter, record);
  std::string fault;
  SplitRecords(parameters, parameter, record, [&](const std::vector<std::string_view>& fields, std::size_t begin) {
    const RecordCounts counts(fields);
    const long long type = counts.At(0).value_or(0);
    const std::size_t card = begin / kParameterWidth;
    const long long owner = card < owners.size() ? owners[card] : 0;
    const auto form = forms.find(owner);
    if (CountsFit(type, form == forms.end() ? 0 : form->second, counts)) return true;
    fault = "The IGES file is damaged: the entity of type " + std::to_string(type) + " at directory line " +
            std::to_string(owner) + " counts more items than its parameters hold.";
    return false;
  });
  return fault;
}

}  // namespace kern
