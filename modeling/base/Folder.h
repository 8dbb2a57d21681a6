#pragma once
// Folders: the files of one directory, or of a search path of directories in
// which the first directory holding a name wins. A folder lists its
// directories once and serves its names from memory until it is marked stale
// (a new path or pattern) and refreshed.
#include <cstdint>
#include <string>
#include <vector>

// ASCII comparison without letter case: only a-z and A-Z are folded, so the
// order is the same under every locale. The sign of strcmp on upper-case copies.
int StrCompareNoCase(const char* a, const char* b);
void StrToUpperAscii(char* text);
bool StdStringLessNoCase(const std::string& a, const std::string& b);
bool StdStringGreaterNoCase(const std::string& a, const std::string& b);

// The regular files of a directory whose names end as "*" followed by the
// pattern (letter case aside); with subFolders also those of every
// sub-directory, named relative to the directory with '/' between. Hidden
// files and directories (a leading '.') are left out, directory links are
// not followed (no loops), and entries that cannot be read are skipped. False
// when the directory itself cannot be listed. Names come in ascending order
// without regard to letter case, so that a listing is the same on every run.
bool ListFolderFiles(const std::string& directory, const std::string& pattern, bool subFolders,
                     std::vector<std::string>& names);

class _zolIFolder {
 public:
  virtual ~_zolIFolder() = default;
  // The directories the folder lists, in search order.
  virtual void GetRoots(std::vector<std::string>& roots) const = 0;
  // A pattern other than the current one (letter case aside) marks the folder
  // stale; with refreshNow the folder is refreshed and its result returned.
  virtual std::int16_t SetFilter(const std::string& pattern, bool refreshNow) = 0;
  // Re-reads the listing when forced or stale; 1 when the listing succeeded.
  virtual std::int16_t Refresh(bool force) = 0;
  // Sorts the names without regard to letter case; ascending when nonzero.
  virtual void Sort(bool ascending) = 0;
  // The full path of an entry; the empty text and 0 out of range.
  virtual std::int16_t GetEntry(int index, std::string& path) const = 0;
  // The name of an entry; the empty text and 0 out of range.
  virtual std::int16_t GetName(int index, std::string& name) const = 0;
  virtual int Count() const = 0;
  // The (first) directory; false when there is none.
  virtual bool GetPath(std::string& path) const = 0;
  virtual std::int16_t IsSortedAscending() const = 0;
  virtual std::int16_t IsSortedDescending() const = 0;

 protected:
  _zolIFolder() = default;
  _zolIFolder(const _zolIFolder&) = default;
  _zolIFolder& operator=(const _zolIFolder&) = default;
};

// One directory.
class _zolSingleFolder : public _zolIFolder {
 public:
  _zolSingleFolder(const std::string& path, const std::string& pattern, bool refreshNow, bool subFolders);

  void GetRoots(std::vector<std::string>& roots) const override;
  std::int16_t SetFilter(const std::string& pattern, bool refreshNow) override;
  std::int16_t Refresh(bool force) override;
  void Sort(bool ascending) override;
  std::int16_t GetEntry(int index, std::string& path) const override;
  std::int16_t GetName(int index, std::string& name) const override;
  int Count() const override { return static_cast<int>(entries_.size()); }
  bool GetPath(std::string& path) const override;
  std::int16_t IsSortedAscending() const override { return ascending_; }
  std::int16_t IsSortedDescending() const override { return descending_; }

  // An empty path is reported and kept; any change marks the folder stale.
  void SetPath(const std::string& path, bool refreshNow);
  bool IsStale() const { return stale_ != 0; }
  const std::string& Path() const { return path_; }
  const std::vector<std::string>& Names() const { return entries_; }

 private:
  std::string path_;
  std::vector<std::string> entries_;
  std::string pattern_;
  std::int16_t stale_ = 1;
  std::int16_t ascending_ = 0;
  std::int16_t descending_ = 0;
  bool subFolders_ = false;
};

// A search path: one single folder per directory, in search order, and the
// merged names, where a name in an earlier directory hides the same name
// (letter case aside) in the later ones.
class _zolMultiFolder : public _zolIFolder {
 public:
  struct Entry {
    std::string folder;  // the owning directory, ending with '/'
    std::string name;
  };

  _zolMultiFolder(const std::vector<std::string>& directories, const std::string& pattern);

  void GetRoots(std::vector<std::string>& roots) const override;
  std::int16_t SetFilter(const std::string& pattern, bool refreshNow) override;
  // Forced, every directory is read again; else only the stale ones.
  std::int16_t Refresh(bool force) override;
  void Sort(bool ascending) override;
  std::int16_t GetEntry(int index, std::string& path) const override;
  std::int16_t GetName(int index, std::string& name) const override;
  int Count() const override { return static_cast<int>(entries_.size()); }
  bool GetPath(std::string& path) const override;
  std::int16_t IsSortedAscending() const override { return ascending_; }
  std::int16_t IsSortedDescending() const override { return descending_; }

  const std::vector<std::string>& Folders() const { return directories_; }
  const std::vector<Entry>& Entries() const { return entries_; }
  // Sorts ascending for an order above 0, else descending.
  void SortByName(int order) { Sort(order > 0); }
  int SortOrder() const { return ascending_ ? 1 : descending_ ? -1 : 0; }

 private:
  std::vector<std::string> directories_;
  std::vector<_zolSingleFolder> folders_;
  std::vector<Entry> entries_;
  std::int16_t stale_ = 1;
  std::int16_t ascending_ = 0;
  std::int16_t descending_ = 0;
};
