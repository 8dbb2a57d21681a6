#include "files/filters/zolMeshFilterC.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "acis/KernelExport.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/ProgressReport.h"
#include "cad_entities/core/EntList.h"
#include "files/FileSaveHelpers.h"
#include "files/ReplacedFile.h"
#include "files/filters/FilterImport.h"
#include "files/filters/FilterPage.h"
#include "files/filters/PanelDeck.h"

namespace {

constexpr int kGroupBox = -1;
constexpr std::uint32_t kNoMeshText = 6619;

}  // namespace

zolMeshFilterC::zolMeshFilterC(FilterPage* page, std::int32_t lowerLayout)
    : zolFileFilterC(page, kFileTypePanelDeck, "*.QM", "qm", 0, 1, 1), lowerLayout_(lowerLayout) {}

std::int16_t zolMeshFilterC::Import(FileSpec*) { return 0; }

std::int16_t zolMeshFilterC::Export(FileSpec& file) {
  if (!gEntList) return 0;
  // What the deck will hold is known before the file is touched: a deck
  // without a mesh is no export, and no empty file is left behind.
  const std::int16_t set = FilterExportSet(modeFlag, 2);
  FILE_CollectExportEntities(set, true);
  std::vector<PanelDeckMesh> meshes;
  if (QuadFormat != kDeckThirdFormat)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* entity = e->GetEnt();
      if (!entity || entity->Header.Kind != EntKind::kMesh || !IsExportCandidate(entity, set)) continue;
      PanelDeckMesh mesh;
      long rows = 0, perRow = 0;
      if (ReadPanelDeckMesh(entity, mesh) && PanelDeckGrid(mesh, rows, perRow)) meshes.push_back(std::move(mesh));
    }
  FILE_CollectExportEntities(set, false);
  if (meshes.empty()) {
    ReportFilterFailure(file, LanguageText(kNoMeshText), false);
    return 0;
  }
  // The deck takes the file's name only once it is complete.
  ReportProgress(kProgressStatusBar, LanguageText(763).c_str(), 0, 0, 0);
  const std::string failure = WriteReplacingFile(file, "w", [&](std::FILE* out) {
    const bool frame = QuadFormat == kDeckPatches && HeaderFooter;
    bool ok = !frame || WritePanelDeckHeader(out);
    for (const PanelDeckMesh& mesh : meshes) ok = ok && WritePanelDeckMesh(out, mesh, QuadFormat);
    return ok && (!frame || WritePanelDeckFooter(out));
  });
  ReportProgress(kProgressStatusBar, LanguageText(764).c_str(), 0, 0, 0);
  EndProgress(kProgressStatusBar);
  if (failure.empty()) return 1;
  ReportFilterFailure(file, failure, false);
  return 0;
}

std::int16_t zolMeshFilterC::CreateOptionsPage(bool forImport) {
  zolFileFilterC::CreateOptionsPage(forImport);
  if (forImport || !page_) return 0;
  const int d = lowerLayout_ ? 250 : 0;
  if (!built_) {
    page_->AddControl({kGroupBox, FilterControlKind::GroupBox, 157, 21 + d, 280, 100 + d, LanguageText(765), {}});
    page_->AddControl({kFormat1, FilterControlKind::RadioButton, 165, 38 + d, 226, 55 + d, LanguageText(766), {}});
    page_->AddControl({kFormat2, FilterControlKind::RadioButton, 165, 58 + d, 226, 74 + d, LanguageText(767), {}});
    page_->AddControl({kFormat3, FilterControlKind::RadioButton, 165, 77 + d, 228, 93 + d, LanguageText(768), {}});
    page_->AddControl({kHeaderFooter, FilterControlKind::CheckBox, 166, 111 + d, 271, 128 + d, LanguageText(769), {}});
    built_ = true;
    LoadOptions();
  }
  for (int key : {kGroupBox, kFormat1, kFormat2, kFormat3, kHeaderFooter}) page_->ShowControl(key, true);
  page_->SetChecked(kFormat1, QuadFormat == 1);
  page_->SetChecked(kFormat2, QuadFormat == 2);
  page_->SetChecked(kFormat3, QuadFormat == 3);
  page_->EnableControl(kFormat3, false);
  page_->SetChecked(kHeaderFooter, HeaderFooter != 0);
  page_->EnableControl(kHeaderFooter, QuadFormat == 2);
  return 1;
}

bool zolMeshFilterC::HideOptionsPage() {
  if (pageForImport_ || !page_ || !built_) return false;
  for (int key : {kGroupBox, kFormat1, kFormat2, kFormat3, kHeaderFooter}) page_->ShowControl(key, false);
  return zolFileFilterC::HideOptionsPage();
}

void zolMeshFilterC::HandleOptionsEvent(int key, int code) {
  if (pageForImport_ || !page_ || !built_) return;
  if (key >= kFormat1 && key <= kFormat3 && code == kFilterEventRadio) {
    page_->EnableControl(kHeaderFooter, page_->IsChecked(kFormat2));
  } else if (key == kFilterCommitKey && code == kFilterEventCommit) {
    if (page_->IsChecked(kFormat1)) {
      QuadFormat = 1;
    } else if (page_->IsChecked(kFormat2)) {
      QuadFormat = 2;
    } else if (page_->IsChecked(kFormat3)) {
      QuadFormat = 3;
    }
    HeaderFooter = page_->IsChecked(kHeaderFooter) ? 1 : 0;
  }
}

void zolMeshFilterC::SaveOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty()) return;
  IniFile ini(path);
  ini.SetINT32(OptionsSection(), "QuadFormat", QuadFormat);
  ini.SetINT32(OptionsSection(), "CMARCHdrFtr", static_cast<std::int16_t>(HeaderFooter ? 1 : 0));
}

void zolMeshFilterC::LoadOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty()) return;
  IniFile ini(path, false);
  const std::int16_t format = ini.GetINT32(OptionsSection(), "QuadFormat", std::int16_t{1});
  QuadFormat = format >= 1 && format <= 3 ? format : std::int16_t{1};
  HeaderFooter = ini.GetINT32(OptionsSection(), "CMARCHdrFtr", std::int16_t{0}) ? 1 : 0;
}
