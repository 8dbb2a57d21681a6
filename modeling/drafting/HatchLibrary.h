#pragma once
// The hatch-pattern library: the named patterns of the hatch-pattern file
// "XHatch.ini", read (never written) into a tree of up to three levels
// (standards, groups, patterns), and the default pattern that new hatches
// take. The file is read through the INI engine, so numbers read the same
// under every locale; names, lists and counts taken from it are bounded.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "drafting/HatchData.h"

class IniFile;
struct PatternItem;

// One level of the tree.
struct ItemList {
  // The section the list was read from.
  std::string Name;
  // The entry last chosen in the dialog.
  int CurrentIndex = 0;
  // The list holding the item that owns this list; null for the root.
  ItemList* Owner = nullptr;
  int IndexInOwner = -1;
  std::vector<PatternItem> Items;

  // The position of the first item (this level only) whose key equals the
  // name without regard to case.
  bool FindKey(const std::string& key, std::size_t* position) const;
  void Clear();
};

// A standard or group (with a sub-list) or a pattern (with a pattern).
struct PatternItem {
  ItemList* Owner = nullptr;
  std::string Key;
  std::string DisplayText;
  std::unique_ptr<ItemList> SubList;
  std::unique_ptr<HatchPatternDef> Pattern;
};

// Limits on what one file may bring.
namespace HatchLibLimits {
constexpr std::size_t kTextBytes = 64;
constexpr std::size_t kLayerListBytes = 512;
constexpr std::size_t kPatternSpecBytes = 128;
constexpr std::size_t kEntriesPerSection = 1000;
constexpr std::size_t kLayersPerPattern = 64;
constexpr int kDepth = 3;
}  // namespace HatchLibLimits

extern ItemList gHatchLibrary;
// The pattern new hatches take; its scale is a length in inches.
extern HatchPatternDef gDefaultHatchPattern;

// The full path of "XHatch.ini" in the program's settings folder.
std::string HatchLib_FileName();
// Empties the library and reads it from the file (the installed one when
// none is given): the first of the roots "Standards" (three levels),
// "UserStandard" (two) and "UserHatch" (one) that yields an entry. True
// when anything was read.
bool HatchLib_Load(const std::string& path = std::string());
bool HatchLib_ReadSection(IniFile& file, ItemList* list, const std::string& section, int depth);
// The pattern of a section: its layers appended, then its default scale,
// rotation and name. False (nothing else changed) when no layer was read.
bool HatchLib_LoadPattern(IniFile& file, HatchPatternDef* pattern, const std::string& section);
bool HatchLib_LoadLayers(IniFile& file, HatchPatternDef* pattern, const std::string& section);
// Loads the default pattern from the named section (or "ISOIron") while it
// has no name; "ISOIron" again when the named one gives nothing. Its scale,
// read in the document's unit, is kept in inches.
void HatchLib_EnsureDefault(const char* name, const std::string& path = std::string());
// Depth first through the tree: the first pattern item whose key equals the
// key without regard to case, and the list that holds it.
const PatternItem* HatchLib_FindPattern(const ItemList& list, const std::string& key,
                                        const ItemList** holder = nullptr);
