#include "preferences/FilePrefs.h"

#include <algorithm>
#include <cstdio>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/msglog.h"
#include "base/PathNames.h"
#include "preferences/PrefsMgr.h"
#include "preferences/PrefsVendor.h"

namespace {

constexpr const char* kFilePrefsSection = "RecentFiles";
constexpr const char* kSettingsSection = "Filing";
constexpr std::uint32_t kFilePrefsTitleText = 3501;
constexpr std::uint32_t kMaxMenuFiles = 20;
// Longer folders or names in the stored list are taken for damage.
constexpr std::size_t kMaxRecentText = 255;

FilePrefsHooks gFilePrefsHooks;

std::string Key(const char* stem, int position) {
  char key[32];
  std::snprintf(key, sizeof key, "%s%02d", stem, position);
  return key;
}


void Trace(const char* message) { TraceNoop(message, __FILE__, __LINE__); }

}  // namespace

enum zolFilePrefsGroup::Setting : int {
  kNativeOnly,
  kClearUndoOnSave,
  kCompactFile,
  kSaveWithSATFile,
  kNetFileSharing,
  kMenuMaxFiles,
  kShowPath,
  kAutoSave,
  kAcisCheckOnOpen,
  kAutoSaveCommands,
  kAutoSaveMinutes,
  kMaxTmpFiles,
  kFilePreview,
  kLastRenderedImg,
  kFilePreviewStyle,
  kSettingCount
};

namespace {

// The keys in the order Load reads them; a flag or a count each, a count
// with the largest value that means something.
struct KeySpec {
  const char* key;
  std::int16_t zolFilePrefsGroup::* flag;
  std::uint32_t zolFilePrefsGroup::* count;
  std::uint32_t builtIn;
  std::uint32_t most = 0;
};

using G = zolFilePrefsGroup;
constexpr KeySpec kKeys[] = {
    {"NativeOnly", &G::NativeOnly, nullptr, 0},
    {"ClearUndoOnSave", &G::ClearUndoOnSave, nullptr, 0},
    {"CompactFile", &G::CompactFile, nullptr, 1},
    {"SaveWithSATFile", &G::SaveWithSATFile, nullptr, 0},
    {"NetFileSharing", &G::NetFileSharing, nullptr, 0},
    {"MenuMaxFiles", nullptr, &G::MenuMaxFiles, G::kDefaultMenuMaxFiles, kMaxMenuFiles},
    {"ShowPath", &G::ShowPath, nullptr, 0},
    {"AutoSave", &G::AutoSave, nullptr, 0},
    {"AcisCheckOnOpen", &G::AcisCheckOnOpen, nullptr, 0},
    {"AutoSaveCommands", nullptr, &G::AutoSaveCommands, 0, G::kMaxAutoSaveCommands},
    {"AutoSaveMinutes", nullptr, &G::AutoSaveMinutes, 0, G::kMaxAutoSaveMinutes},
    {"MaxTmpFiles", nullptr, &G::MaxTmpFiles, G::kDefaultMaxTmpFiles, G::kMaxTmpFilesLimit},
    {"FilePreview", &G::FilePreview, nullptr, 0},
    {"LastRenderedImg", &G::LastRenderedImg, nullptr, 0},
    {"FilePreviewStyle", nullptr, &G::FilePreviewStyle, 0, G::kMaxFilePreviewStyle},
};

// A count within its range. A negative number in the file reads as an
// unsigned value beyond 2^31, far above any range: it counts as below it.
std::uint32_t InRange(std::uint32_t value, std::uint32_t most) {
  if (value > 0x7FFFFFFFu) return 0;
  return std::min(value, most);
}
static_assert(std::size(kKeys) == 15);

}  // namespace

zolFilePrefsGroup::zolFilePrefsGroup()
    : zolPrefsGroup(kVendorId, zolFilePrefsGroup::kGroupId, LanguageText(kFilePrefsTitleText).c_str(), kVendorName),
      timer_(_SaveTimerCB, 0) {
  for (int s = 0; s < kSettingCount; ++s) stored_[static_cast<std::size_t>(s)] = Current(static_cast<Setting>(s));
  timer_.SetIntervalMinutes(AutoSaveMinutes);
  timer_.OneShot = 1;
}

std::uint32_t zolFilePrefsGroup::Current(Setting s) const {
  const KeySpec& k = kKeys[s];
  return k.flag ? static_cast<std::uint32_t>(this->*k.flag) : this->*k.count;
}

void zolFilePrefsGroup::Load() {
  SetSectionOverride(kSettingsSection);
  const std::string path = GetIniFileName();
  LoadVersion(path);
  SetSectionOverride(nullptr);
  const std::int16_t fileId = FileId;
  FileId = kFactoryFile;
  const std::string factoryPath = GetIniFileName();
  FileId = fileId;
  LoadSettings(path, factoryPath);
}

void zolFilePrefsGroup::LoadSettings(const std::string& iniPath, const std::string& factoryPath) {
  const IniFile ini(iniPath, false);
  const IniFile factory(factoryPath, false);
  for (int s = 0; s < kSettingCount; ++s) {
    const KeySpec& k = kKeys[s];
    std::uint32_t value = 0;
    if (k.flag) {
      const bool fromFactory = factory.GetBool(kSettingsSection, k.key, k.builtIn != 0);
      value = ini.GetBool(kSettingsSection, k.key, fromFactory) ? 1 : 0;
      this->*k.flag = static_cast<std::int16_t>(value);
    } else {
      const std::uint32_t fromFactory = factory.GetUINT32(kSettingsSection, k.key, k.builtIn);
      value = ini.GetUINT32(kSettingsSection, k.key, fromFactory);
      this->*k.count = value;
    }
    stored_[static_cast<std::size_t>(s)] = value;
  }
  // Only the current values are brought into range, so that the next Save
  // writes them.
  for (const KeySpec& k : kKeys)
    if (k.count) this->*k.count = InRange(this->*k.count, k.most);
  timer_.SetIntervalMinutes(AutoSaveMinutes);
}

void zolFilePrefsGroup::ClampMaxTmpFiles() { MaxTmpFiles = std::min(MaxTmpFiles, kMaxTmpFilesLimit); }

bool zolFilePrefsGroup::WriteIfChanged(IniFile& ini, Setting s) {
  const std::uint32_t value = Current(s);
  std::uint32_t& stored = stored_[static_cast<std::size_t>(s)];
  if (value == stored && !ForceWrite) return false;
  const KeySpec& k = kKeys[s];
  if (k.flag) {
    ini.SetBool(kSettingsSection, k.key, value != 0);
  } else {
    ini.SetUINT32(kSettingsSection, k.key, value);
  }
  stored = value;
  return true;
}

void zolFilePrefsGroup::Save() {
  const std::string path = SaveVersionInSection(kSettingsSection);
  if (path.empty()) return;
  SaveToFile(path);
}

void zolFilePrefsGroup::SaveToFile(const std::string& iniPath) {
  IniFile ini(iniPath);
  WriteIfChanged(ini, kNativeOnly);
  WriteIfChanged(ini, kAcisCheckOnOpen);
  WriteIfChanged(ini, kClearUndoOnSave);
  WriteIfChanged(ini, kCompactFile);
  if (WriteIfChanged(ini, kNetFileSharing)) MarkOpenFiles();
  bool menus = false;
  if (WriteIfChanged(ini, kMenuMaxFiles)) menus = true;
  if (WriteIfChanged(ini, kShowPath)) menus = true;
  if (menus) RebuildRecentFilesMenus();
  bool timerState = false;
  if (WriteIfChanged(ini, kAutoSave)) timerState = true;
  WriteIfChanged(ini, kFilePreview);
  WriteIfChanged(ini, kLastRenderedImg);
  WriteIfChanged(ini, kFilePreviewStyle);
  if (WriteIfChanged(ini, kAutoSaveCommands)) timerState = true;
  if (WriteIfChanged(ini, kAutoSaveMinutes)) {
    timer_.SetIntervalMinutes(AutoSaveMinutes);
    timerState = true;
  }
  if (timerState) ApplyTimerState();
  // Written clamped, also when the clamped value equals the stored one.
  if (MaxTmpFiles != stored_[kMaxTmpFiles] || ForceWrite) {
    ClampMaxTmpFiles();
    ini.SetUINT32(kSettingsSection, kKeys[kMaxTmpFiles].key, MaxTmpFiles);
    stored_[kMaxTmpFiles] = MaxTmpFiles;
  }
}

void zolFilePrefsGroup::MarkOpenFiles() {
  if (gFilePrefsHooks.markOpenFiles) gFilePrefsHooks.markOpenFiles(NetFileSharing != 0);
}

void zolFilePrefsGroup::ApplyTimerState() {
  timer_.Activate(AutoSave && _CommandCount && AutoSaveMinutes ? 1 : 0);
}

void zolFilePrefsGroup::WriteBackup() {
  if (gFilePrefsHooks.writeBackup) gFilePrefsHooks.writeBackup();
}

std::int16_t zolFilePrefsGroup::CheckAutoSave() {
  if (!AutoSave || suspension_ != 0) return 0;
  char trace[96];
  std::snprintf(trace, sizeof trace, "CheckAutoSave (_CommandCount = %lu / %lu)",
                static_cast<unsigned long>(_CommandCount + 1), static_cast<unsigned long>(AutoSaveCommands));
  Trace(trace);
  ++_CommandCount;
  if (AutoSaveCommands != 0 && _CommandCount >= AutoSaveCommands) {
    timer_.Activate(0);
    Trace("***** WRITING BACKUP (_CommandCount Limit Exceeded) *****");
    WriteBackup();
    _CommandCount = 0;
    return 1;
  }
  if (_CommandCount == 1 && AutoSaveMinutes != 0) timer_.Activate(1);
  return 0;
}

void zolFilePrefsGroup::CountCommand(std::int16_t reset) {
  if (reset) {
    _CommandCount = 0;
  } else if (_CommandCount > 0) {
    --_CommandCount;
  }
  if (_CommandCount == 0) {
    timer_.Activate(0);
    backupPending_ = false;
  }
}

bool zolFilePrefsGroup::SuspendAutoSave() { return suspension_++ == 0; }

bool zolFilePrefsGroup::ResumeAutoSave() {
  if (suspension_ > 0) --suspension_;
  if (suspension_ == 0 && backupPending_) {
    // The timer ran out inside the operation: its backup is written now.
    backupPending_ = false;
    TimerBackup();
  }
  return suspension_ == 0;
}

void zolFilePrefsGroup::TimerBackup() {
  if (gFilePrefsHooks.hasCurrentDocument && gFilePrefsHooks.hasCurrentDocument()) {
    Trace("***** WRITING BACKUP (Timer Exceeded) *****");
    WriteBackup();
  }
  CountCommand(1);
}

int zolFilePrefsGroup::_SaveTimerCB(std::int32_t mode) {
  switch (mode) {
    case MODE_ACTIVATE: {
      Trace("_SaveTimerCB (MODE_ACTIVATE)");
      PrefsMgr* prefs = PrefsMgr::Get();
      if (!prefs) break;
      // Never inside a file operation, which may hold a half-read model.
      if (prefs->filePrefs.IsAutoSaveSuspended()) {
        prefs->filePrefs.backupPending_ = true;
        break;
      }
      prefs->filePrefs.TimerBackup();
      break;
    }
    case MODE_ENABLE:
      Trace("_SaveTimerCB (MODE_ENABLE)");
      break;
    case MODE_DISABLE:
      Trace("_SaveTimerCB (MODE_DISABLE)");
      break;
    default:
      break;
  }
  return 0;
}

void FILEPREFS_SetHooks(const FilePrefsHooks& hooks) { gFilePrefsHooks = hooks; }

void FILEPREFS_SuspendAutoSave(const void*) {
  if (PrefsMgr* prefs = PrefsMgr::Get()) prefs->filePrefs.SuspendAutoSave();
}

bool FILEPREFS_ResumeAutoSave(const void*) {
  PrefsMgr* prefs = PrefsMgr::Get();
  if (!prefs) return false;
  prefs->filePrefs.ResumeAutoSave();
  return true;
}

bool zolFilePrefsGroup::LoadRecentFiles(const std::string& iniPath) {
  recent_ = {};
  IniFile ini(iniPath, false);
  // From the last position up, each to the top: the stored order survives
  // and only the first MenuMaxFiles stay.
  for (int k = kMaxRecentFiles; k >= 1; --k) {
    std::string folder = ini.GetString(kFilePrefsSection, Key("FilePath", k).c_str());
    if (folder.empty()) continue;
    const std::string name = ini.GetString(kFilePrefsSection, Key("FileName", k).c_str());
    if (name.empty() || folder.size() > kMaxRecentText || name.size() > kMaxRecentText) continue;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (folder.back() != '/') folder += '/';
    InsertRecentFile(FileSpec(folder.c_str(), name.c_str()));
  }
  return true;
}

bool zolFilePrefsGroup::SaveRecentFiles(const std::string& iniPath) const {
  IniFile ini(iniPath);
  ini.DeleteSection(kFilePrefsSection);
  const int n = CountRecentFiles();
  for (int k = n; k >= 1; --k) {
    FileSpec spec;
    if (!GetRecentFile(k - 1, spec)) continue;
    ini.SetString(kFilePrefsSection, Key("FilePath", k).c_str(), spec.Folder().c_str());
    ini.SetString(kFilePrefsSection, Key("FileName", k).c_str(), spec.Name().c_str());
  }
  return true;
}

bool zolFilePrefsGroup::IsRecentEntryEmpty(int index) const {
  if (index < 0 || index >= kMaxRecentFiles) return true;
  const Entry& e = recent_[static_cast<std::size_t>(index)];
  return e.name.empty() && e.folder.empty();
}

bool zolFilePrefsGroup::GetRecentFile(int index, FileSpec& spec) const {
  if (index < 0 || index >= kMaxRecentFiles || IsRecentEntryEmpty(index)) return false;
  const Entry& e = recent_[static_cast<std::size_t>(index)];
  spec = FileSpec(e.folder.c_str(), e.name.c_str());
  return true;
}

int zolFilePrefsGroup::ListedRecentFiles() const {
  return static_cast<int>(std::min<std::uint32_t>(MenuMaxFiles, kMaxRecentFiles));
}

bool zolFilePrefsGroup::FindRecentFile(const FileSpec& spec, int& index) const {
  const int listed = ListedRecentFiles();
  for (index = 0; index < listed; ++index) {
    if (IsRecentEntryEmpty(index)) return false;
    const Entry& e = recent_[static_cast<std::size_t>(index)];
    // Exact: Linux file names differ by case.
    if (e.name == spec.Name() && e.folder == spec.Folder()) return true;
  }
  index = listed - 1;
  return false;
}

bool zolFilePrefsGroup::InsertRecentFile(const FileSpec& spec) {
  if (ListedRecentFiles() == 0) return true;
  int index = 0;
  FindRecentFile(spec, index);
  for (int i = index - 1; i >= 0; --i) recent_[static_cast<std::size_t>(i + 1)] = recent_[static_cast<std::size_t>(i)];
  recent_.front() = {spec.Folder(), spec.Name()};
  return true;
}

bool zolFilePrefsGroup::RemoveRecentAt(int index) {
  const int listed = ListedRecentFiles();
  if (index < 0 || index >= listed) return false;
  for (int i = index; i + 1 < listed; ++i) recent_[static_cast<std::size_t>(i)] = recent_[static_cast<std::size_t>(i + 1)];
  recent_[static_cast<std::size_t>(listed - 1)] = {};
  return true;
}

bool zolFilePrefsGroup::RemoveRecentFile(int index) {
  if (!RemoveRecentAt(index)) return false;
  return RebuildRecentFilesMenus();
}

bool zolFilePrefsGroup::AddRecentFile(const FileSpec& spec) {
  if (spec.Name().empty()) return false;
  InsertRecentFile(spec);
  return RebuildRecentFilesMenus();
}

bool zolFilePrefsGroup::SetMenuMaxFiles(std::uint32_t count) {
  count &= 0xFF;
  if (count > kMaxRecentFiles) return false;
  if (count != MenuMaxFiles) {
    MenuMaxFiles = count;
    RebuildRecentFilesMenus();
  }
  return true;
}

bool zolFilePrefsGroup::RebuildRecentFilesMenus() {
  if (!gFilePrefsHooks.updateRecentFileMenus) return false;
  gFilePrefsHooks.updateRecentFileMenus();
  return true;
}

int zolFilePrefsGroup::CountRecentFiles() const {
  int n = 0;
  while (n < kMaxRecentFiles && !IsRecentEntryEmpty(n)) ++n;
  return n;
}
