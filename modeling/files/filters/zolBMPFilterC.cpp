/*
 * Imports one image file as a picture entity through the shared import runner. The options page
 * sets FormatName, from which GetTypeId finds the file type for the file-open dialog, and two
 * placement switches that Import passes on. Only the switches are kept in the settings file, so
 * the format starts at the default entry with each new filter. Controls may be touched only once
 * built_ is set.
 */
#include "files/filters/zolBMPFilterC.h"

#include <cstring>
#include <vector>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "files/filters/FilterImport.h"
#include "files/filters/FilterPage.h"
#include "cad_entities/core/EntData.h"
#include "files/filters/RasterPicture.h"

namespace {

constexpr std::uint32_t kDescriptionText = 5545;
constexpr std::uint32_t kDefaultFormatText = 5556;
constexpr std::uint32_t kCannotLoadText = 5555;
// The file type used for the default list entry and for a name that is not in the table.
constexpr std::int16_t kDefaultFormatType = 66;

struct RasterFormat {
  const char* name;
  std::int16_t type;
};
// The names serve both as list texts and as search keys, so GetTypeId finds a format only if its
// text here is what the list shows. The order is that of the list, after the default entry.
constexpr RasterFormat kBMPFilterFormats[] = {
    {"BMP (w/Alpha)", 19},
    {"G3", 87},
    {"GIF (w/Alpha)", 81},
    {"HDR", 82},
    {"ICO (w/Alpha)", 83},
    {"IFF", 88},
    {"LBM", 89},
    {"JNG", 90},
    {"JPG", 68},
    {"JPEG", 22},
    {"KOA", 91},
    {"MNG", 92},
    {"PBM", 75},
    {"PCD", 93},
    {"PCX", 94},
    {"PGM", 76},
    {"PNG (w/Alpha)", 69},
    {"PPM", 70},
    {"PSD", 95},
    {"RAS", 96},
    {"SGI", 97},
    {"TGA (w/Alpha)", 78},
    {"TIFF (w/Alpha)", 79},
    {"WBMP", 84},
    {"XBM", 71},
    {"XPM", 72},
    {"LWI", 77},
};

}  // namespace

// Import only. FormatName starts as the default entry's text, so GetTypeId works before the page
// was ever shown.
zolBMPFilterC::zolBMPFilterC(FilterPage* page)
    : zolFileFilterC(page, kFileTypeRaster, LanguageText(kDescriptionText).c_str(), "bmp", 1, 0, 0),
      FormatName(LanguageText(kDefaultFormatText)) {}

// Matches by exact name: "PNG (w/Alpha)" gives 69. The default entry gives 66 quietly; any other
// text, such as "NONE", gives 66 with a warning.
std::int16_t zolBMPFilterC::GetTypeId() {
  for (const RasterFormat& f : kBMPFilterFormats)
    if (FormatName == f.name) return f.type;
  if (FormatName == LanguageText(kDefaultFormatText)) return kDefaultFormatType;
  Log::Warning("Unsupported format specified");
  return kDefaultFormatType;
}

std::int16_t zolBMPFilterC::Import(FileSpec* given) {
  FileSpec file;
  if (!TakeImportFile(given, file, GetTypeId())) return 0;
  char path[FileSpec::kTextSize + 1] = {};
  // Stays empty when the full path cannot be formed, and loading is then tried with an empty name.
  const std::string full = file.GetFullPath(path, sizeof path) ? path : "";
  RasterPlacement placement;
  placement.centre = ImageCenter;
  placement.onWorkPlane = WorkPlaneStartPoint;
  // Carries the picture from the read step to the place step, so it has to outlive both lambdas.
  std::unique_ptr<EntData> picture;
  FilterImportSteps steps;
  steps.read = [&](std::string& reason) {
    picture = LoadRasterPicture(full, placement, reason);
    if (!picture) {
      const std::string text = LanguageText(kCannotLoadText);
      // The general message comes first, and the loader's own reason, if any, follows on a new
      // line.
      reason = reason.empty() ? text : text + "\n" + reason;
    }
    return picture != nullptr;
  };
  // Gives the picture away, so this step can place it only once per read.
  steps.place = [&]() { return PlaceRasterPicture(std::move(picture)) ? 1 : 0; };
  // The picture is sized by its pixels on the screen; fitting the view afterwards would change
  // that scale.
  steps.fitView = false;
  return RunFilterImport(file, modeFlag != 0, steps);
}

std::int16_t zolBMPFilterC::CreateOptionsPage(bool forImport) {
  zolFileFilterC::CreateOptionsPage(forImport);
  // There are no export options, but the base call above has already recorded the direction.
  if (!forImport || !page_) return 0;
  if (!built_) {
    std::vector<std::string> formats{LanguageText(kDefaultFormatText)};
    for (const RasterFormat& f : kBMPFilterFormats) formats.emplace_back(f.name);
    page_->AddControl({kFormatLabel, FilterControlKind::StaticText, 160, 30, 210, 50, LanguageText(2417), {}});
    page_->AddControl({kCenterCheck, FilterControlKind::CheckBox, 160, 105, 281, 120, LanguageText(5580), {}});
    page_->AddControl({kCenterNote, FilterControlKind::StaticText, 178, 120, 283, 135, LanguageText(5581), {}});
    page_->AddControl({kWorkPlaneCheck, FilterControlKind::CheckBox, 160, 135, 283, 150, LanguageText(5582), {}});
    page_->AddControl({kWorkPlaneNote, FilterControlKind::StaticText, 178, 150, 283, 165, LanguageText(5583), {}});
    page_->AddControl({kFormatList, FilterControlKind::DropDownList, 160, 50, 275, 530, "", formats});
    page_->SelectItem(kFormatList, 0);
    // Set before LoadOptions, which updates the check boxes only when they are built.
    built_ = true;
    LoadOptions();
  }
  for (int key : {kFormatLabel, kCenterCheck, kCenterNote, kWorkPlaneCheck, kWorkPlaneNote, kFormatList})
    page_->ShowControl(key, true);
  page_->SetChecked(kCenterCheck, ImageCenter);
  page_->SetChecked(kWorkPlaneCheck, WorkPlaneStartPoint);
  return 1;
}

bool zolBMPFilterC::HideOptionsPage() {
  if (!page_) return false;
  // The controls exist only after an import page was built.
  if (pageForImport_ && built_)
    for (int key : {kFormatLabel, kCenterCheck, kCenterNote, kWorkPlaneCheck, kWorkPlaneNote, kFormatList})
      page_->ShowControl(key, false);
  return zolFileFilterC::HideOptionsPage();
}

void zolBMPFilterC::HandleOptionsEvent(int key, int code) {
  if (!page_ || !built_) return;
  if (key == kFormatList && code == kFilterEventChoice) {
    const std::string text = page_->SelectedText(kFormatList);
    // An empty selection becomes "NONE", which GetTypeId answers with the default type. Longer
    // texts are cut to 255 characters.
    FormatName = text.empty() ? "NONE" : text.substr(0, 255);
  } else if ((key == kCenterCheck || key == kWorkPlaneCheck) && code == kFilterEventClick) {
    // Both switches are read on a click of either, so the fields follow the page at once and the
    // commit below only repeats this.
    ImageCenter = page_->IsChecked(kCenterCheck);
    WorkPlaneStartPoint = page_->IsChecked(kWorkPlaneCheck);
  } else if (key == kFilterCommitKey && code == kFilterEventCommit) {
    ImageCenter = page_->IsChecked(kCenterCheck);
    WorkPlaneStartPoint = page_->IsChecked(kWorkPlaneCheck);
  }
}

void zolBMPFilterC::SaveOptions() {
  const std::string path = SettingsFilePath();
  // built_ also guarantees a page, which the reads of the check boxes below need.
  if (path.empty() || !pageForImport_ || !built_) return;
  IniFile ini(path);
  // Saves what the check boxes show, not the fields.
  ini.SetBool(OptionsSection(), "WorkPlaneStartPoint", page_->IsChecked(kWorkPlaneCheck));
  ini.SetBool(OptionsSection(), "ImageCenter", page_->IsChecked(kCenterCheck));
}

void zolBMPFilterC::LoadOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty() || !pageForImport_) return;
  IniFile ini(path, false);
  // Both switches default to on when the settings file has no entry.
  WorkPlaneStartPoint = ini.GetBool(OptionsSection(), "WorkPlaneStartPoint", true);
  ImageCenter = ini.GetBool(OptionsSection(), "ImageCenter", true);
  if (built_) {
    page_->SetChecked(kWorkPlaneCheck, WorkPlaneStartPoint);
    page_->SetChecked(kCenterCheck, ImageCenter);
  }
}
