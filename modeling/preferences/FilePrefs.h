#pragma once
// The file preferences group: the saving settings of section "Filing", the
// recent-files list (20 slots) kept in section "RecentFiles" of the
// preferences file, and the record of the current document.
#include <array>
#include <cstdint>
#include <string>

#include "base/FileSpec.h"

class zolFilePrefsGroup {
 public:
  static constexpr int kMaxRecentFiles = 20;
  static constexpr std::uint32_t kMaxTmpFilesLimit = 10;
  static constexpr std::uint32_t kDefaultMaxTmpFiles = 5;

  // Reads the saving settings: each key from the factory file first, then
  // from the preferences file with the factory value as its default.
  void LoadSettings(const std::string& iniPath, const std::string& factoryPath);
  void ClampMaxTmpFiles();

  // Fills the table from the preferences file at iniPath.
  bool LoadRecentFiles(const std::string& iniPath);
  // Replaces the stored form by the table.
  bool SaveRecentFiles(const std::string& iniPath) const;

  // True when slot index (below 20) is filled; the slot is copied to spec.
  bool GetRecentFile(int index, FileSpec& spec) const;
  bool RemoveRecentFile(int index);
  // Moves or inserts the record at the head of the list.
  void AddRecentFile(const FileSpec& spec);
  int CountRecentFiles() const;

  FileSpec CurrentFileSpec;
  // An ordinary save empties the undo history.
  std::int16_t ClearUndoOnSave = 0;
  // Number of rotating backup names.
  std::uint32_t MaxTmpFiles = kDefaultMaxTmpFiles;
  std::int16_t CompactFile = 1;
  std::int16_t AcisCheckOnOpen = 0;

 private:
  struct Entry {
    std::string folder, name;
  };
  std::array<Entry, kMaxRecentFiles> recent_{};
};
