#pragma once
// Folder views: every file of one kind, from every place where such files may
// lie (the per-user, common and custom data folders and the installed
// folder), as one list. A view shares its listing with the cache that lets
// the folder views of one large dialog list each folder once; the listing
// lives as long as any of them holds it.
#include <memory>
#include <string>
#include <vector>

#include "base/FileTables.h"
#include "base/Folder.h"

// Search flags: which places a list covers.
constexpr unsigned kSearchUserData = 1;
constexpr unsigned kSearchCommonData = 2;
constexpr unsigned kSearchCustomData = 4;
constexpr unsigned kSearchInstalled = 8;
constexpr unsigned kSearchAll = 0x1F;

using FolderListPtr = std::shared_ptr<_zolMultiFolder>;

// The folder list of a code: its sub-folder (empty, or ending with a
// separator) in the places the flags select, language folders first where the
// code has them. Folders are created when missing. While caching is on, the
// same code, sub-folder and pattern give the same list, sorted by name; a
// request while caching is off drops the cached list and makes a new one.
FolderListPtr FILE_BuildFolderList(FolderID folder, const std::string& sub, const std::string& pattern,
                                   unsigned flags);
// The shared folder of a descriptor, as zolFolder handles take it.
inline std::shared_ptr<_zolIFolder> FILE_GetFolderImpl(FolderID folder, const std::string& sub,
                                                       const std::string& pattern, short /*option*/,
                                                       unsigned flags) {
  return FILE_BuildFolderList(folder, sub, pattern, flags);
}
// Answers the previous setting.
bool FILE_SetFolderCaching(bool on);
// Lets the cache forget the list of that code, sub-folder and pattern: the
// next request lists the folders again. Views that hold the list keep it.
void FILE_DropFolderList(FolderID folder, const std::string& sub, const std::string& pattern);
// Empties the cache and forgets the data folders found at the first call
// (tests, and a changed network location).
void FILE_ForgetFolderLists();

// A handle on a folder. Built from a folder descriptor it shares the cached
// listing of that descriptor (see FILE_BuildFolderList), so that a refresh or
// a filter change through one handle is seen through all of them; built over
// one directory it owns a folder of its own. The listing lives as long as a
// handle or the cache holds it.
class zolFolder : public _zolIFolder {
 public:
  zolFolder(FolderID folder, const std::string& sub, const std::string& pattern, short option = 1,
            unsigned flags = kSearchAll);
  zolFolder(const std::string& path, const std::string& pattern, bool refreshNow, bool subFolders);

  void GetRoots(std::vector<std::string>& roots) const override { impl_->GetRoots(roots); }
  std::int16_t SetFilter(const std::string& pattern, bool refreshNow) override {
    return impl_->SetFilter(pattern, refreshNow);
  }
  std::int16_t Refresh(bool force) override { return impl_->Refresh(force); }
  void Sort(bool ascending) override { impl_->Sort(ascending); }
  std::int16_t GetEntry(int index, std::string& path) const override { return impl_->GetEntry(index, path); }
  std::int16_t GetName(int index, std::string& name) const override { return impl_->GetName(index, name); }
  int Count() const override { return impl_->Count(); }
  bool GetPath(std::string& path) const override { return impl_->GetPath(path); }
  std::int16_t IsSortedAscending() const override { return impl_->IsSortedAscending(); }
  std::int16_t IsSortedDescending() const override { return impl_->IsSortedDescending(); }

  // Finds a file by name: in a sorted folder first by its exact name, then
  // from the first entry on, letter case aside, by its name, by its name
  // without its last extension, or by the wanted name without its last
  // extension. path is left alone when nothing matches.
  bool GetFullName(const std::string& name, std::string& path) const;
  // The entry's name while the listing is not refreshed; null out of range.
  const char* GetNameText(int index) const;
  // Whether an entry has the name (letter case aside), with its full path.
  bool Find(const std::string& name, std::string& path) const;
  // Ascending for an order above 0, else descending.
  void SortByName(int order) { Sort(order > 0); }
  // The first folder of the view; empty when it has none.
  void GetFirstFolder(std::string& folder) const;

  const std::shared_ptr<_zolIFolder>& List() const { return impl_; }

 private:
  std::shared_ptr<_zolIFolder> impl_;
};

// out = the folder's path followed by name; the answer of GetPath.
bool FolderPathCopy(const zolFolder& folder, const std::string& name, std::string& out);

// Copies every file of the source view that the destination lacks (or every
// file, with overwrite) into the destination's first folder, adding one to
// the counter per copy. 0 when all went well; 1 after the first failed copy,
// which is reported in a message box.
short FILE_CopyFolderFiles(const zolFolder& source, const zolFolder& destination, bool overwrite, int& counter);
