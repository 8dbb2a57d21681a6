#include "base/DrawSizeTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "base/AsciiCase.h"
#include "base/EvalValueText.h"
#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LengthUnits.h"

namespace {

constexpr short kDrawSizeFile = 6;
constexpr const char* kEnglishSizes = "_EnglishDrawingSizes";
constexpr const char* kMetricSizes = "_MetricDrawingSizes";
constexpr const char* kScales = "_DrawingScales";
// No sheet or scale of a print layout comes near this.
constexpr double kLargest = 1e6;
constexpr double kSizeTolerance = 0.001;
constexpr double kScaleTolerance = 0.0001;

const char* SizeSection(bool metric) { return metric ? kMetricSizes : kEnglishSizes; }

using Entries = std::vector<std::pair<std::string, std::string>>;

// The section's entries in file order. The INI engine keeps a repeated key
// once, where it first stands, with the value it was given last.
Entries EntriesOf(const std::string& path, const char* section) {
  const IniFile ini(path, false);
  Entries entries;
  ini.ForEachEntry(section, [&entries](const std::string& name, const std::string& value) {
    for (const auto& e : entries)
      if (AsciiEqualNoCase(e.first, name)) return;
    entries.emplace_back(name, value);
  });
  return entries;
}

std::vector<std::string> KeysOf(const std::string& path, const char* section) {
  std::vector<std::string> keys;
  for (auto& e : EntriesOf(path, section)) keys.push_back(std::move(e.first));
  return keys;
}

const std::string* ValueOf(const Entries& entries, const std::string& name) {
  for (const auto& e : entries)
    if (AsciiEqualNoCase(e.first, name)) return &e.second;
  return nullptr;
}

// A whole number or expression of a sensible size; the default for anything
// else. A data file sets no variables: assignments are refused.
double NumberOf(const std::string* text, double def) {
  if (!text || text->find('$') != std::string::npos) return def;
  const char* end = nullptr;
  double value = 0;
  if (EvalValueText(text->c_str(), &end, &value, 0) == 0) return def;
  while (end && (*end == ' ' || *end == '\t' || *end == '\r')) ++end;
  if (!end || *end != '\0') return def;
  return std::isfinite(value) && std::abs(value) <= kLargest ? value : def;
}

bool Within(double a, double b, double tolerance) { return std::abs(a - b) < tolerance; }

}  // namespace

DrawSizeTable::DrawSizeTable() : path_(FILE_GetFilePath(kEnvironFolderID, kDrawSizeFile)) {}

DrawSizeTable::DrawSizeTable(std::string path) : path_(std::move(path)) {}

std::vector<std::string> DrawSizeTable::SizeNames(bool metric) const { return KeysOf(path_, SizeSection(metric)); }

std::vector<std::string> DrawSizeTable::ScaleNames() const { return KeysOf(path_, kScales); }

DrawSizeEntry DrawSizeTable::ReadSize(const std::string& name, bool metric) const {
  const Entries section = EntriesOf(path_, name.c_str());
  DrawSizeEntry e;
  e.shownWidth = NumberOf(ValueOf(section, "Width"), 0);
  e.shownHeight = NumberOf(ValueOf(section, "Height"), 0);
  e.width = metric ? UnitToInches(e.shownWidth, kUnitMillimetre) : e.shownWidth;
  e.height = metric ? UnitToInches(e.shownHeight, kUnitMillimetre) : e.shownHeight;
  return e;
}

short DrawSizeTable::SizeCode(const std::string& name, bool metric) const {
  const double code = NumberOf(ValueOf(EntriesOf(path_, SizeSection(metric)), name), 1);
  // Kept as a 16-bit value, as the page setup stores it.
  return static_cast<short>(static_cast<long long>(code));
}

double DrawSizeTable::ReadScale(const std::string& name) const {
  return NumberOf(ValueOf(EntriesOf(path_, kScales), name), 1.0);
}

bool DrawSizeTable::FindSizeName(double width, double height, bool metric, std::string* name) const {
  // A metric document looks in its own list first, so that its sheets show
  // selected; the inch list follows, as it always did.
  const bool lists[] = {metric, false};
  for (int i = metric ? 0 : 1; i < 2; ++i) {
    for (const std::string& key : SizeNames(lists[i])) {
      const DrawSizeEntry e = ReadSize(key, lists[i]);
      if (Within(e.width, width, kSizeTolerance) && Within(e.height, height, kSizeTolerance)) {
        if (name) *name = key;
        return true;
      }
    }
  }
  return false;
}

int DrawSizeTable::FindScaleIndex(double scale) const {
  const Entries scales = EntriesOf(path_, kScales);
  for (std::size_t i = 0; i < scales.size(); ++i)
    if (Within(NumberOf(&scales[i].second, 1.0), scale, kScaleTolerance)) return static_cast<int>(i) + 1;
  return 0;
}

int DrawSizeTable::SizeItemFor(const std::vector<std::string>& items, double width, double height,
                               bool metric) const {
  std::string name;
  if (!FindSizeName(width, height, metric, &name)) return 0;
  for (std::size_t i = 1; i < items.size(); ++i)
    if (AsciiEqualNoCase(items[i], name)) return static_cast<int>(i);
  return 0;
}

bool DrawSizeDlg_DocumentIsMetric() { return IsMetricUnit(GetDocumentUnit()); }

bool DrawSizeDlg_FindSizeName(double width, double height, char* buffer, int size) {
  std::string name;
  if (!DrawSizeTable().FindSizeName(width, height, DrawSizeDlg_DocumentIsMetric(), &name)) return false;
  if (buffer && size > 0) {
    const std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
  }
  return true;
}

int DrawSizeDlg_FindScaleIndex(double scale) { return DrawSizeTable().FindScaleIndex(scale); }
