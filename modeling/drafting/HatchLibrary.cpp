/*
 * Reads hatch patterns from an ini file into a tree of lists and looks them up by key.
 * HatchLib_Load fills the global library through HatchLib_ReadSection, which calls itself for
 * sublists and HatchLib_LoadPattern at the lowest level. The default pattern is separate global
 * state, loaded from the file directly and not taken from the tree.
 */
#include "drafting/HatchLibrary.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "base/AsciiCase.h"
#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LengthUnits.h"

ItemList gHatchLibrary;
// An empty name means that no default has been loaded yet. Scale is held in inches here, while
// patterns in gHatchLibrary keep the number from the file.
HatchPatternDef gDefaultHatchPattern;

namespace {

constexpr FolderID kHatchLibrarySettingsFolder = 2;
constexpr FileID kHatchFile = 11;
constexpr const char* kDefaultPattern = "ISOIron";

// The limit includes room for a closing zero, so a limit of 64 keeps 63 characters. It must be
// above 0.
std::string Bounded(std::string text, std::size_t bytes) {
  if (text.size() >= bytes) text.resize(bytes - 1);
  return text;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The entries of a section in file order, at most the limit.
std::vector<std::pair<std::string, std::string>> EntriesOf(IniFile& file, const std::string& section) {
  // The entries are copied out first, so the walk over this section is finished before the caller
  // reads other sections from the same file.
  std::vector<std::pair<std::string, std::string>> entries;
  file.ForEachEntry(section.c_str(), [&](const std::string& name, const std::string& value) {
    if (entries.size() < HatchLibLimits::kEntriesPerSection) entries.emplace_back(name, value);
  });
  return entries;
}

std::string PathOr(const std::string& path) { return path.empty() ? HatchLib_FileName() : path; }

}  // namespace

// Ignores ASCII case and gives the first match; position may be null and is left alone when
// nothing matches.
bool ItemList::FindKey(const std::string& key, std::size_t* position) const {
  for (std::size_t i = 0; i < Items.size(); ++i)
    if (AsciiEqualNoCase(Items[i].Key, key)) {
      if (position) *position = i;
      return true;
    }
  return false;
}

void ItemList::Clear() {
  Items.clear();
  CurrentIndex = 0;
}

std::string HatchLib_FileName() {
  // The path is looked up on the first call and kept for the rest of the run.
  static const std::string path = FILE_GetFilePath(kHatchLibrarySettingsFolder, kHatchFile);
  return path;
}

// The old library is dropped even when nothing can be read, so pointers to its items end here. The
// three section names stand for trees of three, two and one levels; the first that yields an item
// wins, and a failed try adds no items for the next to trip over.
bool HatchLib_Load(const std::string& path) {
  gHatchLibrary.Clear();
  gHatchLibrary.Name.clear();
  gHatchLibrary.Owner = nullptr;
  gHatchLibrary.IndexInOwner = -1;
  IniFile file(PathOr(path), false);
  return HatchLib_ReadSection(file, &gHatchLibrary, "Standards", 3) ||
         HatchLib_ReadSection(file, &gHatchLibrary, "UserStandard", 2) ||
         HatchLib_ReadSection(file, &gHatchLibrary, "UserHatch", 1);
}

// Depth is the number of levels left: at 1 the entries name pattern sections, above that they name
// sections of further entries.
bool HatchLib_ReadSection(IniFile& file, ItemList* list, const std::string& section, int depth) {
  if (!list || depth < 1 || depth > HatchLibLimits::kDepth) return false;
  list->Name = Bounded(section, HatchLibLimits::kTextBytes);
  bool added = false;
  for (const auto& [key, value] : EntriesOf(file, section)) {
    // Of entries with the same key the first loaded one stays; one that was skipped as empty does
    // not block a later one.
    if (list->FindKey(key, nullptr)) continue;
    PatternItem item;
    // Items and sublists point back to the list at this address, so the list must not be moved or
    // copied elsewhere after reading.
    item.Owner = list;
    item.Key = Bounded(key, HatchLibLimits::kTextBytes);
    if (depth == 1) {
      item.DisplayText =
          Bounded(file.GetString(key.c_str(), "Name", value), HatchLibLimits::kTextBytes);
      auto pattern = std::make_unique<HatchPatternDef>();
      if (!HatchLib_LoadPattern(file, pattern.get(), key)) continue;
      item.Pattern = std::move(pattern);
    } else {
      // A section naming itself, or an ancestor, ends at the depth limit.
      item.DisplayText = Bounded(value, HatchLibLimits::kTextBytes);
      auto sub = std::make_unique<ItemList>();
      if (!HatchLib_ReadSection(file, sub.get(), key, depth - 1)) continue;
      sub->Owner = list;
      // The size before the item is appended is the index it will get, since nothing else is added
      // in between.
      sub->IndexInOwner = static_cast<int>(list->Items.size());
      item.SubList = std::move(sub);
    }
    list->Items.push_back(std::move(item));
    added = true;
  }
  return added;
}

bool HatchLib_LoadPattern(IniFile& file, HatchPatternDef* pattern, const std::string& section) {
  if (!pattern || !HatchLib_LoadLayers(file, pattern, section)) return false;
  pattern->Scale = file.GetDFLOAT(section.c_str(), "DefHatchScale", 1.0);
  pattern->Angle = file.GetDFLOAT(section.c_str(), "DefHatchRotation", 0.0);
  // The name is the section key, not the display text. HatchLib_EnsureDefault relies on it being
  // set to see that a default is present.
  pattern->SetName(section);
  return true;
}

// Each name in the layer list is a section of its own. A layer with unusable values is skipped and
// the others are kept; the answer is true if at least one was added.
bool HatchLib_LoadLayers(IniFile& file, HatchPatternDef* pattern, const std::string& section) {
  if (!pattern) return false;
  bool absent = true;
  const std::string names =
      Bounded(file.GetString(section.c_str(), "HatchLayers", std::string(), &absent), HatchLibLimits::kLayerListBytes);
  if (absent) return false;
  bool appended = false;
  std::size_t at = 0;
  while (at <= names.size() && pattern->Layers.size() < HatchLibLimits::kLayersPerPattern) {
    const std::size_t comma = names.find(',', at);
    const std::string name =
        Trimmed(names.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    at = comma == std::string::npos ? names.size() + 1 : comma + 1;
    if (name.empty()) continue;
    const char* s = name.c_str();
    HatchLayerDef layer;
    layer.Spacing = file.GetDFLOAT(s, "LayerHeight", 0.0);
    // A missing height reads as 0 and drops the layer here, as does a NaN.
    if (!(layer.Spacing > 0)) continue;
    layer.DashOffset = file.GetDFLOAT(s, "OrigXOffset", 0.0);
    layer.LineOffset = file.GetDFLOAT(s, "OrigYOffset", 0.0);
    layer.Angle = file.GetDFLOAT(s, "LayerRotation", 0.0);
    layer.LineCount = file.GetUINT32(s, "LineCnt", static_cast<std::uint16_t>(1));
    if (layer.LineCount > 1) {
      layer.LineSpacing = file.GetDFLOAT(s, "LineSpacing", 0.0);
      if (!(layer.LineSpacing > 0)) continue;
    }
    const std::string spec = Bounded(file.GetString(s, "PatternSpec", "SOLID"), HatchLibLimits::kPatternSpecBytes);
    if (!layer.ParseDashes(spec.c_str())) continue;
    pattern->Layers.push_back(layer);
    appended = true;
  }
  return appended;
}

// Loads only once. An unknown name falls back to the built-in one; if that fails too, the default
// stays unnamed and the next call tries again.
void HatchLib_EnsureDefault(const char* name, const std::string& path) {
  if (gDefaultHatchPattern.HasName()) return;
  IniFile file(PathOr(path), false);
  HatchPatternDef loaded;
  if (!HatchLib_LoadPattern(file, &loaded, name && *name ? name : kDefaultPattern)) {
    loaded = HatchPatternDef();
    if (!HatchLib_LoadPattern(file, &loaded, kDefaultPattern)) return;
  }
  // The file's scale is read in the document's unit; the default keeps its
  // size when the unit changes.
  loaded.Scale = UnitToInches(loaded.Scale, GetDocumentUnit());
  gDefaultHatchPattern = std::move(loaded);
}

// Searches depth first in list order. An item with a sublist is never matched by its own key, and
// holder receives the innermost list that contains the match.
const PatternItem* HatchLib_FindPattern(const ItemList& list, const std::string& key, const ItemList** holder) {
  for (const PatternItem& item : list.Items) {
    if (item.SubList) {
      if (const PatternItem* found = HatchLib_FindPattern(*item.SubList, key, holder)) return found;
    } else if (AsciiEqualNoCase(item.Key, key)) {
      if (holder) *holder = &list;
      return &item;
    }
  }
  return nullptr;
}
