// The sun orientation dialog and the runners of the sun light dialog.
#include <charconv>
#include <cmath>
#include <new>

#include "base/LanguageText.h"
#include "dialogs/zolSunLightSettingsDlgC.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/SunLightForm.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"

namespace {

SunLightDlgAnswerer gSunLightSettingsRunAnswerer = nullptr;

constexpr std::int32_t kNorthEdits[3] = {103, 105, 107}, kEastEdits[3] = {110, 112, 114};

double& Component(Pt3D& p, int k) { return k == 0 ? p.x : k == 1 ? p.y : p.z; }

std::string Number(double v) {
  char text[64] = {};
  const auto written = std::to_chars(text, text + sizeof text - 1, v, std::chars_format::general, 6);
  return std::string(text, written.ec == std::errc() ? written.ptr : text);
}

// The change as one undo step of its own, named by the dialog's title.
bool SetSunRecorded(SunLightSettings* changed, const char* name) {
  const bool grouped = gUndo && gUndo->BeginGroup(name, 1);
  const bool set = RENU_SetModelSunLight(changed, 1) != 0;
  if (grouped) gUndo->CloseGroup();
  return set;
}

std::int16_t RunDialog(zolDialog& dialog) {
  if (gSunLightSettingsRunAnswerer) {
    zolEventDlg opened(DLG_OPENED);
    dialog.DoDialog(kIdDialog, &opened);
    return gSunLightSettingsRunAnswerer(dialog);
  }
  if (!dialog.GetSysObj()) return 0;
  return dialog.RunLoop();
}

std::int16_t RunSunLight(std::uint8_t mode) {
  SunLightSettings* model = RENU_GetModelSunLight(1);
  if (!model) return 1;
  zolSunLightSettingsDlgC dialog(kDlgModal | DialogOwnerFlag(), mode, *model);
  if (RunDialog(dialog) != 1 || !dialog.OkEnabled()) return 1;
  // The orientation dialog may have replaced the record while this one ran.
  SunLightSettings* now = RENU_GetModelSunLight(1);
  auto* edited = new (std::nothrow) SunLightSettings(dialog.Values());
  if (!edited || !now) {
    delete edited;
    return 1;
  }
  edited->north = now->north;
  edited->up = now->up;
  edited->is_on = now->is_on;
  if (!mode) {
    edited->use_time_line = now->use_time_line;
    edited->year_end = now->year_end, edited->month_end = now->month_end, edited->day_end = now->day_end;
    edited->hour_end = now->hour_end, edited->minute_end = now->minute_end, edited->second_end = now->second_end;
  }
  if (mode) {
    RENU_SetModelSunLight(edited, 0);
    return 1;
  }
  SetSunRecorded(edited, LanguageText(5396).c_str());
  Window::SetModified(1);
  if (gCurView) {
    const short display = gRenderOptions ? static_cast<short>(gRenderOptions->CurrentMode) : 1;
    gCurView->RedrawInMode(display, 1, 1, nullptr);
  }
  return 1;
}

}  // namespace

void SetSunLightDlgAnswerer(SunLightDlgAnswerer answerer) { gSunLightSettingsRunAnswerer = answerer; }

std::int16_t RunSunLightSettingsDlg() { return RunSunLight(0); }
std::int16_t RunSunLightSettingsDlgForRenderFile() { return RunSunLight(1); }

void ApplySunOrientation(const Pt3D& north, const Pt3D& east) {
  if (!SunOrientationValid(north, east)) return;
  SunLightSettings* model = RENU_GetModelSunLight(1);
  if (!model) return;
  auto* changed = new (std::nothrow) SunLightSettings(*model);
  if (!changed) return;
  changed->north = north;
  changed->up = SunUpFromOrientation(north, east);
  SetSunRecorded(changed, "Sunlight orientation");
  Window::SetModified(1);
}

void zolSunLightSettingsDlgC::RunOrientation() {
  const SunLightSettings* model = RENU_GetModelSunLight(1);
  if (!model) return;
  zolOrientationSunLightDlgC dialog(kDlgModal | DialogOwnerFlag(), model->north, model->up);
  if (RunDialog(dialog) != 1 || !dialog.OkEnabled()) return;
  ApplySunOrientation(dialog.north, dialog.east);
}

zolOrientationSunLightDlgC::zolOrientationSunLightDlgC(std::uint32_t flags, const Pt3D& northIn, const Pt3D& up)
    : zolDialog(kIdDialog, "Sunlight orientation", DialogRect(100, 100, 345, 240), flags),
      north(northIn),
      east(SunEastFromUp(northIn, up)) {
  if (!GetSysObj()) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  const std::int32_t groups[2] = {101, 108};
  const char* captions[2] = {"North", "East"};
  for (int g = 0; g < 2; ++g) {
    const int y = 4 + 50 * g;
    AddGroupBox(this, groups[g], DialogRect(4, y, 241, y + 46), captions[g]);
    for (int k = 0; k < 3; ++k) {
      const std::int32_t edit = (g ? kEastEdits : kNorthEdits)[k];
      AddStaticText(this, edit - 1, DialogRect(10 + 70 * k, y + 20, 30 + 70 * k, y + 38),
                    LanguageText(150 + static_cast<std::uint32_t>(k)).c_str());
      new zolEditControl(this, edit, 0, "", DialogRect(32 + 70 * k, y + 18, 74 + 70 * k, y + 38));
    }
  }
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(128).c_str(), DialogRect(70, 110, 140, 134));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(129).c_str(), DialogRect(150, 110, 220, 134));
}

bool zolOrientationSunLightDlgC::OkEnabled() const { return SunOrientationValid(north, east); }

void zolOrientationSunLightDlgC::Edited(std::int32_t id) {
  zolControl* field = FindControlById(id);
  double v = 0;
  if (!field || !field->GetExpressionValue(&v) || !std::isfinite(v)) return;
  for (int k = 0; k < 3; ++k) {
    if (id == kNorthEdits[k]) Component(north, k) = v;
    if (id == kEastEdits[k]) Component(east, k) = v;
  }
}

void zolOrientationSunLightDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == DLG_OPENED && event->group == kGroupDialog) {
    if (GetSysObj())
      for (int k = 0; k < 3; ++k) {
        SetControlText(kNorthEdits[k], Number(Component(north, k)).c_str());
        SetControlText(kEastEdits[k], Number(Component(east, k)).c_str());
      }
  } else if (event->reason == EDIT_TEXTCHANGE) {
    if (zolControl* c = FindControlById(controlId); c && c->IsSettingText()) return;
    Edited(controlId);
  } else if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    if (OkEnabled()) EndDialog(1);
  } else if ((event->reason == BTN_CLICKED && controlId == kIdCancel) ||
             (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
    EndDialog(0);
  } else {
    return;
  }
  event->handled = 1;
  if (GetSysObj()) EnableControl(kIdOk, OkEnabled() ? 1 : 0);
}
