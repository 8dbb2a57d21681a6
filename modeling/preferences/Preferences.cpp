/*
 * Owns the application's preferences manager and drives it from start to end. Startup creates it,
 * loads the groups and then the shared settings; shutdown writes the tool options and recent files
 * before destroying it. The last three functions are thin entries over these steps.
 */
#include <memory>

#include "base/FileTables.h"
#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/Log.h"
#include "preferences/PrefsMgr.h"

namespace {

constexpr std::uint32_t kUntitledText = 605;

std::unique_ptr<PrefsMgr> gAppPrefs;

}  // namespace

std::string PreferencesFilePath() { return FILE_GetFilePath(2, 0); }

void PREFS_Startup() {
  // A repeated startup keeps the existing manager and loads into it again.
  if (!gAppPrefs) gAppPrefs = std::make_unique<PrefsMgr>();
  PrefsMgr& prefs = *gAppPrefs;
  const std::string path = PreferencesFilePath();
  if (path.empty()) Log::Warning("Preferences file has no path; defaults are used.");
  // Must precede the next call, which for the user file runs just the late step of each group and
  // takes their own load as done.
  prefs.LoadGroups();
  prefs.Load(2, zolPrefsGroup::kUserFile);
  if (!path.empty()) prefs.filePrefs.LoadRecentFiles(path);
  if (prefs.colorPrefs.IsBackgroundImageEnabled()) prefs.colorPrefs.LoadBackgroundPicture();
  if (!path.empty() && prefs.generalPrefs.SaveLastToolOption)
    ReadLastToolOptions();
  else
    SetDefaultToolOptions();
  prefs.CurrentFile = FileSpec("", LanguageText(kUntitledText).c_str());
}

void PREFS_Shutdown() {
  if (!gAppPrefs) return;
  if (gAppPrefs->generalPrefs.SaveLastToolOption) WriteLastToolOptions();
  // The recent-files list changes with every open and is kept as it stands.
  if (const std::string path = PreferencesFilePath(); !path.empty()) gAppPrefs->filePrefs.SaveRecentFiles(path);
  // Comes last because the lines above still read groups the manager owns.
  gAppPrefs.reset();
}

void PREFS_ApplyAll() {
  if (gPrefsMgr) gPrefsMgr->ApplyAll();
}

bool LoadPreferences() {
  PREFS_Startup();
  return gPrefsMgr != nullptr;
}

void SavePreferences() { PREFS_Shutdown(); }

void ApplyAllPreferenceGroups() { PREFS_ApplyAll(); }
