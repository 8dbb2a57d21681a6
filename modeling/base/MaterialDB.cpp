/*
 * Loads materials from an INI file into a table and edits that file. The section _Categories gives
 * each category a number, a section per category gives each material a number, and a section named
 * category.material holds the density; the two numbers together form the id. The table owns its
 * records and finds them through two maps from name and id to position. AddMaterialToFile and
 * DeleteMaterialFromFile change the file alone and raise the generation counter, so a table shows
 * their edits after its next Load.
 */
#include "base/MaterialDB.h"

#include <algorithm>

#include "base/AsciiCase.h"
#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/IniFileCache.h"

namespace {

constexpr const char* kCategories = "_Categories";
constexpr const char* kDensity = "Density";
constexpr FileID kMaterialsFile = 5;
constexpr std::size_t kSectionBytes = 255;

// Raised by each successful add, replace or delete, so that a caller can compare it with the value
// at its last load.
std::uint32_t gGeneration = 0;

std::string Cut(const char* text, std::size_t bytes) {
  std::string s = text ? text : "";
  if (s.size() > bytes) s.resize(bytes);
  return s;
}

// The section of a material; empty when category and "." already fill the
// 255 bytes a section name may take.
std::string MaterialSection(const std::string& category, const std::string& name) {
  if (category.size() + 1 >= kSectionBytes) return {};
  // Loading, adding and deleting all build the section name here, so one cut to 255 bytes is still
  // found again.
  std::string section = category + "." + name;
  if (section.size() > kSectionBytes) section.resize(kSectionBytes);
  return section;
}

// A whole number from the file, or -1 when missing or not a number.
std::int64_t Number(const IniFile& file, const char* section, const char* key) {
  bool parsed = false;
  const std::int32_t value = file.GetINT32(section, key, std::int32_t{-1}, &parsed);
  // A stored -1 looks like a missing number; callers treat both as unusable.
  return parsed ? value : -1;
}

// The key of the section equal to the name as the INI engine compares
// names; empty when there is none.
std::string FindKey(const IniFile& file, const char* section, const std::string& name) {
  std::vector<std::string> keys;
  file.GetSectionEntries(section, keys);
  // Returns the spelling in the file, not the caller's, so that later writes go to the existing
  // key.
  for (const std::string& key : keys)
    if (AsciiEqualNoCase(key, name)) return key;
  return {};
}

}  // namespace

MaterialRecord::MaterialRecord(const char* category, const char* name, double density, std::int16_t id)
    : category_(Cut(category, kCategoryBytes)), name_(Cut(name, kNameBytes)), density_(density), id_(id) {}

std::string MaterialRecord::GetLabel(int flag) const {
  // The labelled form, such as "[Metal] Brass", is one that FindByName accepts.
  return flag == 0 ? name_ : "[" + category_ + "] " + name_;
}

void zolMaterialDB::Load(const std::string& path) {
  // Destroys the records, so pointers obtained earlier from the find, walk and At methods are no
  // longer valid. An empty path leaves the table empty.
  records_.clear();
  byName_.clear();
  byId_.clear();
  cursor_ = -1;
  if (path.empty()) return;
  // The file may have changed on disk since a handle last read it.
  IniFileCache::Forget(path);
  const IniFile file(path, false);
  std::vector<std::string> categories;
  file.GetSectionEntries(kCategories, categories);
  for (const std::string& category : categories) LoadCategory(file, category);
}

void zolMaterialDB::LoadCategory(const IniFile& file, const std::string& category) {
  const std::int64_t number = Number(file, kCategories, category.c_str());
  // Numbers above 127 would give ids that a solid's 16-bit id cannot hold.
  if (number < 0 || number > static_cast<std::int64_t>(kMaxCategory)) return;
  std::vector<std::string> keys;
  file.GetSectionEntries(category.c_str(), keys);
  for (const std::string& key : keys) {
    const std::string section = MaterialSection(category, key);
    if (section.empty()) continue;
    const std::int64_t material = Number(file, category.c_str(), key.c_str());
    if (material < 1 || material > static_cast<std::int64_t>(kMaxMaterial)) continue;
    // Category 3 and material 7 give 3 * 256 + 7 = 775. Categories start at 0 but materials at 1,
    // so no loaded record has id 0.
    const auto id = static_cast<std::int16_t>(number * 256 + material);
    // Built with a zero density first because the duplicate check needs the name as the
    // constructor cuts it. The first entry with a name or id wins, and the density is read just
    // for entries that are kept.
    auto record = std::make_unique<MaterialRecord>(category.c_str(), key.c_str(), 0.0, id);
    if (byId_.count(id) || byName_.count(AsciiLowered(record->GetName()))) continue;
    const double density = file.GetDFLOAT(section.c_str(), kDensity, 0.0);
    Add(std::make_unique<MaterialRecord>(category.c_str(), key.c_str(), density, id));
  }
}

const MaterialRecord* zolMaterialDB::FindByName(std::string_view text, int* position) const {
  // "[Metal] Brass" is searched as "Brass"; the category is not compared, since a name stands for
  // one material across all categories. A text with "[" but no "] " is searched whole.
  if (!text.empty() && text.front() == '[') {
    const std::size_t split = text.find("] ");
    if (split != std::string_view::npos) text.remove_prefix(split + 2);
  }
  // Records hold names cut to 63 bytes; a longer text matches none.
  if (text.size() > MaterialRecord::kNameBytes) return nullptr;
  const auto found = byName_.find(AsciiLowered(text));
  if (found == byName_.end()) return nullptr;
  // Left untouched when nothing is found, as in FindById.
  if (position) *position = found->second;
  return records_[static_cast<std::size_t>(found->second)].get();
}

const MaterialRecord* zolMaterialDB::FindById(std::int16_t id, int* position) const {
  const auto found = byId_.find(id);
  if (found == byId_.end()) return nullptr;
  if (position) *position = found->second;
  return records_[static_cast<std::size_t>(found->second)].get();
}

const MaterialRecord* zolMaterialDB::First() {
  cursor_ = -1;
  return Next();
}

const MaterialRecord* zolMaterialDB::Next() {
  // The cursor stays on the last record at the end, so a record added afterwards is returned by
  // the following call. There is one cursor per table, so two walks cannot overlap.
  if (cursor_ + 1 >= Count()) return nullptr;
  return records_[static_cast<std::size_t>(++cursor_)].get();
}

void zolMaterialDB::Add(std::unique_ptr<MaterialRecord> record) {
  if (!record) return;
  // Taken before the push, when the count equals the index the new record will get.
  const int position = Count();
  // The last record of a name or id is the one found, as a search from the
  // end would find it.
  byName_[AsciiLowered(record->GetName())] = position;
  byId_[record->GetId()] = position;
  records_.push_back(std::move(record));
}

bool zolMaterialDB::Remove(const MaterialRecord* record) {
  const auto found = std::find_if(records_.begin(), records_.end(),
                                  [record](const std::unique_ptr<MaterialRecord>& r) { return r.get() == record; });
  if (found == records_.end()) return false;
  // Destroys the record, so the caller's pointer ends here. Later records move down by one, which
  // makes the stored positions wrong until Reindex runs.
  records_.erase(found);
  Reindex();
  return true;
}

const MaterialRecord* zolMaterialDB::At(int position) const {
  return position >= 0 && position < Count() ? records_[static_cast<std::size_t>(position)].get() : nullptr;
}

void zolMaterialDB::Reindex() {
  byName_.clear();
  byId_.clear();
  // Ascending order lets the last of equal names or ids win, as in Add.
  for (int i = 0; i < Count(); ++i) {
    byName_[AsciiLowered(records_[static_cast<std::size_t>(i)]->GetName())] = i;
    byId_[records_[static_cast<std::size_t>(i)]->GetId()] = i;
  }
  // Keeps the cursor inside the shorter list; with no records left it becomes -1, the state before
  // the first record.
  cursor_ = std::min(cursor_, Count() - 1);
}

std::string MaterialFilePath() { return FILE_GetFilePath(kEnvironFolderID, kMaterialsFile); }

std::string InstalledMaterialFilePath() {
  return FILE_GetFolderPath(kEnvironFolderID, FILE_GetIniFileName(kMaterialsFile));
}

MaterialNameFault CheckMaterialName(std::string_view text, std::size_t maxBytes) {
  if (text.empty() || text.find_first_not_of(' ') == std::string_view::npos) return MaterialNameFault::kEmpty;
  if (text.size() > maxBytes) return MaterialNameFault::kTooLong;
  // Brackets, "=" and ";" are the file's syntax, "] " splits a label, and
  // blanks at either end would be lost on reading.
  if (text.find_first_of("[]=;\r\n") != std::string_view::npos || text.front() == ' ' || text.back() == ' ')
    return MaterialNameFault::kBadCharacter;
  // Catches the remaining control characters, such as tabs. Without the cast, bytes of UTF-8
  // letters would be negative where char is signed and would be refused too.
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20) return MaterialNameFault::kBadCharacter;
  return MaterialNameFault::kNone;
}

bool IsSystemMaterial(const std::string& installedPath, const std::string& category, const std::string& name) {
  if (installedPath.empty()) return false;
  const IniFile installed(installedPath, false);
  bool parsed = false;
  // A material is a system one if the installed file gives it a readable number other than 0.
  return installed.GetINT32(category.c_str(), name.c_str(), std::int32_t{0}, &parsed) != 0 && parsed;
}

MaterialFileResult AddMaterialToFile(const std::string& path, const std::string& installedPath,
                                     const std::string& category, const std::string& name, double density,
                                     bool replace) {
  MaterialFileResult result;
  // Written as a negated comparison so that a NaN density is refused as well, which density < 0
  // would let pass.
  if (path.empty() || CheckMaterialName(category, MaterialRecord::kCategoryBytes) != MaterialNameFault::kNone ||
      CheckMaterialName(name, MaterialRecord::kNameBytes) != MaterialNameFault::kNone || !(density >= 0))
    return result;
  IniFile file(path);
  std::vector<std::string> categories;
  file.GetSectionEntries(kCategories, categories);
  const std::string existingCategory = FindKey(file, kCategories, category);
  // A name is one material however many categories there are: a second one
  // would be dropped when the table is next loaded.
  for (const std::string& other : categories) {
    // The same name in its own category is not a clash; it is handled below as an existing
    // material.
    if (other == existingCategory) continue;
    if (!FindKey(file, other.c_str(), name).empty()) {
      result.outcome = MaterialFileOutcome::kNameElsewhere;
      return result;
    }
  }
  const std::string cat = existingCategory.empty() ? category : existingCategory;
  std::int64_t catNumber = existingCategory.empty() ? -1 : Number(file, kCategories, cat.c_str());
  const std::string existingName = existingCategory.empty() ? std::string() : FindKey(file, cat.c_str(), name);
  if (!existingName.empty()) {
    if (IsSystemMaterial(installedPath, cat, existingName)) {
      result.outcome = MaterialFileOutcome::kSystem;
      return result;
    }
    if (!replace) {
      result.outcome = MaterialFileOutcome::kExists;
      return result;
    }
    const std::int64_t number = Number(file, cat.c_str(), existingName.c_str());
    // A replacement writes the density alone; the category and material numbers stay, and with
    // them the id.
    file.SetDFLOAT(MaterialSection(cat, existingName).c_str(), kDensity, density);
    ++gGeneration;
    result.outcome = MaterialFileOutcome::kReplaced;
    if (catNumber >= 0 && number >= 1) result.id = static_cast<std::int16_t>(catNumber * 256 + number);
    file.SortSections(true);
    return result;
  }
  if (catNumber < 0 || catNumber > static_cast<std::int64_t>(zolMaterialDB::kMaxCategory)) {
    // A new category, or one whose number is unusable: the next free number.
    std::int64_t largest = -1;
    // Takes one more than the largest usable number: 0, 1 and 5 give 6, and no categories give 0.
    // Gaps are not filled. Numbers above the limit are passed over, so one bad entry does not use
    // up the range.
    for (const std::string& other : categories) {
      const std::int64_t n = other == existingCategory ? -1 : Number(file, kCategories, other.c_str());
      if (n <= static_cast<std::int64_t>(zolMaterialDB::kMaxCategory)) largest = std::max(largest, n);
    }
    catNumber = largest + 1;
    if (catNumber > static_cast<std::int64_t>(zolMaterialDB::kMaxCategory)) {
      result.outcome = MaterialFileOutcome::kNoCategoryNumber;
      return result;
    }
  }
  std::vector<std::string> materials;
  file.GetSectionEntries(cat.c_str(), materials);
  // Starts at 0 so that the first material gets 1, the lowest number LoadCategory accepts.
  std::int64_t largest = 0;
  for (const std::string& other : materials) {
    const std::int64_t n = Number(file, cat.c_str(), other.c_str());
    if (n <= static_cast<std::int64_t>(zolMaterialDB::kMaxMaterial)) largest = std::max(largest, n);
  }
  const std::int64_t number = largest + 1;
  if (number > static_cast<std::int64_t>(zolMaterialDB::kMaxMaterial)) {
    result.outcome = MaterialFileOutcome::kNoMaterialNumber;
    return result;
  }
  // All refusals have returned by now, so a refused material leaves no partial entry. Writing the
  // category number again also replaces an unusable one.
  file.SetINT32(kCategories, cat.c_str(), static_cast<std::int32_t>(catNumber));
  file.SetINT32(cat.c_str(), name.c_str(), static_cast<std::int32_t>(number));
  file.SetDFLOAT(MaterialSection(cat, name).c_str(), kDensity, density);
  file.SortSections(true);
  ++gGeneration;
  result.outcome = MaterialFileOutcome::kAdded;
  result.id = static_cast<std::int16_t>(catNumber * 256 + number);
  return result;
}

bool DeleteMaterialFromFile(const std::string& path, const MaterialRecord& record) {
  if (path.empty()) return false;
  IniFile file(path);
  const std::string& category = record.GetCategory();
  std::vector<std::string> keys;
  file.GetSectionEntries(category.c_str(), keys);
  // Compares the exact spelling, unlike FindKey, because the record's name was read from the file.
  const auto found = std::find(keys.begin(), keys.end(), record.GetName());
  if (found == keys.end()) return false;
  // The last material takes its category along, so no empty category stays behind holding a
  // number.
  if (keys.size() == 1) {
    file.DeleteEntry(kCategories, category.c_str());
    file.DeleteSection(category.c_str());
  } else {
    file.DeleteEntry(category.c_str(), record.GetName().c_str());
  }
  // The density lives in a section of its own, which removing the entry above does not touch.
  const std::string section = MaterialSection(category, record.GetName());
  if (!section.empty()) file.DeleteSection(section.c_str());
  file.SortSections(true);
  ++gGeneration;
  return true;
}

std::uint32_t MaterialFileGeneration() { return gGeneration; }
