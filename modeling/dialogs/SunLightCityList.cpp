// The sun light dialog's city list, and the Add City dialog.
#include <cmath>

#include "base/AsciiCase.h"
#include "base/FileTables.h"
#include "base/LanguageText.h"
#include "dialogs/zolSunLightSettingsDlgC.h"
#include "rurarivadev/SunLightForm.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr FolderID kSunLightCityListEnvironFolder = 2;
constexpr FileID kCitiesFile = 29;
constexpr const char* kCustom = "Custom";

// The string lives inside the function, so it is constructed on first use, whatever the order in
// which other static objects start up.
std::string& CitiesOverride() {
  static std::string path;
  return path;
}

}  // namespace

void zolSunLightSettingsDlgC::SetCitiesPath(const std::string& path) { CitiesOverride() = path; }

// An empty override means the path from the file table, so SetCitiesPath with an empty string goes
// back to it.
std::string zolSunLightSettingsDlgC::CitiesPath() {
  return CitiesOverride().empty() ? FILE_GetFilePath(kSunLightCityListEnvironFolder, kCitiesFile) : CitiesOverride();
}

// Row 0 is "Custom" and the city names follow in file order, so names[i] stands in row i + 1.
// values_.city uses the same numbering, and the methods below rely on it. showing_ is true while
// the code itself changes the list.
void zolSunLightSettingsDlgC::FillCityList() {
  zolBaseListControl* list = ListOf(103);
  if (!list) return;
  showing_ = true;
  list->Clear();
  list->AddItem(kCustom);
  for (const std::string& name : SunCityNames(CitiesPath())) list->AddItem(name.c_str());
  showing_ = false;
}

// Copies the city's place into values_ and shows it, but leaves the sun colour alone; the callers
// here finish with UpdateSunColor.
void zolSunLightSettingsDlgC::LoadCity(const std::string& name) {
  SunCity city;
  SunLoadCity(CitiesPath(), name, &city);
  values_.latitude = city.latitude;
  values_.longitude = city.longitude;
  values_.time_zone = city.zone;
  ShowPlace();
}

void zolSunLightSettingsDlgC::ChooseCity(std::int32_t position) {
  const std::vector<std::string> names = SunCityNames(CitiesPath());
  // A position equal to the number of names is valid because of the "Custom" row: with 3 cities,
  // rows 0 to 3 exist and row 3 is names[2].
  if (position < 0 || static_cast<std::size_t>(position) > names.size()) return;
  values_.city = static_cast<std::uint32_t>(position);
  EnablePlace();
  // "Custom" loads nothing, so the latitude, longitude and zone of the former city stay as a
  // starting point.
  if (position) LoadCity(names[static_cast<std::size_t>(position) - 1]);
  UpdateSunColor();
}

void zolSunLightSettingsDlgC::AddCity(const std::string& name, double latitude, double longitude, std::int32_t zone) {
  if (!SunAddCity(CitiesPath(), {name, latitude, longitude, zone})) return;
  FillCityList();
  // The names are read again and searched without regard to case, so the new city is found
  // wherever the file lists it.
  const std::vector<std::string> names = SunCityNames(CitiesPath());
  for (std::size_t i = 0; i < names.size(); ++i)
    if (AsciiEqualNoCase(names[i], name)) {
      values_.city = static_cast<std::uint32_t>(i + 1);
      showing_ = true;
      if (zolBaseListControl* list = ListOf(103)) list->SetSelection(static_cast<int>(i + 1));
      showing_ = false;
      LoadCity(names[i]);
    }
  EnablePlace();
  UpdateSunColor();
}

void zolSunLightSettingsDlgC::DeleteCity() {
  std::vector<std::string> names = SunCityNames(CitiesPath());
  // "Custom" is no city and cannot be deleted. The upper bound guards the index when the file
  // holds fewer names than before.
  if (values_.city == 0 || values_.city > names.size()) return;
  SunDeleteCity(CitiesPath(), names[values_.city - 1]);
  FillCityList();
  // The selection moves to the row before the deleted one: deleting city 3 selects city 2, and
  // deleting city 1 ends on "Custom", which keeps the place's numbers.
  --values_.city;
  showing_ = true;
  if (zolBaseListControl* list = ListOf(103)) list->SetSelection(static_cast<int>(values_.city));
  showing_ = false;
  EnablePlace();
  // The earlier vector still holds the deleted name, so the names are read afresh before indexing.
  names = SunCityNames(CitiesPath());
  if (values_.city && values_.city <= names.size()) LoadCity(names[values_.city - 1]);
  UpdateSunColor();
}

void zolSunLightSettingsDlgC::RunAddCity() {
  zolAddCitySunLightSettingsDlgC dialog(kDlgModal | DialogOwnerFlag());
  // The entries are members of the dialog object, so they can still be read after its loop has
  // ended with OK.
  if (!dialog.GetSysObj() || dialog.RunLoop() != 1 || !dialog.OkEnabled()) return;
  AddCity(dialog.name, dialog.latitude, dialog.longitude, dialog.zone);
}

zolAddCitySunLightSettingsDlgC::zolAddCitySunLightSettingsDlgC(std::uint32_t flags)
    : zolDialog(kIdDialog, "Add City", DialogRect(80, 80, 401, 220), flags) {
  if (!GetSysObj()) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  AddStaticText(this, 101, DialogRect(8, 10, 120, 28), LanguageText(5398).c_str());
  new zolEditControl(this, 102, 0, "", DialogRect(122, 8, 312, 28));
  AddStaticText(this, 103, DialogRect(8, 36, 120, 54), LanguageText(5401).c_str());
  new zolEditControl(this, 104, 0, "", DialogRect(122, 34, 200, 54));
  AddStaticText(this, 105, DialogRect(204, 36, 212, 54), "/");
  new zolEditControl(this, 106, 0, "", DialogRect(216, 34, 294, 54));
  AddStaticText(this, 107, DialogRect(8, 62, 120, 80), LanguageText(5402).c_str());
  new zolEditControl(this, 108, 0, "", DialogRect(122, 60, 170, 80));
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(128).c_str(), DialogRect(164, 106, 234, 130));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(129).c_str(), DialogRect(242, 106, 312, 130));
  // The fields start empty, so OK stays disabled until Edited finds all the entries acceptable.
  DisableControl(kIdOk);
}

// One test serves the button's state, the click on OK and the check after the dialog ends.
bool zolAddCitySunLightSettingsDlgC::OkEnabled() const {
  return SunCityNameAcceptable(name) && SunPlaceIsValid(latitude, longitude, zone);
}

void zolAddCitySunLightSettingsDlgC::Edited(std::int32_t id) {
  zolControl* field = FindControlById(id);
  if (!field) return;
  if (id == 102) {
    char text[256] = {};
    field->GetText(text, sizeof text);
    name = text;
  } else {
    // A field without a finite number stores -100 or -200, which is no real latitude, longitude or
    // time zone. Keeping the last good number instead would let OK accept a place that the fields
    // no longer show.
    double v = 0;
    const bool ok = field->GetExpressionValue(&v) && std::isfinite(v);
    if (id == 104) latitude = ok ? v : -100;
    if (id == 106) longitude = ok ? v : -200;
    // The zone must be whole to within 1e-9, so 5.5 becomes -100. The size test comes before the
    // rounding and keeps the conversion to an integer in range.
    if (id == 108) zone = ok && std::fabs(v - std::round(v)) < 1e-9 && std::fabs(v) < 100 ? static_cast<std::int32_t>(std::lround(v)) : -100;
  }
  EnableControl(kIdOk, OkEnabled() ? 1 : 0);
}

void zolAddCitySunLightSettingsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == EDIT_TEXTCHANGE) {
    Edited(controlId);
  } else if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    // A click while the entries are not acceptable ends nothing, yet it still counts as handled.
    if (OkEnabled()) EndDialog(1);
  } else if ((event->reason == BTN_CLICKED && controlId == kIdCancel) ||
             (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
    EndDialog(0);
  } else {
    return;
  }
  event->handled = 1;
}
