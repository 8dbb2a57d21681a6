#include "files/filters/zolSTLFilterC.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/ProgressReport.h"
#include "base/StatusMessage.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/MeshClass.h"
#include "files/FileSaveHelpers.h"
#include "files/StlFile.h"
#include "files/filters/FilterImport.h"
#include "files/filters/FilterOptions.h"
#include "files/filters/FilterPage.h"
#include "files/filters/StlExport.h"

namespace {

constexpr std::uint32_t kFormatText = 3209, kTextText = 3210, kBinaryText = 3211, kUnitsText = 4046;
constexpr std::uint32_t kSTLFilterFirstUnitText = 3486, kSTLFilterLastUnitText = 3490;
constexpr int kSTLFilterFormatBox = -1, kSTLFilterUnitsBox = -2;
constexpr int kUnitCount = 5;

constexpr std::uint32_t kBinaryReadText = 3725, kTextReadText = 3726, kImportTitleText = 3727, kBadSizeText = 3728,
                        kCountText = 3729, kSTLFilterProgressText = 4007;

// One mesh a solid, made off the list while the file is read: the first
// triangle that spans a plane starts it.
class MeshSink : public StlSink {
 public:
  void BeginSolid(std::uint64_t triangles) override {
    expected_ = triangles;
    mesh_.reset();
    full_ = false;
  }
  void Triangle(const DPt3D c[3]) override {
    const Pt3D a(c[0].x, c[0].y, c[0].z), b(c[1].x, c[1].y, c[1].z), d(c[2].x, c[2].y, c[2].z);
    if (full_) return;
    if (mesh_) {
      full_ = !mesh_->AddFacePts(a, b, d, a);
      return;
    }
    EntData* made = nullptr;
    if (EntApi::NewFace(&a, &b, &d, &a, &made) != EntApi::kDone || !made) return;
    mesh_.reset(static_cast<MeshClass*>(made));
    // Room for every triangle announced, so that the arrays never move.
    try {
      const std::size_t n = static_cast<std::size_t>(expected_);
      mesh_->Data.Vertices.reserve(3 * n);
      mesh_->Data.Normals.reserve(3 * n);
      mesh_->Data.Faces.reserve(n);
    } catch (const std::bad_alloc&) {
    }
  }
  void EndSolid() override {
    if (!mesh_) return;
    mesh_->Regenerate();
    meshes.push_back(std::move(mesh_));
  }

  std::vector<std::unique_ptr<MeshClass>> meshes;

 private:
  std::unique_ptr<MeshClass> mesh_;
  std::uint64_t expected_ = 0;
  bool full_ = false;
};

}  // namespace

double StlUnitScale(int unitsIndex) {
  switch (UnitCodeOfEntry(unitsIndex)) {
    case 2: return 12.0;
    case 4: return 1 / 25.4;
    case 5: return 1 / 2.54;
    case 6: return 1 / 0.0254;
    default: return 1.0;
  }
}

zolSTLFilterC::zolSTLFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description)
    : zolFileFilterC(page, kFileTypeStl, description, "stl", 1, 1, 1), lowerLayout_(lowerLayout) {}

void zolSTLFilterC::SetTextFormat(bool text) {
  TextFormat = text ? 1 : 0;
  textOutput_ = TextFormat;
  if (page_) page_->TextOutputChanged();
}

std::int16_t zolSTLFilterC::Import(FileSpec* given) {
  FileSpec file;
  if (!TakeImportFile(given, file, kFileTypeStl)) return 0;
  return ImportStl(file, this, modeFlag != 0);
}

std::int16_t zolSTLFilterC::Export(FileSpec& file) {
  const std::int16_t set = FilterExportSet(modeFlag, 2);
  FILE_CollectExportEntities(set, true);
  const std::int16_t result = TextFormat != 0 ? ExportStlText(file, set) : ExportStlBinary(file, set);
  FILE_CollectExportEntities(set, false);
  return result;
}

std::int16_t zolSTLFilterC::CreateOptionsPage(bool forImport) {
  zolFileFilterC::CreateOptionsPage(forImport);
  if (!page_) return 0;
  const int d = lowerLayout_ ? 250 : 0;
  if (forImport) {
    if (!importBuilt_) {
      page_->AddControl(FilterControlSpec{
          kSTLFilterUnitsBox, FilterControlKind::GroupBox, 157, 21 + d, 280, 64 + d, LanguageText(kUnitsText), {}});
      page_->AddControl(FilterControlSpec{kUnitsList, FilterControlKind::DropDownList, 162, 37 + d, 275, 189 + d, "",
                                          LanguageTexts(kSTLFilterFirstUnitText, kSTLFilterLastUnitText)});
      importBuilt_ = true;
    }
    LoadOptions();
    page_->SelectItem(kUnitsList, UnitsIndex);
    for (int key : {kSTLFilterUnitsBox, kUnitsList}) page_->ShowControl(key, true);
    return 1;
  }
  if (!exportBuilt_) {
    page_->AddControl(FilterControlSpec{
        kSTLFilterFormatBox, FilterControlKind::GroupBox, 169, 21 + d, 268, 80 + d, LanguageText(kFormatText), {}});
    page_->AddControl(FilterControlSpec{kTextButton, FilterControlKind::RadioButton, 181, 38 + d, 254, 55 + d,
                                        LanguageText(kTextText), {}});
    page_->AddControl(FilterControlSpec{kBinaryButton, FilterControlKind::RadioButton, 181, 56 + d, 254, 73 + d,
                                        LanguageText(kBinaryText), {}});
    exportBuilt_ = true;
    LoadOptions();
  }
  for (int key : {kSTLFilterFormatBox, kTextButton, kBinaryButton}) page_->ShowControl(key, true);
  page_->SetChecked(kTextButton, TextFormat != 0);
  page_->SetChecked(kBinaryButton, TextFormat == 0);
  SetTextFormat(TextFormat != 0);
  return 1;
}

bool zolSTLFilterC::HideOptionsPage() {
  if (!page_) return true;
  for (int key : {kSTLFilterFormatBox, kTextButton, kBinaryButton, kSTLFilterUnitsBox, kUnitsList})
    if (page_->HasControl(key)) page_->ShowControl(key, false);
  return true;
}

void zolSTLFilterC::HandleOptionsEvent(int key, int code) {
  if (!page_) return;
  const bool commit = key == kFilterCommitKey && code == kFilterEventCommit;
  if (pageForImport_) {
    if (!commit) return;
    const int entry = page_->SelectedItem(kUnitsList);
    UnitsIndex = static_cast<std::int16_t>(entry >= 0 && entry < kUnitCount ? entry : 0);
    return;
  }
  if (commit || ((key == kTextButton || key == kBinaryButton) && code == kFilterEventRadio))
    SetTextFormat(page_->IsChecked(kTextButton));
}

void zolSTLFilterC::LoadOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty()) return;
  IniFile ini(path, false);
  if (pageForImport_) {
    // An entry outside the list (a hand-edited file) keeps the default.
    const std::uint32_t units = ini.GetUINT32(OptionsSection(), "Units", 0u);
    UnitsIndex = static_cast<std::int16_t>(units < static_cast<std::uint32_t>(kUnitCount) ? units : 0u);
    return;
  }
  SetTextFormat(ini.GetBool(OptionsSection(), "ExportFormat", true));
}

void zolSTLFilterC::SaveOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty()) return;
  IniFile ini(path);
  if (pageForImport_) {
    ini.SetUINT32(OptionsSection(), "Units", static_cast<std::uint32_t>(UnitsIndex));
  } else {
    ini.SetBool(OptionsSection(), "ExportFormat", TextFormat != 0);
  }
}

std::int16_t ImportStl(FileSpec file, const zolSTLFilterC* filter, ImportTarget target) {
  char path[FileSpec::kTextSize + 1] = {};
  const std::string full = file.GetFullPath(path, sizeof path) ? path : "";
  const float factor = StlTakeUnitFactor(filter ? filter->UnitsIndex : -1);
  MeshSink sink;
  ImportLosses losses;
  FilterImportSteps steps;
  steps.read = [&](std::string& reason) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(full.empty() ? nullptr : std::fopen(full.c_str(), "rb"),
                                                       std::fclose);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(full, error);
    if (!in || error) {
      reason = "The file cannot be opened.";
      return false;
    }
    // The form is told before the facets are read.
    std::string head(4096, '\0');
    head.resize(std::fread(head.data(), 1, head.size(), in.get()));
    std::rewind(in.get());
    ReportStatusText(kStatusMessage, LanguageText(StlLooksLikeText(head) ? kTextReadText : kBinaryReadText).c_str());
    ProgressScope progress(kProgressDialog);
    const std::string progressText = LanguageText(kSTLFilterProgressText);
    StlReadResult result = ReadStlFile(in.get(), size, factor, sink, [&](std::uint64_t at, std::uint64_t total) {
      progress.Report(progressText.c_str(), static_cast<std::int32_t>(total / 100), 1,
                      static_cast<std::int32_t>(at / 100));
    });
    ReportStatusText(kStatusPrompt, nullptr);
    switch (result.status) {
      case StlReadStatus::BadSize:
        reason = file.Name() + " " + LanguageText(kBadSizeText);
        return false;
      case StlReadStatus::TooLarge:
        reason = "The file is larger than the STL reader takes.";
        return false;
      case StlReadStatus::Cut:
        // The facets completed before the cut are kept.
        if (sink.meshes.empty()) {
          reason = "It ends before its last \"endsolid\" line and before any whole facet: it was cut short, and "
                   "what it lost cannot be counted.";
          return false;
        }
        result.losses.endsEarly = "before its last \"endsolid\" line";
        break;
      case StlReadStatus::CountMismatch:
        ShowMessageBox(kMessageBoxInformation, LanguageText(kCountText).c_str(),
                       LanguageText(kImportTitleText).c_str());
        break;
      case StlReadStatus::Read: break;
    }
    losses = result.losses;
    if (sink.meshes.empty()) reason = "The file holds no triangle.";
    return !sink.meshes.empty();
  };
  steps.place = [&]() {
    int placed = 0;
    for (std::unique_ptr<MeshClass>& mesh : sink.meshes)
      if (gEntList->Append(mesh.get())) {
        mesh.release();
        ++placed;
      }
    return placed;
  };
  const std::int16_t result = RunFilterImportTo(file, target, steps);
  if (result) ReportPartialImport(file, losses);
  return result;
}
