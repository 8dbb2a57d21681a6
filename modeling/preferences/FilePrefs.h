#pragma once
// The file preferences group: the filing settings of section "Filing", the
// automatic backup they drive, the recent-files list (20 slots) kept in
// section "RecentFiles" of the preferences file, and the record of the
// current document.
#include <array>
#include <cstdint>
#include <string>

#include "base/FileSpec.h"
#include "base/zolTimer.h"
#include "preferences/zolPrefsGroup.h"

class IniFile;

class zolFilePrefsGroup : public zolPrefsGroup {
 public:
  static constexpr std::uint16_t kGroupId = 13;
  static constexpr int kMaxRecentFiles = 20;
  static constexpr std::uint32_t kMaxTmpFilesLimit = 10;
  static constexpr std::uint32_t kDefaultMaxTmpFiles = 5;
  static constexpr std::uint32_t kDefaultMenuMaxFiles = 5;
  // The largest meaningful counts: a day between backups, a backup after
  // ten thousand changes, three preview styles.
  static constexpr std::uint32_t kMaxAutoSaveMinutes = 24 * 60;
  static constexpr std::uint32_t kMaxAutoSaveCommands = 10000;
  static constexpr std::uint32_t kMaxFilePreviewStyle = 2;

  // Timer callback modes.
  static constexpr std::int32_t MODE_ENABLE = kTimerStarted;
  static constexpr std::int32_t MODE_ACTIVATE = kTimerExpired;
  static constexpr std::int32_t MODE_DISABLE = kTimerStopped;

  // Registers the backup timer (one-shot, stopped); the settings keep their
  // built-in defaults until Load.
  zolFilePrefsGroup();

  // Reads every key: from the factory file first with the built-in default,
  // then from the preferences file with the factory value as default.
  void Load() override;
  void LoadSettings(const std::string& iniPath, const std::string& factoryPath);
  // Writes the keys whose value changed since they were read or written
  // (every key with ForceWrite), then what follows from the changes: the
  // read-only marks of open files, the recent-files menus, the backup timer.
  void Save() override;
  void SaveToFile(const std::string& iniPath);
  void ClampMaxTmpFiles();

  // Counts one change; true when a backup copy was written.
  std::int16_t CheckAutoSave();
  // reset: the count starts again; else one change less (an undo).
  void CountCommand(std::int16_t reset);
  // True when the count was 0.
  bool SuspendAutoSave();
  // True when the count is 0 afterwards. A backup the timer asked for while
  // suspended is written when the last suspension ends.
  bool ResumeAutoSave();
  bool IsBackupPending() const { return backupPending_; }
  bool IsAutoSaveSuspended() const { return suspension_ != 0; }
  bool IsBackupTimerRunning() const { return timer_.Active != 0; }
  static int _SaveTimerCB(std::int32_t mode);

  // Fills the table from the preferences file at iniPath.
  bool LoadRecentFiles(const std::string& iniPath);
  // Replaces the stored form by the table.
  bool SaveRecentFiles(const std::string& iniPath) const;

  // True when entry index (below 20) is filled; the entry is copied to spec.
  bool GetRecentFile(int index, FileSpec& spec) const;
  bool IsRecentEntryEmpty(int index) const;
  // Only the first MenuMaxFiles entries take part in the lookups, inserts,
  // removals and menus; the entries after them keep what they hold.
  // Removes a listed entry and rebuilds the menus; true when both happened.
  bool RemoveRecentFile(int index);
  // Moves or inserts the record at the top of the list, then rebuilds the
  // menus; true when they were rebuilt.
  bool AddRecentFile(const FileSpec& spec);
  // Entries before the first empty one.
  int CountRecentFiles() const;
  // The listed position of the file (exact name and folder), else of the
  // first empty entry, else the last listed one; true when found.
  bool FindRecentFile(const FileSpec& spec, int& index) const;
  bool InsertRecentFile(const FileSpec& spec);
  bool RemoveRecentAt(int index);
  // Sets MenuMaxFiles (the low 8 bits, at most 20) and rebuilds the menus
  // when it changed; false for a count above 20.
  bool SetMenuMaxFiles(std::uint32_t count);
  // The File menus follow the list (the shell's hook); false without it.
  bool RebuildRecentFilesMenus();

  FileSpec CurrentFileSpec;

  // Flags hold 0 or 1.
  std::int16_t NativeOnly = 0;
  // An ordinary save empties the undo history.
  std::int16_t ClearUndoOnSave = 0;
  std::int16_t CompactFile = 1;
  // Read from the files only; never written.
  std::int16_t SaveWithSATFile = 0;
  // Files of open documents are marked read-only.
  std::int16_t NetFileSharing = 0;
  // Recent files listed, 0 to 20.
  std::uint32_t MenuMaxFiles = kDefaultMenuMaxFiles;
  std::int16_t ShowPath = 0;
  std::int16_t AutoSave = 0;
  // Backup after this many changes; 0 never by count.
  std::uint32_t AutoSaveCommands = 0;
  // Backup this many minutes after the first change; 0 never by time.
  std::uint32_t AutoSaveMinutes = 0;
  // Number of rotating backup names, at most 10.
  std::uint32_t MaxTmpFiles = kDefaultMaxTmpFiles;
  std::int16_t AcisCheckOnOpen = 0;
  std::int16_t FilePreview = 0;
  std::int16_t LastRenderedImg = 0;
  std::uint32_t FilePreviewStyle = 0;
  // Changes counted since the last backup, save or reset.
  std::uint32_t _CommandCount = 0;

 private:
  enum Setting : int;
  struct Entry {
    std::string folder, name;
  };

  std::uint32_t Current(Setting s) const;
  int ListedRecentFiles() const;
  // Writes the setting when it changed (or ForceWrite is set); true when written.
  bool WriteIfChanged(IniFile& ini, Setting s);
  void MarkOpenFiles();
  void ApplyTimerState();
  void WriteBackup();
  void TimerBackup();

  zolTimer timer_;
  std::array<std::uint32_t, 15> stored_{};
  std::int16_t suspension_ = 0;
  bool backupPending_ = false;
  std::array<Entry, kMaxRecentFiles> recent_{};
};

// What the filing settings ask of the documents and windows above them. The
// shell installs them; without them no backup is written, no file is marked
// and no menu follows.
struct FilePrefsHooks {
  // Writes the backup copy of the current document.
  void (*writeBackup)() = nullptr;
  // Whether a current document is open for the backup timer to copy.
  bool (*hasCurrentDocument)() = nullptr;
  // Marks the files of the open documents read-only or gives their write
  // bits back.
  void (*markOpenFiles)(bool readOnly) = nullptr;
  void (*updateRecentFileMenus)() = nullptr;
};

void FILEPREFS_SetHooks(const FilePrefsHooks& hooks);

// The guard of a long file operation: no change is counted towards a backup
// between the two calls. Nothing happens while no preferences exist.
void FILEPREFS_SuspendAutoSave(const void* scope);
bool FILEPREFS_ResumeAutoSave(const void* scope);
