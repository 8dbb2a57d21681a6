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

// Search flags: which places a list covers.
constexpr unsigned kSearchUserData = 1;
constexpr unsigned kSearchCommonData = 2;
constexpr unsigned kSearchCustomData = 4;
constexpr unsigned kSearchInstalled = 8;
constexpr unsigned kSearchAll = 0x1F;

// The files of several folders whose names match a pattern, one listing per
// folder in the order of the folders; a name found in an earlier folder hides
// the same name (letter case aside) in the later ones. A folder that cannot
// be listed adds nothing. The pattern is empty (every file), a wildcard
// pattern ("*.twm"), or an ending (".lng"); letter case does not count.
class _zolMultiFolder {
 public:
  struct Entry {
    std::string folder;  // ends with '/'
    std::string name;
  };

  _zolMultiFolder(std::vector<std::string> folders, const std::string& pattern);

  const std::vector<std::string>& Folders() const { return folders_; }
  const std::vector<Entry>& Entries() const { return entries_; }
  // Sorts by name without regard to ASCII letter case; ascending for an
  // order above 0, else descending.
  void SortByName(int order);
  int SortOrder() const { return order_; }

 private:
  std::vector<std::string> folders_;
  std::vector<Entry> entries_;
  int order_ = 0;
};

using FolderListPtr = std::shared_ptr<_zolMultiFolder>;

// The folder list of a code: its sub-folder (empty, or ending with a
// separator) in the places the flags select, language folders first where the
// code has them. Folders are created when missing. While caching is on, the
// same code, sub-folder and pattern give the same list, sorted by name; a
// request while caching is off drops the cached list and makes a new one.
FolderListPtr FILE_BuildFolderList(FolderID folder, const std::string& sub, const std::string& pattern,
                                   unsigned flags);
// Answers the previous setting.
bool FILE_SetFolderCaching(bool on);
// Empties the cache and forgets the data folders found at the first call
// (tests; a run keeps them).
void FILE_ForgetFolderLists();

// A view of the files of one kind.
class zolFolder {
 public:
  zolFolder(FolderID folder, const std::string& sub, const std::string& pattern, short option = 1,
            unsigned flags = kSearchAll);

  int Count() const;
  // The full path of the entry; false past the last one.
  bool GetEntry(int index, std::string& path) const;
  // The file name of the entry; false past the last one.
  bool GetName(int index, std::string& name) const;
  // Whether an entry has the name (letter case aside), with its full path.
  bool Find(const std::string& name, std::string& path) const;
  void SortByName(int order);
  // The first folder of the view; empty when it has none.
  void GetFirstFolder(std::string& folder) const;

  const FolderListPtr& List() const { return list_; }

 private:
  FolderListPtr list_;
};

// Copies every file of the source view that the destination lacks (or every
// file, with overwrite) into the destination's first folder, adding one to
// the counter per copy. 0 when all went well; 1 after the first failed copy,
// which is reported in a message box.
short FILE_CopyFolderFiles(const zolFolder& source, const zolFolder& destination, bool overwrite, int& counter);
