// The sun light dialog's shell: its controls, the place and the date and
// time, the checks that enable OK and the dispatch of its events.
#include "dialogs/zolSunLightSettingsDlgC.h"

#include <charconv>
#include <cmath>
#include <ctime>

#include "base/LanguageText.h"
#include "dialogs/DialogConstants.h"
#include "rurarivadev/SunLightForm.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "ui/zolSliderControl.h"

namespace {

// The twelve month names have consecutive text ids from 5408 to 5419, so a month's name is found
// by adding its zero-based number.
constexpr std::uint32_t kSunLightSettingsDlgTitleText = 5396, kSunLightSettingsDlgOkText = 128, kFirstMonthText = 5408;
// In render-to-file mode the end date stands right of the start date, so
// that the dialog stays as high as in settings mode and fits the screen.
constexpr int kEndColumn = 360;

// The date and time controls of the start and, 19 ids on, of the end.
struct DateIds {
  // The month is a drop-down and now a push button; the other ids, group apart, are edit fields
  // whose text goes through Edited.
  std::int32_t group, year, month, day, hour, minute, second, now;
};
// Labels are not listed: a field's label has the field's id less one, and the time group has the
// hour's id less two. Ids 128 and 129 belong to the time zone, so the start's button is 130, while
// the end's follows its seconds field directly as 147.
constexpr DateIds kStart{114, 116, 118, 120, 123, 125, 127, 130};
constexpr DateIds kEnd{133, 135, 137, 139, 142, 144, 146, 147};

// Takes a typed number as a whole one only when it lies within 1e-9 of it: 12.0000000001 gives 12,
// 12.5 is refused. The limit of 2e9 stays below the largest 32-bit integer, so the cast cannot
// overflow. On refusal out is left untouched.
bool Integral(double v, std::int32_t* out) {
  if (!std::isfinite(v) || std::fabs(v) > 2e9 || std::fabs(v - std::round(v)) > 1e-9) return false;
  *out = static_cast<std::int32_t>(std::lround(v));
  return true;
}

// Six places, trailing zeros trimmed, with a point under every locale.
std::string Trimmed(double value) {
  char text[64] = {};
  // A number too long for the buffer leaves the string empty, which the last line turns into "0".
  const auto written = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 6);
  std::string s(text, written.ec == std::errc() ? written.ptr : text);
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    // 51.500000 becomes 51.5, while 12.000000 first becomes "12." and then loses its point too. A
    // tiny negative value such as -0.0000001 ends as "-0" and is shown as "0".
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s == "-0" || s.empty() ? "0" : s;
}

// Builds one set of date and time controls, used for the start and again for the end. The pointers
// are not kept: the other methods find the controls by id, so ids and layout must change together.
void AddDateControls(zolDialog* d, const DateIds& ids, int x, int y) {
  // Only x is shifted here; callers add y to the rows themselves.
  const auto at = [x](int left, int top, int right, int bottom) {
    return DialogRect(x + left, top, x + right, bottom);
  };
  AddGroupBox(d, ids.group, at(10, y, 180, y + 100), LanguageText(5405).c_str());
  AddStaticText(d, ids.year - 1, at(16, y + 18, 60, y + 36), LanguageText(5406).c_str());
  new zolEditControl(d, ids.year, 0, "", at(62, y + 16, 170, y + 36));
  AddStaticText(d, ids.month - 1, at(16, y + 44, 60, y + 62), LanguageText(5407).c_str());
  auto* months = new zolDropDownControl(d, ids.month, 0, at(62, y + 42, 170, y + 64));
  // January is added first, at position 0, so a list position is the month less one. ShowDates and
  // DoDialog convert between the two.
  for (std::uint32_t m = 0; m < 12; ++m) months->AddItem(LanguageText(kFirstMonthText + m).c_str());
  AddStaticText(d, ids.day - 1, at(16, y + 72, 60, y + 90), LanguageText(5420).c_str());
  new zolEditControl(d, ids.day, 0, "", at(62, y + 70, 110, y + 90));
  const std::int32_t timeGroup = ids.hour - 2;
  AddGroupBox(d, timeGroup, at(185, y, 355, y + 100), LanguageText(5421).c_str());
  const std::int32_t fields[3] = {ids.hour, ids.minute, ids.second};
  for (int k = 0; k < 3; ++k) {
    // With y at 194 the three rows start at 212, 238 and 264.
    const int row = y + 18 + 26 * k;
    AddStaticText(d, fields[k] - 1, at(191, row, 250, row + 18), LanguageText(5422 + k).c_str());
    new zolEditControl(d, fields[k], 0, "", at(252, row - 2, 300, row + 18));
  }
  new zolPushBtnControl(d, ids.now, 0, LanguageText(5425).c_str(), at(304, y + 68, 350, y + 90));
}

}  // namespace

zolSunLightSettingsDlgC::zolSunLightSettingsDlgC(std::uint32_t flags, std::uint8_t mode, const SunLightSettings& values)
    : zolDialog(kIdDialog, LanguageText(kSunLightSettingsDlgTitleText).c_str(),
                DialogRect(40, 40, 480 + (mode ? kEndColumn : 0), 755), flags, nullptr, "SunLightSet"),
      mode_(mode ? 1 : 0),
      values_(values) {
  // Settings mode has no end controls, so the flag is cleared: UseEndTime then answers false, and
  // Validate does not ask for a time line.
  if (!mode_) values_.use_time_line = 0;
  colourTop_ = 330;
  // Without a window no controls are made, but values_ is already set and Values still answers.
  if (!GetSysObj()) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  // The rows start below the frame's caption.
  AddGroupBox(this, 101, DialogRect(5, 5, 355, 150), LanguageText(5397).c_str());
  AddStaticText(this, 102, DialogRect(12, 30, 80, 48), LanguageText(5398).c_str());
  new zolDropDownControl(this, 103, 0, DialogRect(82, 28, 250, 50));
  new zolPushBtnControl(this, 110, 0, LanguageText(5399).c_str(), DialogRect(254, 28, 300, 50));
  new zolPushBtnControl(this, 111, 0, LanguageText(5400).c_str(), DialogRect(302, 28, 350, 50));
  AddStaticText(this, 104, DialogRect(12, 58, 150, 76), LanguageText(5401).c_str());
  new zolEditControl(this, 105, 0, "", DialogRect(152, 56, 222, 76));
  AddStaticText(this, 106, DialogRect(225, 58, 233, 76), "/");
  new zolEditControl(this, 107, 0, "", DialogRect(236, 56, 306, 76));
  AddStaticText(this, 128, DialogRect(12, 84, 150, 102), LanguageText(5402).c_str());
  new zolEditControl(this, 129, 0, "", DialogRect(152, 82, 200, 102));
  new zolCheckBtnControl(this, 108, 0, LanguageText(5594).c_str(), DialogRect(12, 112, 200, 130), nullptr);
  new zolPushBtnControl(this, 109, 0, "Orientation", DialogRect(210, 110, 300, 132));
  new zolCheckBtnControl(this, 112, 0, LanguageText(5507).c_str(), DialogRect(8, 154, 350, 172), nullptr);
  AddGroupBox(this, 113, DialogRect(5, 176, 360, 300), LanguageText(mode_ ? 5404 : 5403).c_str());
  AddDateControls(this, kStart, 0, 194);
  // The second column exists in mode 1 only; its ids 131 to 147 are therefore looked up only under
  // mode_ or when one of them sends an event.
  if (mode_) {
    const int x = kEndColumn;
    new zolCheckBtnControl(this, 131, 0, LanguageText(5426).c_str(), DialogRect(x + 8, 154, x + 350, 172), nullptr);
    AddGroupBox(this, 132, DialogRect(x + 5, 176, x + 360, 300), LanguageText(5486).c_str());
    AddDateControls(this, kEnd, x, 194);
  }
  // Said while the place and time put the sun at or below the horizon.
  AddStaticText(this, kBelowHorizonText, DialogRect(8, 306, 430, 324), LanguageText(10183).c_str());
  AddColourGroup();
  // OK and Cancel keep to the right edge: in the wider dialog their left side moves from 365 to
  // 725.
  const int buttons = mode_ ? kEndColumn : 0;
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kSunLightSettingsDlgOkText).c_str(),
                        DialogRect(buttons + 365, 8, buttons + 432, 30));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(),
                        DialogRect(buttons + 365, 36, buttons + 432, 58));
  AddIntensityAndSkyGroups();
  // Comes last, when every group has been added.
  FitWindowInWorkArea(this);
}

zolSunLightSettingsDlgC::~zolSunLightSettingsDlgC() {
  // The layout is saved under the same condition as it was loaded, so a dialog that never had a
  // window does not overwrite the stored one.
  if (GetSysObj()) SaveLayout();
}

// Setting the text can come back as a change event, so the callers here raise showing_ around it.
void zolSunLightSettingsDlgC::ShowNumber(std::int32_t id, double value) {
  if (GetSysObj()) SetControlText(id, Trimmed(value).c_str());
}

// Answers -1 when the id is no list control or nothing is selected, so callers must test for a
// negative position before storing it.
std::int32_t zolSunLightSettingsDlgC::Selection(std::int32_t id) const {
  std::int32_t at = -1;
  if (zolBaseListControl* c = ListOf(id)) c->GetSelection(&at, nullptr, 0);
  return at;
}

zolBaseListControl* zolSunLightSettingsDlgC::ListOf(std::int32_t id) const {
  return dynamic_cast<zolBaseListControl*>(FindControlById(id));
}

// Writes the stored place into its fields. While showing_ is set, Edited ignores them; otherwise
// values rounded to six places could be read back over the exact ones.
void zolSunLightSettingsDlgC::ShowPlace() {
  showing_ = true;
  ShowNumber(105, values_.latitude);
  ShowNumber(107, values_.longitude);
  ShowNumber(129, values_.time_zone);
  // The fields now show stored values, so an earlier unreadable entry must no longer hold OK back.
  for (std::int32_t id : {105, 107, 129}) bad_.erase(id);
  showing_ = false;
}

void zolSunLightSettingsDlgC::ShowDates(bool end) {
  if (!GetSysObj()) return;
  const DateIds& ids = end ? kEnd : kStart;
  const SunLightSettings& v = values_;
  showing_ = true;
  ShowNumber(ids.year, end ? v.year_end : v.year);
  // Months are stored from 1 and listed from 0: March, stored as 3, selects position 2.
  if (zolBaseListControl* months = ListOf(ids.month)) months->SetSelection((end ? v.month_end : v.month) - 1);
  ShowNumber(ids.day, end ? v.day_end : v.day);
  ShowNumber(ids.hour, end ? v.hour_end : v.hour);
  ShowNumber(ids.minute, end ? v.minute_end : v.minute);
  ShowNumber(ids.second, end ? v.second_end : v.second);
  // The month is absent because a list selection never enters bad_.
  for (std::int32_t id : {ids.year, ids.day, ids.hour, ids.minute, ids.second}) bad_.erase(id);
  showing_ = false;
}

// City 0 means a typed place: only then are the coordinates and zone open to editing. The delete
// button is the reverse, as there must be a listed city to delete.
void zolSunLightSettingsDlgC::EnablePlace() {
  if (!GetSysObj()) return;
  for (std::int32_t id : {104, 105, 106, 107, 128, 129}) EnableControl(id, values_.city == 0 ? 1 : 0);
  EnableControl(111, values_.city == 0 ? 0 : 1);
}

void zolSunLightSettingsDlgC::SetNow(bool end) { SetNowAt(end, static_cast<std::int64_t>(std::time(nullptr))); }

// Fills the start or the end from the given moment; SetNow passes the current time. The sun's
// colour and the state of OK are not refreshed here, so DoDialog does both after a click.
void zolSunLightSettingsDlgC::SetNowAt(bool end, std::int64_t moment) {
  const SunClock now = SunClockAt(static_cast<std::time_t>(moment));
  SunLightSettings& v = values_;
  (end ? v.year_end : v.year) = now.year;
  (end ? v.month_end : v.month) = now.month;
  (end ? v.day_end : v.day) = now.day;
  (end ? v.hour_end : v.hour) = now.hour;
  (end ? v.minute_end : v.minute) = now.minute;
  (end ? v.second_end : v.second) = now.second;
  ShowDates(end);
  // The zone is the place's; the clock's zone is taken while the place is typed.
  if (v.city == 0) {
    // ShowDates does not cover the zone field, so it is written here under its own guard.
    v.time_zone = now.zone;
    showing_ = true;
    ShowNumber(129, v.time_zone);
    bad_.erase(129);
    showing_ = false;
  }
}

// Reads one changed field into values_. Text that gives no usable number leaves the stored value
// as it was and puts the id into bad_, which keeps OK disabled until the field reads again. Typing
// 12.5 as the day keeps the old day and marks 120; typing 12 stores it and clears the mark. Ranges
// are left to Validate.
void zolSunLightSettingsDlgC::Edited(std::int32_t id) {
  if (showing_) return;
  zolControl* field = FindControlById(id);
  double typed = 0;
  const bool evaluates = field && field->GetExpressionValue(&typed) && std::isfinite(typed);
  std::int32_t whole = 0;
  const bool integral = evaluates && Integral(typed, &whole);
  SunLightSettings& v = values_;
  bool taken = false;
  // Both helpers also set taken, which decides below whether the id is marked as bad.
  auto takeInt = [&](std::int32_t& into) {
    if (integral) into = whole;
    taken = integral;
  };
  auto takeDouble = [&](double& into) {
    if (evaluates) into = typed;
    taken = evaluates;
  };
  switch (id) {
    case 105: takeDouble(v.latitude); break;
    case 107: takeDouble(v.longitude); break;
    // The zone must be a whole number, so 5.5 is refused although latitude and longitude take
    // fractions.
    case 129: takeInt(v.time_zone); break;
    case 116: takeInt(v.year); break;
    case 120: takeInt(v.day); break;
    case 123: takeInt(v.hour); break;
    case 125: takeInt(v.minute); break;
    case 127: takeInt(v.second); break;
    case 135: takeInt(v.year_end); break;
    case 139: takeInt(v.day_end); break;
    case 142: takeInt(v.hour_end); break;
    case 144: takeInt(v.minute_end); break;
    case 146: takeInt(v.second_end); break;
    case 158: takeDouble(v.intensity); break;
    case 166:
      if (double* p = SkyField(sky_)) takeDouble(*p);
      // The slider follows only an accepted value. taken is true here only if SkyField gave a
      // pointer, so the second call is used without another test.
      if (taken)
        if (auto* s = dynamic_cast<zolSliderControl*>(FindControlById(167))) {
          std::int16_t adjusted = 0;
          s->SetValue(*SkyField(sky_), &adjusted);
        }
      break;
    // An unknown id must leave before the marking below, or it would be put into bad_ with no
    // field to clear it.
    default: return;
  }
  if (taken)
    bad_.erase(id);
  else
    bad_.insert(id);
  // Intensity and the sky value do not decide where the sun stands, so the update is left out for
  // them.
  if (id != 158 && id != 166) UpdateSunColor();
  Validate();
}

// OK needs two things: every edited field reads as a number, and the stored values pass as a set.
// Testing the values alone is not enough, because a field with unreadable text still has its last
// good value behind it.
void zolSunLightSettingsDlgC::Validate() {
  okEnabled_ = bad_.empty() && SunLightValuesValid(values_, values_.use_time_line != 0);
  if (GetSysObj()) EnableControl(kIdOk, okEnabled_ ? 1 : 0);
}

// Fills the controls from values_ once the window is open. The order matters: the city list must
// be filled before a position is selected, and the city resolved before EnablePlace decides which
// fields are open.
void zolSunLightSettingsDlgC::Open() {
  FillCityList();
  values_.city = SunResolveCity(CitiesPath(), values_.city, values_.latitude, values_.longitude, values_.time_zone);
  if (zolBaseListControl* list = ListOf(103)) list->SetSelection(static_cast<int>(values_.city));
  EnablePlace();
  ShowPlace();
  if (auto* c = dynamic_cast<zolCheckBtnControl*>(FindControlById(108))) c->SetChecked(values_.draw_compass ? 1 : 0);
  if (auto* c = dynamic_cast<zolCheckBtnControl*>(FindControlById(112)))
    c->SetChecked(values_.use_scene_lights ? 1 : 0);
  // Year 0 stands for a date not yet set and is replaced by the current time; the end date is
  // treated alike below.
  if (values_.year == 0) SetNow(false);
  ShowDates(false);
  if (mode_) {
    if (auto* c = dynamic_cast<zolCheckBtnControl*>(FindControlById(131)))
      c->SetChecked(values_.use_time_line ? 1 : 0);
    // The end's group, labels, fields and button occupy 132 to 147 without a gap, so one loop
    // switches them all. 131 is the check box itself and stays enabled.
    for (std::int32_t id = 132; id <= 147; ++id) EnableControl(id, values_.use_time_line ? 1 : 0);
    if (values_.year_end == 0) SetNow(true);
    ShowDates(true);
  }
  OpenColourGroups();
  // Runs after the place and dates are complete, since it depends on them.
  UpdateSunColor();
}

// Sends each event to its handler. Branches that change something fall through to the end, where
// the event is marked handled and OK is checked again; events of no interest return early and stay
// unhandled.
void zolSunLightSettingsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->group == kGroupDialog) {
    switch (event->reason) {
      case DLG_OPENED: Open(); break;
      case DLG_CLOSEREQ: EndDialog(0); break;
      // Painting changes no value, so it returns without validating.
      case DLG_PAINT: PaintSwatch(); return;
      default: return;
    }
    event->handled = 1;
    Validate();
    return;
  }
  const std::int16_t reason = event->reason;
  if (reason == EDIT_TEXTCHANGE) {
    // Text set by the program is not an edit; this adds to the showing_ test inside Edited.
    if (zolControl* c = FindControlById(controlId); c && c->IsSettingText()) return;
    Edited(controlId);
  } else if (reason == BTN_CLICKED) {
    switch (controlId) {
      case kIdOk: EndDialog(1); break;
      case kIdCancel: EndDialog(0); break;
      case 109: RunOrientation(); break;
      case 110: RunAddCity(); break;
      case 111: DeleteCity(); break;
      case 130: SetNow(false); UpdateSunColor(); break;
      case 147: SetNow(true); UpdateSunColor(); break;
      case 153: RunColourChooser(); break;
      default: return;
    }
  } else if (reason == CHK_CLICKED) {
    auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(controlId));
    // A control that is not found counts as switched off.
    const std::uint8_t on = box && box->IsChecked() > 0 ? 1 : 0;
    switch (controlId) {
      case 108: values_.draw_compass = on; break;
      case 112: values_.use_scene_lights = on; break;
      case 131:
        values_.use_time_line = on;
        for (std::int32_t id = 132; id <= 147; ++id) EnableControl(id, on);
        break;
      case 161:
        values_.use_sky_type = on;
        for (std::int32_t id = 162; id <= 170; ++id) EnableControl(id, on);
        break;
      default: return;
    }
  } else if (reason == RADIO_CLICKED && (controlId == 155 || controlId == 156)) {
    values_.automatic_intensity = controlId == 155 ? 1 : 0;
    // The manual intensity controls are open only while 156, the manual choice, is selected.
    for (std::int32_t id : {157, 158, 159, 160}) EnableControl(id, controlId == 156 ? 1 : 0);
  } else if (reason == LIST_SELCHANGE) {
    // ShowDates selects a month itself, and that must not be taken for a choice by the user.
    if (showing_) return;
    const std::int32_t at = Selection(controlId);
    switch (controlId) {
      case 103: ChooseCity(at); break;
      case 118:
      case 137:
        // Position 0 is month 1. With no selection, -1 would store month 0, so the old month is
        // kept.
        if (at >= 0) (controlId == 118 ? values_.month : values_.month_end) = at + 1;
        UpdateSunColor();
        break;
      case 179: ChooseColourSource(at); break;
      case 173: ChoosePreset(at); break;
      case 160:
        // The stored unit is the list position plus 5: position 0 is stored as 5, position 2 as 7.
        if (at >= 0) values_.intensity_units = static_cast<std::int16_t>(at + 5);
        break;
      case 164: ChooseSkyParameter(at); break;
      default: return;
    }
  } else if (event->group == kGroupSlider && (controlId == 174 || controlId == 167)) {
    auto* slider = dynamic_cast<zolSliderControl*>(FindControlById(controlId));
    if (!slider) return;
    if (controlId == 174) {
      // The stored temperature is the fallback, then the slider's position, and for a change or
      // drag the position carried by the event itself, which takes precedence.
      std::int32_t step = values_.temperature;
      slider->GetPosition(&step);
      if (auto* moved = dynamic_cast<zolEventSlider*>(event);
          moved && (reason == SLIDER_VALCHANGE || reason == SLIDER_VALDRAG))
        step = moved->position;
      SlideTemperature(step);
    } else if (double* p = SkyField(sky_)) {
      double value = *p;
      slider->GetValue(&value);
      if (auto* moved = dynamic_cast<zolEventSlider*>(event);
          moved && (reason == SLIDER_VALCHANGE || reason == SLIDER_VALDRAG))
        value = moved->value;
      *p = value;
      // The guard keeps the number from returning through Edited, which would set the slider again
      // during its own event.
      showing_ = true;
      ShowNumber(166, value);
      showing_ = false;
      // The slider has replaced whatever was typed, so a bad entry in the field no longer counts.
      bad_.erase(166);
    }
  } else {
    return;
  }
  event->handled = 1;
  Validate();
}
