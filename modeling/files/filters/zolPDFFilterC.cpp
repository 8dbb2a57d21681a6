/*
 * Puts the PDF export's switches and setup button on the options page and keeps the page setup
 * that the export uses. Export hands the file and the filter itself to PdfExportRun, which can ask
 * it for the switches and the setup. The switches live in the check boxes once these are built,
 * and in attach_ and open_ before that. The setup dialog edits a working copy, filled from the
 * filter or from the window's stored options, and a confirmed copy is written back to the filter
 * and, if wanted, to the window.
 */
#include "files/filters/zolPDFFilterC.h"

#include <utility>

#include "base/FoundationPrefs.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/document/FileDocumentHooks.h"
#include "base/msglog.h"
#include "cad_entities/core/LayerClass.h"
#include "display/view/ModelWindowData.h"
#include "files/filters/FilterPage.h"

namespace {

constexpr std::uint32_t kAttachText = 5494;
constexpr std::uint32_t kOptionsText = 5495;
constexpr std::uint32_t kOpenText = 5606;
constexpr std::uint32_t kDialogMissingText = 6562;
constexpr std::uint32_t kSetupTitleText = 5901;

bool HasCurrentWindow() {
  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  // An unset hook counts as no window.
  return hooks.windowFile && hooks.windowFile();
}

// The stored page layers without the layers deleted since; with none stored,
// one page of every layer shown now (of the sheet's alone while a sheet is
// shown).
std::vector<ShortSet> WindowPageLayers() {
  // A copy, so dropping deleted layers below leaves the window's stored sets as they are.
  std::vector<ShortSet> sets = CurrentPdfOptions().pageSets;
  if (!gLayers) return sets;
  if (!sets.empty()) {
    // The root layer is dropped as well. A set that loses all its layers stays in the list as an
    // empty one, so the later pages keep their positions.
    for (ShortSet& set : sets)
      for (auto it = set.begin(); it != set.end();)
        it = gLayers->LayerExists(static_cast<LayerId>(*it)) && static_cast<LayerId>(*it) != kRootLayer
                 ? std::next(it)
                 : set.erase(it);
    return sets;
  }
  ShortSet shown;
  for (LayerId id = gLayers->FirstLayer(kUserLayers, true, kRootLayer); id != kNoLayer;
       id = gLayers->NextLayer(id, kUserLayers, true, kRootLayer))
    if (gLayers->IsLayerShown(id)) shown.insert(static_cast<std::int16_t>(id));
  sets.push_back(PdfSheetOrShownLayers(std::move(shown)));
  return sets;
}

}  // namespace

zolPDFFilterC::zolPDFFilterC(FilterPage* page, std::int32_t, const char* description)
    : zolFileFilterC(page, kTypeId, description, "pdf", 0, 1, 0) {}

std::int16_t zolPDFFilterC::Import(FileSpec*) { return 0; }

// The check box is read directly once it exists, because a click does not update attach_.
bool zolPDFFilterC::AttachItself() const { return built_ && page_ ? page_->IsChecked(kAttachCheck) : attach_; }
bool zolPDFFilterC::OpenResult() const { return built_ && page_ ? page_->IsChecked(kOpenCheck) : open_; }

std::int16_t zolPDFFilterC::Export(FileSpec& file) { return PdfExportRun(file, *this); }

std::int16_t zolPDFFilterC::CreateOptionsPage(bool forImport) {
  zolFileFilterC::CreateOptionsPage(forImport);
  if (!page_) return 0;
  if (!built_) {
    page_->AddControl({kAttachCheck, FilterControlKind::CheckBox, 155, 30, 280, 60, LanguageText(kAttachText), {}});
    page_->AddControl({kOpenCheck, FilterControlKind::CheckBox, 155, 60, 280, 90, LanguageText(kOpenText), {}});
    page_->AddControl(
        {kOptionsButton, FilterControlKind::PushButton, 155, 90, 280, 120, LanguageText(kOptionsText), {}});
    for (int key : {kAttachCheck, kOpenCheck, kOptionsButton}) page_->ShowControl(key, false);
    built_ = true;
  }
  std::int16_t shown = 0;
  // Reports a page only if all three controls are really there; otherwise nothing is shown and the
  // result is 0.
  if (page_->HasControl(kAttachCheck) && page_->HasControl(kOpenCheck) && page_->HasControl(kOptionsButton)) {
    for (int key : {kAttachCheck, kOpenCheck, kOptionsButton}) page_->ShowControl(key, true);
    shown = 1;
  }
  // Runs at each opening, so ticks that were not saved give way to the stored settings.
  LoadOptions();
  return shown;
}

bool zolPDFFilterC::HideOptionsPage() {
  if (page_ && built_)
    for (int key : {kAttachCheck, kOpenCheck, kOptionsButton}) page_->ShowControl(key, false);
  zolFileFilterC::HideOptionsPage();
  return false;
}

void zolPDFFilterC::HandleOptionsEvent(int key, int code) {
  if (key == kOptionsButton && code == kFilterEventCommit) RunSetupDialog();
}

void zolPDFFilterC::SaveOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty() || pageForImport_ || !built_) return;
  IniFile ini(path);
  ini.SetBool(OptionsSection(), "AttachItself", page_->IsChecked(kAttachCheck));
  ini.SetBool(OptionsSection(), "OpenResult", page_->IsChecked(kOpenCheck));
}

void zolPDFFilterC::LoadOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty() || pageForImport_) return;
  IniFile ini(path, false);
  attach_ = ini.GetBool(OptionsSection(), "AttachItself", true);
  open_ = ini.GetBool(OptionsSection(), "OpenResult", true);
  // Before the controls exist the values wait in attach_ and open_, from which AttachItself and
  // OpenResult then answer.
  if (built_) {
    page_->SetChecked(kAttachCheck, attach_);
    page_->SetChecked(kOpenCheck, open_);
  }
}

void zolPDFFilterC::RunSetupDialog() {
  if (!HasCurrentWindow()) {
    AssertFailed("Cannot get current window", __FILE__, __LINE__);
    return;
  }
  const PdfSetupDialog dialog = GetPdfSetupDialog();
  if (!dialog) {
    const std::string text = LanguageText(kDialogMissingText);
    Log::Warning(text);
    ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(kSetupTitleText).c_str());
    return;
  }
  WindowPdfOptions& stored = CurrentPdfOptions();
  PdfPageSetup work;
  // Moved out, not copied, so setup_ has no pages of its own until they are moved back after the
  // dialog.
  work.pages = std::move(setup_.pages);
  // Layers and sizes fall back separately: a filter with layers but no sizes keeps its layers and
  // takes the window's placements.
  work.layers = setup_.layers.empty() ? WindowPageLayers() : setup_.layers;
  work.sizes = setup_.sizes.empty() ? stored.placements : setup_.sizes;
  // An index of -1 marks a window with no stored setup: the unit then comes from the unit
  // preferences, and storing with the window starts switched off.
  work.unit = stored.index == -1 ? PdfUnitForLengthUnit(CurrentUnitPrefs().UnitType) : stored.index;
  work.storeWithWindow = stored.index != -1;
  work.attachments = setup_.attachments;
  // The options page stays out of sight while the dialog runs over it.
  const bool shown = page_ && built_;
  if (shown)
    for (int key : {kAttachCheck, kOpenCheck, kOptionsButton}) page_->ShowControl(key, false);
  const bool confirmed = dialog(work);
  if (shown)
    for (int key : {kAttachCheck, kOpenCheck, kOptionsButton}) page_->ShowControl(key, true);
  // Done before the test for confirmation, as the pages would otherwise be lost on cancelling.
  // Changes the dialog made to them therefore stay; the other fields change only when confirmed.
  setup_.pages = std::move(work.pages);
  if (!confirmed) return;
  setup_.layers = std::move(work.layers);
  setup_.sizes = std::move(work.sizes);
  setup_.attachments = std::move(work.attachments);
  setup_.unit = work.unit;
  if (work.storeWithWindow) {
    stored.pageSets = setup_.layers;
    stored.placements = setup_.sizes;
    // Storing the unit also replaces the -1, so the next dialog finds the window marked as having
    // a setup.
    stored.index = setup_.unit;
  } else {
    // Switching storage off removes what the window held, and -1 makes the next dialog take its
    // unit from the preferences again.
    stored.pageSets.clear();
    stored.placements.clear();
    stored.index = -1;
  }
}
