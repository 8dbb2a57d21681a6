/*
 * Writes the native model in the current or an older file version, and a drawing file for the
 * drafting product. The page's commit event copies the list selection into FlavorExport; Export
 * has the derived class turn that into a save version, which stays set while the base class
 * writes. The two model filters differ in layout, entry texts and version table, and each table
 * must keep the order of its entries. The drafting filter has no version list and hands collected
 * entities to its own writer.
 */
#include "files/filters/zolNativeFilters.h"

#include <string>
#include <utility>
#include <vector>

#include "base/FileVersions.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "files/FileSaveHelpers.h"
#include "files/filters/DraftingFile.h"
#include "files/filters/FilterPage.h"

namespace {

constexpr std::int16_t kCurrentSaveVersion = kDefaultSaveVersion;
// Runs parallel to VersionEntries: entry 1, "v8 SP1 (840)", gives 9 and entry 5, "v4", gives 5. A
// new entry needs a place in both and a higher limit in zolPelmorFilterC::SaveVersionOf.
constexpr std::int16_t kSaveVersions[] = {10, 9, 8, 7, 6, 5};
constexpr std::uint32_t kVersionBoxText = 791;
constexpr std::uint32_t kCurrentReleaseText = 5969;

std::vector<std::string> VersionEntries() {
  return {LanguageText(kCurrentReleaseText), "v8 SP1 (840)", "v7 SP2", "v6", "v5", "v4"};
}

// Puts the save version back to the current release when it ends; a
// negative version leaves it as it is.
class SaveVersionScope {
 public:
  explicit SaveVersionScope(std::int16_t version) {
    if (version >= 0) FILE_SetSaveVersion(version);
  }
  // Sets the constant, not a remembered earlier value, so scopes must not be nested: the inner one
  // would end the outer one's version too.
  ~SaveVersionScope() { FILE_SetSaveVersion(kCurrentSaveVersion); }
  SaveVersionScope(const SaveVersionScope&) = delete;
  SaveVersionScope& operator=(const SaveVersionScope&) = delete;
};

// Here 0 is a real version, that of "TW 98", so the lookup answers -1 for a value outside the
// list.
constexpr std::int16_t kOlderSolidsVersions[zolTWFilterC::kVersionCount] = {4, 3, 2, 1, 0};

}  // namespace

zolVersionedNativeFilterC::zolVersionedNativeFilterC(FilterPage* page, std::int16_t typeId, const char* description,
                                                     const char* extension, std::int32_t lowerLayout,
                                                     VersionPage layout)
    : zolFileFilterC(page, typeId, description, extension, 1, 1, 0),
      lowerLayout_(lowerLayout),
      layout_(std::move(layout)) {}

std::int16_t zolVersionedNativeFilterC::Export(FileSpec& file) {
  SaveVersionScope version(ExportVersion(FlavorExport));
  return zolFileFilterC::Export(file);
}

std::int16_t zolVersionedNativeFilterC::CreateOptionsPage(bool forImport) {
  zolFileFilterC::CreateOptionsPage(forImport);
  if (forImport || !page_) return 0;
  // The lower layout moves tops and bottoms down by 250 units: the native box from 21 to 70 then
  // lies from 271 to 320.
  const int d = lowerLayout_ ? 250 : 0;
  if (!built_) {
    const int* b = layout_.box;
    const int* l = layout_.list;
    page_->AddControl(
        {kVersionBox, FilterControlKind::GroupBox, b[0], b[1] + d, b[2], b[3] + d, LanguageText(layout_.boxText), {}});
    page_->AddControl(
        {layout_.listKey, FilterControlKind::DropDownList, l[0], l[1] + d, l[2], l[3] + d, "", layout_.entries});
    built_ = true;
    // Loaded only when the controls are first made; reopening the page shows the choice still held
    // in FlavorExport.
    LoadOptions();
  }
  page_->ShowControl(kVersionBox, true);
  page_->ShowControl(layout_.listKey, true);
  page_->SelectItem(layout_.listKey, FlavorExport);
  return 1;
}

bool zolVersionedNativeFilterC::HideOptionsPage() {
  // The controls are hidden, not removed, so built_ stays true and the next opening only shows
  // them again.
  if (page_ && built_) {
    page_->ShowControl(kVersionBox, false);
    page_->ShowControl(layout_.listKey, false);
  }
  return true;
}

void zolVersionedNativeFilterC::HandleOptionsEvent(int key, int code) {
  if (!page_ || pageForImport_ || !built_) return;
  if (key == kFilterCommitKey && code == kFilterEventCommit) {
    const int chosen = page_->SelectedItem(layout_.listKey);
    // A negative selection keeps the former choice.
    if (chosen >= 0) FlavorExport = chosen;
  }
}

void zolVersionedNativeFilterC::SaveOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty() || pageForImport_) return;
  IniFile ini(path);
  ini.SetUINT32(OptionsSection(), "FlavorExport", static_cast<std::uint32_t>(FlavorExport));
}

void zolVersionedNativeFilterC::LoadOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty() || pageForImport_) return;
  IniFile ini(path, false);
  const std::uint32_t stored = ini.GetUINT32(OptionsSection(), "FlavorExport", 0u);
  // With five entries a stored 4 is kept and a stored 5 becomes 0.
  FlavorExport = stored < layout_.entries.size() ? static_cast<std::int32_t>(stored) : 0;
}

zolPelmorFilterC::zolPelmorFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description)
    : zolVersionedNativeFilterC(page, kFileTypeNative, description, "pn", lowerLayout,
                                {kVersionList, {157, 21, 280, 70}, {165, 38, 272, 200}, kVersionBoxText,
                                 VersionEntries()}) {}

std::int16_t zolPelmorFilterC::SaveVersionOf(std::int32_t flavor) {
  return flavor >= 0 && flavor < 6 ? kSaveVersions[flavor] : 0;
}

std::int16_t zolPelmorFilterC::ExportVersion(std::int32_t flavor) const {
  const std::int16_t version = SaveVersionOf(flavor);
  // Turns the 0 of SaveVersionOf into the -1 that SaveVersionScope skips; passed on unchanged, 0
  // would be set as the save version.
  return version ? version : std::int16_t{-1};
}

zolTWFilterC::zolTWFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description)
    : zolVersionedNativeFilterC(page, kTypeId, description, "tw", lowerLayout,
                                {kVersionList,
                                 {157, 21, 280, 64},
                                 {162, 37, 275, 189},
                                 kVersionBoxText,
                                 {"TW 2000 SP1", "TW 2000", "TW 99 SP1", "TW 99", "TW 98"}}) {}

std::int16_t zolTWFilterC::SaveVersionOf(std::int32_t flavor) {
  return flavor >= 0 && flavor < kVersionCount ? kOlderSolidsVersions[flavor] : std::int16_t{-1};
}

zolDraftFilterC::zolDraftFilterC(FilterPage* page) : zolFileFilterC(page, kFileTypeDraft, "Tarvex Draft", "trx", 0, 1, 0) {}

std::int16_t zolDraftFilterC::Import(FileSpec*) { return 0; }

std::int16_t zolDraftFilterC::Export(FileSpec& file) {
  const std::int16_t set = FilterExportSet(modeFlag, 2);
  FILE_CollectExportEntities(set, true);
  // The result is held so that the second collect call, for the same set, runs whether or not the
  // writing succeeded.
  const std::int16_t result = WriteDraftingFile(file, set, this, 1);
  FILE_CollectExportEntities(set, false);
  return result;
}

bool zolDraftFilterC::HideOptionsPage() { return false; }
