#include <memory>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LastToolOptions.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "preferences/DraftAsstPrefs.h"
#include "preferences/PrefsMgr.h"
#include "preferences/ViewPrefs.h"

namespace {

std::unique_ptr<PrefsMgr> gAppPrefs;

}  // namespace

std::string PreferencesFilePath() { return FILE_GetFilePath(2, 0); }

bool LoadPreferences() {
  if (!gAppPrefs) gAppPrefs = std::make_unique<PrefsMgr>();
  const std::string path = PreferencesFilePath();
  if (path.empty()) {
    Log::Warning("Preferences file has no path; defaults are used.");
    ResetLastToolOptions();
    return true;
  }
  gAppPrefs->filePrefs.Load();
  gAppPrefs->copyingPrefs.Load();
  gAppPrefs->generalPrefs.LoadSwitches(path, gAppPrefs->copyingPrefs.GetFactoryIniFileName());
  gAppPrefs->displayPrefs.Load(path, gAppPrefs->copyingPrefs.GetFactoryIniFileName());
  gAppPrefs->filePrefs.LoadRecentFiles(path);
  ViewPrefs().Load(path);
  gDraftAsstPrefs.Load(IniFile(path, false));
  gAppPrefs->gridPrefs.LoadLate(path, gAppPrefs->copyingPrefs.GetFactoryIniFileName(), IsMetricUnit(kDocumentUnit));
  if (gAppPrefs->generalPrefs.SaveLastToolOption)
    ReadLastToolOptions();
  else
    ResetLastToolOptions();
  return true;
}

void SavePreferences() {
  if (!gAppPrefs) return;
  if (gAppPrefs->generalPrefs.SaveLastToolOption) WriteLastToolOptions();
  const std::string path = PreferencesFilePath();
  if (!path.empty()) {
    gAppPrefs->filePrefs.SaveRecentFiles(path);
    gAppPrefs->generalPrefs.SaveSwitches(path, false);
    gAppPrefs->gridPrefs.Save(path, false);
  }
  gAppPrefs.reset();
}

void ApplyAllPreferenceGroups() {}
