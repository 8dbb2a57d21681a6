#include "cad_entities/misc/FontTable.h"

#include <algorithm>

namespace FontTable {
namespace {

std::vector<Entry> gEntries;
short gInterfaceFont = 0;
constexpr std::size_t kFaceMax = 79;

}  // namespace

std::vector<std::string> Build(const std::vector<Family>& families) {
  std::vector<std::string> skipped;
  gEntries.clear();
  gEntries.push_back({"MS Sans Serif", 0, 0});
  gEntries.push_back({"Plotter", kPlotterFontId, 0});
  gInterfaceFont = 0;
  for (const Family& f : families) {
    const std::string face = f.face.substr(0, kFaceMax);
    const bool known = std::any_of(gEntries.begin() + kFixedEntries, gEntries.end(),
                                   [&](const Entry& e) { return e.face == face; });
    if (known) {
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

void Clear() { gEntries.clear(); }
int Count() { return static_cast<int>(gEntries.size()); }
const Entry* At(int index) {
  return index >= 0 && index < Count() ? &gEntries[static_cast<std::size_t>(index)] : nullptr;
}

void SetInUse(int index, bool inUse) {
  if (index >= 1 && index < Count()) gEntries[static_cast<std::size_t>(index)].inUse = inUse ? 1 : 0;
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
  for (const Entry& e : gEntries)
    if (e.face == name) return e.id;
  return -1;
}

std::string NameOfId(short id) {
  for (const Entry& e : gEntries)
    if (e.id == id) return e.face;
  return {};
}

}  // namespace FontTable
