#include "drafting/LinePattern.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "base/AsciiCase.h"
#include "base/CLocaleNumbers.h"
#include "base/FileTables.h"
#include "base/LanguageText.h"
#include "base/LineReader.h"
#include "base/StrUtils.h"
#include "cad_entities/core/EntApi.h"

namespace {

constexpr FolderID kConfigFolder = 2;
constexpr FileID kLinePatternFile = 28;
constexpr std::uint32_t kTextSolid = 4152;
constexpr std::uint32_t kTextSketch = 4153, kTextDetail = 4154, kTextHidden = 4155;
constexpr const char* kSolidPicture = "_________________________";
constexpr int kLineChars = 250;
constexpr int kMaxFields = 16;

struct Record {
  std::string name, picture;
  std::vector<double> dashes;
};

std::vector<Record> gTable;

short CopyNameOf(int index, char* buffer);
const bool kPatternsReachable = [] {
  EntApiPatternTable table;
  table.findExact = LinePattern::FindExact;
  table.copyName = CopyNameOf;
  SetEntApiPatternTable(table);
  return true;
}();

bool Inside(int index) { return index >= 0 && index < static_cast<int>(gTable.size()); }

void CopyCut(char* out, const std::string& text, std::size_t chars) {
  if (!out) return;
  const std::size_t n = std::min(text.size(), chars);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

void Reset() {
  gTable.clear();
  gTable.push_back({LanguageText(kTextSolid), kSolidPicture, {}});
}

void ReadDefinitions(std::FILE* file) {
  char line[kLineChars] = {};
  while (ReadLine(file, line, kLineChars)) {
    if (std::strlen(line) < 4 || line[0] == ';' || line[1] == ';') continue;
    FieldSlot header[kMaxFields];
    std::int16_t n = 0;
    SplitFields(line, header, kMaxFields, &n, ",;");
    char dashLine[kLineChars] = {};
    if (!ReadLine(file, dashLine, kLineChars)) dashLine[0] = '\0';
    FieldSlot fields[kMaxFields];
    std::int16_t m = 0;
    SplitFields(dashLine, fields, kMaxFields, &m, " ,;");
    std::vector<double> values;
    for (int i = 1; i < m; ++i) values.push_back(CStrToD(fields[i], nullptr));
    if (n >= 1) LinePattern::Add(header[0], n >= 2 ? header[1] : "", static_cast<int>(values.size()), values.data());
  }
}

}  // namespace

namespace LinePattern {

void Load(const std::string& path) {
  Reset();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "r"), std::fclose);
  if (file) ReadDefinitions(file.get());
  LookUpNamedPatterns();
}

void Load() { Load(FILE_GetFilePath(kConfigFolder, kLinePatternFile)); }

short SketchIndex = -1;
short DetailIndex = -1;
short HiddenIndex = -1;

void LookUpNamedPatterns() {
  SketchIndex = FindByName(LanguageText(kTextSketch).c_str());
  DetailIndex = FindByName(LanguageText(kTextDetail).c_str());
  HiddenIndex = FindByName(LanguageText(kTextHidden).c_str());
}

void Free() { gTable.clear(); }

short Count() { return static_cast<short>(gTable.size()); }

short GetName(int index, char* name, char* picture) {
  if (!Inside(index)) return 0;
  CopyCut(name, gTable[static_cast<std::size_t>(index)].name, 31);
  CopyCut(picture, gTable[static_cast<std::size_t>(index)].picture, 18);
  return 1;
}

short FindByName(const char* text) {
  if (!text || !*text) return -1;
  const std::size_t n = std::strlen(text);
  for (std::size_t i = 0; i < gTable.size(); ++i)
    if (gTable[i].name.compare(0, n, text) == 0 && gTable[i].name.size() >= n) return static_cast<short>(i);
  return -1;
}

short FindExact(const char* name) {
  if (!name || !*name) return -1;
  std::string_view cut(name);
  cut = cut.substr(0, std::min(cut.size(), kNameChars));
  for (std::size_t i = 0; i < gTable.size(); ++i) {
    const std::string& own = gTable[i].name;
    if (own.size() != cut.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < own.size() && same; ++k)
      same = AsciiUpper(own[k]) == AsciiUpper(cut[k]);
    if (same) return static_cast<short>(i);
  }
  return -1;
}

short Add(const std::string& name, const std::string& picture, int count, const double* values) {
  if (gTable.empty()) Reset();
  if (static_cast<int>(gTable.size()) >= kMaxPatterns || count <= 0 || !values) return 0;
  const std::string cut = name.substr(0, std::min(name.size(), kNameChars));
  for (const Record& r : gTable)
    if (r.name == cut) return 0;
  gTable.push_back({cut, picture.substr(0, std::min(picture.size(), kNameChars)),
                    std::vector<double>(values, values + std::min(count, kMaxDashes))});
  return 1;
}

short CopyName(int index, char* buffer) {
  if (!Inside(index) || !buffer) return 0;
  CopyCut(buffer, gTable[static_cast<std::size_t>(index)].name, kNameChars);
  return 1;
}

short CopyPicture(int index, char* buffer) {
  if (!Inside(index) || !buffer) return 0;
  CopyCut(buffer, gTable[static_cast<std::size_t>(index)].picture, kNameChars);
  return 1;
}

void GetDashes(int index, double scale, double out[kMaxDashes + 1]) {
  const Record* r = Inside(index) ? &gTable[static_cast<std::size_t>(index)] : nullptr;
  const std::size_t n = r ? r->dashes.size() : 0;
  out[0] = static_cast<double>(n);
  for (std::size_t i = 0; i < n; ++i) out[i + 1] = scale * r->dashes[i];
}

}  // namespace LinePattern

namespace {
short CopyNameOf(int index, char* buffer) { return LinePattern::CopyName(index, buffer); }
}  // namespace
