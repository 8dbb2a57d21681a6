/*
 * Fills a library of render specifications from a folder and keeps it sorted and searchable. Read
 * turns folder entries into items through the virtual CreateSpec, drops the invalid and the
 * repeated ones, and hands the rest to AddSpec, which finds the place by binary search and has
 * MoveLastTo shift the appended item there. The category texts form a second list kept the same
 * way, and Read and RemoveSpec keep it in step with the items. Sorting heeds letter case while
 * matching ignores it, so the look-ups scan the whole list instead of searching by halves.
 */
#include "rurarivadev/zolRenderSpecDB.h"

#include <cstring>
#include <new>
#include <string>
#include <unordered_set>

#include "base/AsciiCase.h"
#include "base/FolderList.h"
#include "base/ProgressReport.h"
#include "base/TextCopy.h"
#include "base/msglog.h"

namespace {

// Byte order with case: the order in which libraries show their items.
int CompareSpecs(const zolRenderSpec* a, const zolRenderSpec* b) {
  // The name decides only within one category, so items whose category is spelled alike form one
  // unbroken run.
  const int byCategory = std::strcmp(a->GetCategory(), b->GetCategory());
  return byCategory != 0 ? byCategory : std::strcmp(a->NameText(), b->NameText());
}

// Moves the item just appended at the end of the list to the index.
void MoveLastTo(zolList& list, int index) {
  int size = 0;
  auto* slots = static_cast<std::uint8_t*>(list.GetData(&size));
  const int last = list.Count() - 1;
  if (!slots || index >= last) return;
  // One buffer serves both sorted lists: it has the larger size of a category text and a pointer.
  std::uint8_t item[kSpecCategorySize > sizeof(void*) ? kSpecCategorySize : sizeof(void*)];
  const auto bytes = static_cast<std::size_t>(size);
  // With four items and index 1, item 3 is set aside, items 1 and 2 move to slots 2 and 3, and the
  // saved bytes go to slot 1. Source and target overlap, hence memmove.
  std::memcpy(item, slots + static_cast<std::size_t>(last) * bytes, bytes);
  std::memmove(slots + static_cast<std::size_t>(index + 1) * bytes, slots + static_cast<std::size_t>(index) * bytes,
               static_cast<std::size_t>(last - index) * bytes);
  std::memcpy(slots + static_cast<std::size_t>(index) * bytes, item, bytes);
}

// The identity of an item as FindDuplicate compares it, letter case aside.
std::string DuplicateKey(const zolRenderSpec& spec) {
  // The line break keeps the texts apart: without it "AB" with "C" and "A" with "BC" would give
  // one key.
  return AsciiUppered(spec.GetCategory()) + '\n' + AsciiUppered(spec.NameText());
}

const char* CategoryAt(const zolList& list, int index) { return static_cast<const char*>(list.Get(index)); }

class FolderCachingScope {
 public:
  // Restoring the earlier setting, instead of switching caching off, lets such scopes nest.
  FolderCachingScope() : previous_(FILE_SetFolderCaching(true)) {}
  ~FolderCachingScope() { FILE_SetFolderCaching(previous_); }
  FolderCachingScope(const FolderCachingScope&) = delete;
  FolderCachingScope& operator=(const FolderCachingScope&) = delete;

 private:
  bool previous_;
};

}  // namespace

zolRenderSpecDB::zolRenderSpecDB(std::int16_t folderId, const char* name, std::uint32_t targetFlags,
                                 std::int16_t readNow)
    : FolderID(folderId), TargetFlags(targetFlags) {
  CopyTextOrOwn(name ? name : "", Name, sizeof Name);
  // During this constructor a virtual call reaches this class's CreateSpec, even when a derived
  // library is being built, so reading here makes generic items.
  if (readNow) Read(0);
}

zolRenderSpecDB::~zolRenderSpecDB() { Clear(); }

zolRenderSpec* zolRenderSpecDB::CreateSpec(const char* fileName) {
  return new (std::nothrow) zolRenderSpec(RenderSpecFolder::kGeneric, fileName, "Info");
}

std::int16_t zolRenderSpecDB::Read(std::int16_t clearFirst, std::int16_t /*unusedFolder*/) {
  if (clearFirst) Clear();
  // The item folder and the preview folder are listed once for the whole
  // read, as they are now, and shared by every item.
  const std::string previewFolder = std::string(kSpecPreviewFolder) + "/";
  // Dropped before caching is switched on and the folders are opened, so that no listing kept from
  // earlier serves this read.
  FILE_DropFolderList(FolderID, "", "");
  FILE_DropFolderList(FolderID, previewFolder, "");
  const FolderCachingScope caching;
  zolFolder folder(FolderID, "", "", 1, kSearchAll);
  folder.SortByName(1);
  const zolFolder previews(FolderID, previewFolder, "", 1, kSearchAll);
  const ProgressScope progress(kProgressBusyCursor);
  // FindDuplicate's answer for the items held, kept as a set while the
  // folder is read: one look-up per entry instead of a scan of the library.
  std::unordered_set<std::string> held;
  // Without clearFirst the library may already hold items; a file that repeats one of them is
  // skipped too.
  for (int i = 0; i < Count(); ++i) held.insert(DuplicateKey(*GetSpec(i)));
  std::int16_t result = 0;
  std::string path;
  for (int i = 0; folder.GetEntry(i, path); ++i) {
    progress.Report(nullptr, 0, 0, 0);
    zolRenderSpec* spec = CreateSpec(path.c_str());
    if (!spec) {
      AssertFailed("new zolRenderSpec failed", __FILE__, __LINE__);
      continue;
    }
    if (!spec->IsValid()) {
      AssertFailed("Invalid TWM file", __FILE__, __LINE__);
      AssertFailed(path.c_str(), __FILE__, __LINE__);
      delete spec;
      continue;
    }
    const std::string key = DuplicateKey(*spec);
    // The folder is walked in name order, so the first of several files with the same category and
    // name is the one kept.
    if (held.count(key)) {
      MSGLOG_Warning(path.c_str(), __FILE__, __LINE__);
      MSGLOG_Warning((std::string("Skipped Duplicate Material (") + spec->GetQualifiedName() + ")").c_str(), __FILE__,
                     __LINE__);
      delete spec;
      continue;
    }
    if (!AddSpec(spec)) {
      AssertFailed((std::string("AddSpec (") + spec->GetQualifiedName() + ") failed").c_str(), __FILE__, __LINE__);
      delete spec;
      continue;
    }
    result = 1;
    // A "<None>" item stays only under the matching name and lists no category. Any other is taken
    // out before it is deleted, because RemoveSpec still reads its category.
    if (!spec->IsNoneSpec()) {
      AddCategory(spec->GetCategory());
      held.insert(key);
    } else if (spec->IsNoneName()) {
      held.insert(key);
    } else {
      RemoveSpec(spec);
      delete spec;
    }
  }
  return result;
}

void zolRenderSpecDB::Clear() {
  // The list holds plain pointers, so the items must be deleted before the slots that lead to them
  // are emptied.
  for (int i = Count() - 1; i >= 0; --i) delete GetSpec(i);
  zolList::Clear();
  Categories.Clear();
}

std::int16_t zolRenderSpecDB::AddSpec(zolRenderSpec* spec) {
  if (!spec) return 0;
  // The place after every item that sorts with it, so that equal items keep
  // the order in which they came.
  int low = 0, high = Count();
  // For B among A, B, B, C: middle 2 is B, so low becomes 3; middle 3 is C, so high becomes 3. The
  // new item lands at 3, after its equals.
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (CompareSpecs(GetSpec(middle), spec) <= 0)
      low = middle + 1;
    else
      high = middle;
  }
  // On 0 the caller still owns the item. Duplicates and the category list are not handled here;
  // Read sees to both around this call.
  if (!Add(spec)) return 0;
  MoveLastTo(*this, low);
  return 1;
}

std::int16_t zolRenderSpecDB::RemoveSpec(zolRenderSpec* spec) {
  int index = -1;
  if (!spec || !Find(spec, &index)) return 0;
  RemoveAt(index);
  // This text is read from the item after its removal, so the caller may delete the item only once
  // this method has returned.
  const char* category = spec->GetCategory();
  for (int i = 0; i < Count(); ++i)
    if (AsciiEqualNoCase(GetSpec(i)->GetCategory(), category)) return 1;
  RemoveCategory(category);
  return 1;
}

zolRenderSpec* zolRenderSpecDB::FindSpec(const char* category, const char* name, int* index) const {
  if (!category || !name) return nullptr;
  // Byte order can part spellings that match, as in "Brick", "Zinc", "brick", so every item is
  // compared; going backwards makes the last match win.
  for (int i = Count() - 1; i >= 0; --i) {
    zolRenderSpec* spec = GetSpec(i);
    if (AsciiEqualNoCase(spec->GetCategory(), category) && AsciiEqualNoCase(spec->NameText(), name)) {
      if (index) *index = i;
      return spec;
    }
  }
  return nullptr;
}

zolRenderSpec* zolRenderSpecDB::FindDuplicate(const zolRenderSpec* spec, int* index) const {
  if (!spec) return nullptr;
  // An item already held can be found as its own duplicate, so ask before adding it.
  return FindSpec(spec->GetCategory(), spec->NameText(), index);
}

std::int16_t zolRenderSpecDB::AddCategory(const char* category) {
  // 0 also means already present: with "Metal" held, "METAL" is not added and the first spelling
  // stays.
  if (!category || HasCategory(category)) return 0;
  char item[kSpecCategorySize] = {};
  CopyTextOrOwn(category, item, sizeof item);
  int low = 0, high = Categories.Count();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (std::strcmp(CategoryAt(Categories, middle), item) <= 0)
      low = middle + 1;
    else
      high = middle;
  }
  if (!Categories.Add(item)) return 0;
  MoveLastTo(Categories, low);
  return 1;
}

std::int16_t zolRenderSpecDB::HasCategory(const char* category) const {
  if (!category) return 0;
  for (int i = 0; i < Categories.Count(); ++i)
    if (AsciiEqualNoCase(CategoryAt(Categories, i), category)) return 1;
  return 0;
}

std::int16_t zolRenderSpecDB::RemoveCategory(const char* category) {
  if (!category) return 0;
  for (int i = Categories.Count() - 1; i >= 0; --i)
    if (AsciiEqualNoCase(CategoryAt(Categories, i), category)) return Categories.RemoveAt(i) ? 1 : 0;
  return 0;
}

const char* zolRenderSpecDB::FirstCategory(char* buffer, int size, int* position) {
  int& at = position ? *position : CategoryPosition;
  // NextCategory advances before it reads, hence -1. Nested walks need positions of their own, or
  // they move each other's.
  at = -1;
  return NextCategory(buffer, size, &at);
}

const char* zolRenderSpecDB::NextCategory(char* buffer, int size, int* position) {
  int& at = position ? *position : CategoryPosition;
  // With two categories the position runs 0, 1, 2 and stays at 2, so further calls keep answering
  // null.
  if (at < Categories.Count()) ++at;
  const char* category = CategoryAt(Categories, at);
  return category ? CopyTextOrOwn(category, buffer, size) : nullptr;
}

const char* zolRenderSpecDB::GetName(char* buffer, int size) const { return CopyTextOrOwn(Name, buffer, size); }

std::int16_t zolRenderSpecDB::HasTargetFlags(std::uint32_t bits, std::int16_t all) const {
  // With target flags 4, bits 6 give 1 for any and 0 for all. Bits 0 give 0 for any but 1 for all.
  return all ? (TargetFlags & bits) == bits : (TargetFlags & bits) != 0;
}
