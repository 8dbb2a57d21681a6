/*
 * Keeps one table of symbol characters and their font for the whole run, filled on demand from an
 * ini file. LoadFontName has to come first, because the font's name is also the ini section that
 * holds the codes. The getters share one SymbolState: requests for a text or the font name load
 * what they need, whereas GDT_GetSymbolCode only looks at what is there. GDT_ForgetSymbolTable
 * resets that state, so the next load reads the file again.
 */
#include "dimensions/GDTSymbols.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "cad_entities/misc/FontTable.h"

namespace {

constexpr FolderID kGDTSymbolsEnvironFolder = 2;
constexpr FileID kSymbolFile = 9;
constexpr const char* kHeaderSection = "_Header_";

// The order must match GDTSymbol::Index, since the enum value is the position in this array.
constexpr std::array<const char*, GDTSymbol::kCount> kKeys = {
    "PlusMinus",     "Between",      "CtrBore",     "Diameter",        "ContRadius",   "ModFreeState",
    "SphDiameter",   "SphRadius",    "Radius",      "ModLeastMC",      "ModMaxMC",     "DimOrigin",
    "ProjTolZone",   "RegardlessFS", "StatTol",     "TangentPln",      "NumTimes",     "AllAround",
    "DepthDeep",     "CtrSink",      "Flatness",    "Straightness",    "Circularity",  "Cylindricity",
    "Angularity",    "Perpendicularity", "Parallelism", "Position",    "ProfileSurf",  "ProfileLine",
    "CircRunout",    "TotRunout",    "Symmetry",    "Concentricity",   "Square",       "ConicalTaper",
    "Slope"};

struct SymbolEntry {
  int code = -1;
  std::string text;
};

struct SymbolState {
  std::array<SymbolEntry, GDTSymbol::kCount> entries;
  bool loaded = false;
  bool nameKnown = false;
  std::string fontName;
  short fontId = 0;
};

SymbolState& State() {
  static SymbolState state;
  return state;
}

std::string CharacterOf(int code) {
  // Only the low byte counts, so 0x141 gives the same "A" as 0x41. From 0x80 on the character
  // takes two bytes: 0xB0 becomes 0xC2 0xB0.
  const unsigned c = static_cast<unsigned>(code) & 0xFFu;
  std::string text;
  if (c == 0) return text;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else {
    text += static_cast<char>(0xC0u | (c >> 6));
    text += static_cast<char>(0x80u | (c & 0x3Fu));
  }
  return text;
}

void LoadFontName() {
  SymbolState& s = State();
  if (s.nameKnown) return;
  // Set before the file is looked for, so a missing path is not tried again and the default name
  // stays.
  s.nameKnown = true;
  s.fontName = GDTSymbol::kDefaultFontName;
  const std::string path = FILE_GetFilePath(kGDTSymbolsEnvironFolder, kSymbolFile);
  if (path.empty()) return;
  IniFile file(path, false);
  std::string name = file.GetString(kHeaderSection, "FontName", GDTSymbol::kDefaultFontName);
  if (name.size() > GDTSymbol::kFontNameMost) name.resize(GDTSymbol::kFontNameMost);
  s.fontName = name;
}

}  // namespace

namespace GDTSymbol {

const char* KeyName(int index) { return index >= 0 && index < kCount ? kKeys[static_cast<std::size_t>(index)] : nullptr; }

int OfFeatureSymbol(int code) {
  // Feature codes do not follow the table's order, so each needs its own entry here.
  static constexpr int kMap[] = {kDiameter, kSphDiameter, kRadius,  kContRadius, kSphRadius,  kSquare,
                                 kCtrBore,  kCtrSink,     kDepthDeep, kSlope,    kConicalTaper};
  return code >= 1 && code <= 11 ? kMap[code - 1] : -1;
}

int OfCalloutModifier(int code) { return code == 1 ? kModFreeState : code == 2 ? kStatTol : -1; }

// The characteristics stand together in the table: code 1 gives 20, kFlatness, and code 14 gives
// 33, kConcentricity. Inserting an enum entry before them would break the sum.
int OfCharacteristic(int code) { return code >= 1 && code <= 14 ? code + 19 : -1; }

int OfMaterialCondition(int code) {
  return code == 1 ? kModMaxMC : code == 2 ? kModLeastMC : code == 3 ? kRegardlessFS : -1;
}

int OfRowModifier(int code) {
  return code == 1 ? kModFreeState : code == 2 ? kStatTol : code == 3 ? kTangentPln : -1;
}

}  // namespace GDTSymbol

void GDT_LoadSymbolTable() {
  SymbolState& s = State();
  if (s.loaded) return;
  s.loaded = true;
  LoadFontName();
  const std::string path = FILE_GetFilePath(kGDTSymbolsEnvironFolder, kSymbolFile);
  IniFile file(path, false);
  for (std::size_t i = 0; i < s.entries.size(); ++i) {
    // A key the file lacks, or one that is no number, gives 0: no symbol.
    s.entries[i].code = static_cast<std::int16_t>(file.GetINT32(s.fontName.c_str(), kKeys[i], std::int32_t{0}));
    s.entries[i].text = CharacterOf(s.entries[i].code);
  }
}

int GDT_GetSymbolCode(int index) {
  if (index < 0 || index >= GDTSymbol::kCount) return -1;
  return State().entries[static_cast<std::size_t>(index)].code;
}

const char* GDT_GetSymbolText(int index) {
  if (index < 0 || index >= GDTSymbol::kCount) return nullptr;
  GDT_LoadSymbolTable();
  // The pointer holds until GDT_ForgetSymbolTable replaces the state.
  return State().entries[static_cast<std::size_t>(index)].text.c_str();
}

const char* GDT_GetFontName(char* buffer, std::size_t size) {
  LoadFontName();
  const std::string& name = State().fontName;
  if (buffer && size > 0) {
    // Leaves room for the terminator; the returned pointer still gives the uncut name.
    const std::size_t n = std::min(name.size(), size - 1);
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
  }
  return name.c_str();
}

short GDT_GetFontIndex() {
  SymbolState& s = State();
  // An id of 0 means not found so far, so the search is repeated on later calls until the font
  // turns up.
  if (s.fontId != 0) return s.fontId;
  const FontTable::Entry* entry = FontTable::FindByName(GDT_GetFontName(nullptr, 0), true);
  s.fontId = entry ? entry->id : 0;
  return s.fontId;
}

void GDT_ForgetSymbolTable() { State() = SymbolState{}; }
