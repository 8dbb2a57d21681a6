#include "cad_entities/misc/FontTable.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <unordered_map>

#include "base/FileTables.h"
#include "base/TextEncoding.h"

namespace FontTable {
namespace {

constexpr FolderID kEnvironFolder = 2;
constexpr std::size_t kSubstitutionLineMax = 254;

std::vector<Entry> gEntries;
short gInterfaceFont = 0;
std::string gSubstitutionPath;
// Answers of IdOfName by name; cleared whenever the table changes.
std::unordered_map<std::string, short> gResolved;

const Entry& Empty() {
  static const Entry empty;
  return empty;
}

// The face as texts show and store it: a face marked with "<O" loses its
// first two characters.
std::string_view ShownFace(const Entry& e) {
  std::string_view face(e.face);
  if (face.find("<O") != std::string_view::npos) face.remove_prefix(std::min<std::size_t>(face.size(), 2));
  return face;
}

const Entry* FindShown(const std::string& name) {
  for (const Entry& e : gEntries)
    if (ShownFace(e).substr(0, 255) == name) return &e;
  return nullptr;
}

std::string SubstitutionPath() {
  return gSubstitutionPath.empty() ? FILE_GetFolderPath(kEnvironFolder, "fonts") : gSubstitutionPath;
}

// The id a "name,substitute" line of the substitution file gives the name;
// 0 when no line gives one.
short Substitute(const std::string& name) {
  std::ifstream file(SubstitutionPath());
  std::string line;
  while (file && std::getline(file, line)) {
    if (line.size() > kSubstitutionLineMax) line.resize(kSubstitutionLineMax);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos || line.compare(0, comma, name) != 0 || comma != name.size()) continue;
    // A substitute the table lacks gives the first entry's id, which ends
    // the search unless it is 0.
    const Entry* found = FindShown(line.substr(comma + 1));
    const short id = found ? found->id : Get(0).id;
    if (id != 0) return id;
  }
  return 0;
}

}  // namespace

std::string CutFace(const std::string& face) { return face.substr(0, Utf8CutLength(face, kFaceMax)); }

std::vector<std::string> Build(const std::vector<Family>& families) {
  std::vector<std::string> skipped;
  gEntries.clear();
  gResolved.clear();
  gEntries.push_back({"MS Sans Serif", 0, 0});
  gEntries.push_back({"Plotter", kPlotterFontId, 0});
  gInterfaceFont = 0;
  for (const Family& f : families) {
    const std::string face = CutFace(f.face);
    if (FindByName(face, false)) {
      skipped.push_back(face);
      continue;
    }
    gEntries.push_back({face, static_cast<short>(gEntries.size()), static_cast<short>(f.trueType ? 1 : 0)});
  }
  std::stable_sort(gEntries.begin() + kFixedEntries, gEntries.end(), [](const Entry& a, const Entry& b) {
    if (a.trueType != b.trueType) return a.trueType > b.trueType;
    return a.face < b.face;  // std::string compares bytes as unsigned char
  });
  for (std::size_t i = kFixedEntries; i < gEntries.size(); ++i) {
    gEntries[i].id = static_cast<short>(i);
    if (gEntries[i].face == "MS Sans Serif") gEntries[0].id = static_cast<short>(i);
  }
  return skipped;
}

void Clear() {
  gEntries.clear();
  gResolved.clear();
}
int Count() { return static_cast<int>(gEntries.size()); }
const Entry* At(int index) {
  return index >= 0 && index < Count() ? &gEntries[static_cast<std::size_t>(index)] : nullptr;
}
const Entry& Get(int index) {
  const Entry* e = At(index);
  return e ? *e : Empty();
}

void Add(const std::string& face, short id, short trueType, short inUse) {
  gEntries.push_back({CutFace(face), id, trueType, inUse});
  gResolved.clear();
}

void SetInUse(int index, bool inUse) {
  if (index >= 1 && index < Count()) gEntries[static_cast<std::size_t>(index)].inUse = inUse ? 1 : 0;
}

const Entry* FindByName(const std::string& face, bool fromStart) {
  const auto from = std::min<std::size_t>(fromStart ? 0 : kFirstSortedIndex, gEntries.size());
  for (std::size_t i = from; i < gEntries.size(); ++i)
    if (gEntries[i].face == face) return &gEntries[i];
  return nullptr;
}

short FindIndex(const char* face) {
  const std::string name = face ? face : "Arial";
  for (std::size_t i = 0; i < gEntries.size(); ++i)
    if (gEntries[i].face == name) return static_cast<short>(i);
  return 0;
}

short DefaultIndex() { return FindIndex("Arial"); }
short InterfaceFontIndex() { return gInterfaceFont; }

short IdOfName(const std::string& name) {
  const auto known = gResolved.find(name);
  if (known != gResolved.end()) return known->second;
  short id = 0;
  if (const Entry* e = FindShown(name)) {
    id = e->id;
  } else {
    id = Substitute(name);
    if (id == 0) id = GetDefaultFontIndex();
  }
  gResolved.emplace(name, id);
  return id;
}

std::string NameOfId(short id) {
  for (std::size_t i = 1; i < gEntries.size(); ++i)
    if (gEntries[i].id == id) return std::string(ShownFace(gEntries[i]));
  return kUndefinedName;
}

bool HasId(short id) {
  for (std::size_t i = 1; i < gEntries.size(); ++i)
    if (gEntries[i].id == id) return true;
  return false;
}

short IsTrueType(short id) {
  for (std::size_t i = 1; i < gEntries.size(); ++i)
    if (gEntries[i].id == id) return gEntries[i].trueType;
  return 0;
}

void SetSubstitutionFile(const std::string& path) {
  gSubstitutionPath = path;
  gResolved.clear();
}

}  // namespace FontTable

short GetDefaultFontIndex() { return FontTable::DefaultIndex(); }
short FindFontIndex(const char* face) { return face ? FontTable::FindIndex(face) : 0; }
