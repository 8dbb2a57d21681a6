// The Shade Options dialog: the display modes, the drawing switches and the
// two transparencies of the shaded display, the sliders shown live.
#include "dialogs/zolRenderOptionsDlg.h"

#include <algorithm>
#include <cmath>

#include "base/AsciiCase.h"
#include "base/CLocaleNumbers.h"
#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/zolEnvMapDlg.h"
#include "display/view/ShadedRenderOptions.h"
#include "drafting/EnvMapSettings.h"
#include "math/gl/GLState.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"

namespace {

// The numbers are ids passed to LanguageText for the caption, the labels, the check boxes and the
// OK button.
constexpr std::uint32_t kTitle = 2533, kStaticText = 2534, kDynamicText = 2535, kNowText = 2536, kFlipText = 2538,
                        kAntiAliasText = 3193, kZBufText = 3194, kEyeClipText = 3592, kFacetText = 4737,
                        kUseTransparencyText = 4738, kClipPlanesText = 5099, kFaceSwitchText = 5100,
                        kClipLabelText = 2428, kEnvMapText = 5455, kRenderOptionsDlgOkText = 128;
constexpr short kRenderOptionsDlgEnvironFolder = 2, kRenderPresetsFile = 32;
// Display modes count from 1, while the dialog's values hold mode minus one. Drawing modes 1 to 8
// are therefore indexes 0 to 7, and render modes 21 to 26 are indexes 20 to 25.
constexpr DisplayMode kDrawModes = 8, kFirstRenderMode = 21, kLastRenderMode = 26;
// One past the last render index (25), so it cannot clash with a mode. It says only that some
// preset is chosen; which one is told by presetName alone.
constexpr std::int16_t kPresetIndex = 26;
constexpr const char* kDefaultPreset = "Default";

// Both pointers stay null until their setters are called, and each use tests for that. Without a
// redraw function the sliders still change the values, but no repaint is requested from here.
void (*gRenderOptionsDlgRedraw)(short) = nullptr;
ShadeOptionsAnswerer gRenderOptionsDlgAnswerer = nullptr;

// Callers pass switches as bytes in which any nonzero value means on; the dialog works with
// exactly 0 or 1.
std::int16_t On(std::uint8_t value) { return value ? 1 : 0; }

// Gives null both when the id is absent and when it belongs to another kind of control.
zolDropDownControl* DropDown(const zolDialog& dialog, std::int32_t id) {
  return dynamic_cast<zolDropDownControl*>(dialog.FindControlById(id));
}

// Gives -1 when the list is missing or has nothing selected, which Ok treats as a reason to take
// nothing over.
int Selection(const zolDialog& dialog, std::int32_t id) {
  std::int32_t at = -1;
  zolDropDownControl* list = DropDown(dialog, id);
  if (!list || !list->GetSelection(&at, nullptr, 0)) return -1;
  return at;
}

}  // namespace

void SetShadeOptionsRedraw(void (*redraw)(short)) { gRenderOptionsDlgRedraw = redraw; }
void SetShadeOptionsAnswerer(ShadeOptionsAnswerer answerer) { gRenderOptionsDlgAnswerer = answerer; }

// Reads the preset names from the section names of the presets file. Blank names are dropped and
// the rest sorted without regard to case; names that differ only in case keep their order in the
// file. An empty path gives an empty list, so the third list then ends with the render modes.
std::vector<std::string> ShadeOptionsPresetNames() {
  std::vector<std::string> names;
  const std::string path = FILE_GetFilePath(kRenderOptionsDlgEnvironFolder, kRenderPresetsFile);
  if (path.empty()) return names;
  IniFile(path, false).GetSectionNames(names);
  std::erase_if(names, [](const std::string& name) { return name.empty(); });
  std::stable_sort(names.begin(), names.end(), AsciiLessNoCase{});
  return names;
}

// The dialog works on copies of the values and the environment map, so the caller's data stays
// unchanged until RunRenderOptionsDialog copies the results back. A null envMap is replaced by
// settings without a picture, which lets the Edit branch of DoDialog dereference envMap_ without a
// test.
zolRenderOptionsDlgC::zolRenderOptionsDlgC(const Values& values, const EnvMapSettings* envMap)
    : zolDialog(nullptr, kIdDialog, LanguageText(kTitle).c_str(), DialogRect(50, 50, 435, 346),
                0x8000001 | DialogOwnerFlag(), nullptr, "Shade Options"),
      values_(values),
      envMap_(envMap ? std::make_unique<EnvMapSettings>(*envMap)
                     : std::make_unique<EnvMapSettings>(EnvMapSettings::kNoPicture)),
      presetNames_(ShadeOptionsPresetNames()) {
  // Ok reads the preset name into a buffer of kPresetNameSize characters including the terminator,
  // so a longer name is cut here to the length that fits.
  if (values_.presetName.size() >= kPresetNameSize) values_.presetName.resize(kPresetNameSize - 1);
  // The placement is loaded only when a system window exists, and the destructor saves it under
  // the same condition. The controls are created either way.
  if (GetSysObj()) LoadLayout(kPlaceSavedOrCentred, 0);
  CreateControls();
}

zolRenderOptionsDlgC::~zolRenderOptionsDlgC() {
  if (GetSysObj()) SaveLayout();
}

// Builds the controls without filling them; Opened supplies the contents. Opened and Ok address
// the check boxes as kFlipNormals plus 0 to 8, so the nine ids must stay consecutive and in the
// order of the switch arrays there.
void zolRenderOptionsDlgC::CreateControls() {
  const std::uint32_t listLabels[] = {kStaticText, kDynamicText, kNowText};
  for (int row = 0; row < 3; ++row) {
    const int top = 10 + 26 * row;
    AddStaticText(this, -1, DialogRect(10, top + 3, 120, top + 21), LanguageText(listLabels[row]).c_str());
    // The ids of the three lists must be consecutive in the order static, dynamic, now, to match
    // the labels above.
    new zolDropDownControl(this, kStaticList + row, 0, DialogRect(125, top, 375, top + 220));
  }
  const std::uint32_t checks[] = {kFlipText, kAntiAliasText, kZBufText, kEyeClipText, kFacetText, kUseTransparencyText};
  for (int i = 0; i < 6; ++i) {
    // Two columns, filled row by row: i = 3 is odd and gives left 195 and top 92 + 22 * 1 = 114.
    const int left = i % 2 ? 195 : 10, top = 92 + 22 * (i / 2);
    new zolCheckBtnControl(this, kFlipNormals + i, 0, LanguageText(checks[i]).c_str(),
                           DialogRect(left, top, left + 180, top + 20), nullptr);
  }
  AddStaticText(this, kTransparencyText, DialogRect(30, 163, 70, 181), "0");
  auto* transparency = new zolSliderControl(this, kTransparencySlider, 0, DialogRect(75, 160, 375, 184));
  new zolCheckBtnControl(this, kUseClipPlanes, 0, LanguageText(kClipPlanesText).c_str(), DialogRect(10, 190, 375, 210),
                         nullptr);
  AddStaticText(this, kClipLabel, DialogRect(30, 217, 130, 235), LanguageText(kClipLabelText).c_str());
  AddStaticText(this, kClipText, DialogRect(135, 217, 175, 235), "0.0");
  auto* clip = new zolSliderControl(this, kClipSlider, 0, DialogRect(180, 214, 375, 238));
  for (zolSliderControl* slider : {transparency, clip}) {
    slider->SetRange(0, 100, 100);
    slider->SetLineSize(1);
    slider->SetPageSize(20);
  }
  new zolCheckBtnControl(this, kFaceSwitch, 0, LanguageText(kFaceSwitchText).c_str(), DialogRect(10, 246, 375, 266),
                         nullptr);
  new zolCheckBtnControl(this, kUseEnvMap, 0, LanguageText(kEnvMapText).c_str(), DialogRect(10, 270, 200, 290),
                         nullptr);
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kRenderOptionsDlgOkText).c_str(), DialogRect(205, 262, 285, 288));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(295, 262, 375, 288));
  new zolPushBtnControl(this, kEditEnvMap, 0, "Edit...", DialogRect(205, 230, 285, 256));
  // The check box is hidden but must still exist: Opened sets it and Ok reads it, which carries
  // the incoming switch through unchanged. Were it missing, Checked would return 0 and Ok would
  // turn the switch off.
  HideControl(kUseEnvMap);
  HideControl(kEditEnvMap);
}

// A missing control, or any state other than 1, counts as off.
std::int16_t zolRenderOptionsDlgC::Checked(std::int32_t id) const {
  auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id));
  return box && box->IsChecked() == 1 ? 1 : 0;
}

void zolRenderOptionsDlgC::SetChecked(std::int32_t id, std::int16_t on) {
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id))) box->SetChecked(on ? 1 : 0);
}

// Writes the number with two decimals, reads the text back from the control and stores a trimmed
// form: 12.50 becomes 12.5 and 100.00 becomes 100. The test for a point protects whole numbers,
// since trimming zeros from a plain 100 would leave 1.
void zolRenderOptionsDlgC::ShowNumber(std::int32_t id, double value) {
  SetControlText(id, CFormatText("%.2f", value).c_str());
  char text[64] = {};
  GetControlText(id, text, sizeof text);
  std::string shown = text;
  // Trailing zeros trimmed, and the point when nothing follows it.
  if (shown.find('.') != std::string::npos) {
    while (!shown.empty() && shown.back() == '0') shown.pop_back();
    if (!shown.empty() && shown.back() == '.') shown.pop_back();
  }
  SetControlText(id, shown.c_str());
}

// Gives 0 when the slider is missing or leaves the value unset.
double zolRenderOptionsDlgC::SliderValue(std::int32_t id) const {
  double value = 0;
  if (auto* slider = dynamic_cast<zolSliderControl*>(FindControlById(id))) slider->GetValue(&value);
  return value;
}

void zolRenderOptionsDlgC::SetSlider(std::int32_t id, double value) {
  if (auto* slider = dynamic_cast<zolSliderControl*>(FindControlById(id))) slider->SetValue(value, nullptr);
}

// Fills the lists and then shows values_ in the controls. The lists must be filled first, because
// the selections refer to rows and texts in them. If a list or the first check box is missing, the
// dialog ends with 0, the result for no change.
void zolRenderOptionsDlgC::Opened() {
  zolDropDownControl* lists[] = {DropDown(*this, kStaticList), DropDown(*this, kDynamicList), DropDown(*this, kNowList)};
  if (!lists[0] || !lists[1] || !lists[2] || !FindControlById(kFlipNormals)) {
    EndDialog(0);
    return;
  }
  // Turns a stored index into a list row. Drawing modes keep their number, while render modes
  // close the gap between index 7 and index 20: index 22 gives kFirstRenderModeRow + 2. The preset
  // index is recognised only for the third list, the one that holds presets.
  auto row = [](std::int16_t index, bool now) -> int {
    if (index >= kFirstRenderMode - 1 && index <= kLastRenderMode - 1) return index - (kFirstRenderMode - 1) + kFirstRenderModeRow;
    if (now && index == kPresetIndex) return kFirstPresetRow;
    return index;
  };
  char name[40] = {};
  // All three lists offer the eight drawing modes; render modes and presets are added to the third
  // one only. The row arithmetic here and in Ok relies on this order of adding, so a new group of
  // entries needs the row constants changed as well.
  for (int l = 0; l < 3; ++l) {
    lists[l]->Clear();
    for (DisplayMode mode = 1; mode <= kDrawModes; ++mode)
      lists[l]->AddItem(ShadedRenderOptions::ModeName(mode, name, sizeof name));
  }
  for (DisplayMode mode = kFirstRenderMode; mode <= kLastRenderMode; ++mode)
    lists[2]->AddItem(ShadedRenderOptions::ModeName(mode, name, sizeof name));
  for (const std::string& preset : presetNames_) lists[2]->AddItem(preset.c_str());
  lists[0]->SetSelection(row(values_.staticModeIndex, false));
  lists[1]->SetSelection(row(values_.dynamicModeIndex, false));
  const int now = row(values_.nowModeIndex, true);
  // This row only marks that a preset is wanted. The actual entry is found by its text, because
  // its position depends on the sorted contents of the presets file.
  if (now == kFirstPresetRow) {
    // A preset that is gone is shown as the default one.
    if (!lists[2]->SelectText(values_.presetName.c_str())) lists[2]->SelectText(kDefaultPreset);
  } else {
    lists[2]->SetSelection(now);
  }
  // The order must match both the check box ids from kFlipNormals upwards and the array in Ok; a
  // swap in one place would exchange two settings.
  const std::int16_t switches[] = {values_.flipNormals, values_.antiAlias,       values_.zBufCurves,
                                   values_.eyeClip,     values_.facetEdges,      values_.useTransparency,
                                   values_.useClipPlanes, values_.faceSwitch,    values_.useEnvironmentMap};
  for (int i = 0; i < 9; ++i) SetChecked(kFlipNormals + i, switches[i]);
  ShowNumber(kTransparencyText, values_.transparencyIntensity);
  SetSlider(kTransparencySlider, values_.transparencyIntensity);
  ShowNumber(kClipText, values_.clipPlaneTransparencyIntensity);
  SetSlider(kClipSlider, values_.clipPlaneTransparencyIntensity);
  EnableControl(kTransparencyText, values_.useTransparency);
  EnableControl(kTransparencySlider, values_.useTransparency);
  EnableControl(kClipSlider, values_.useClipPlanes);
  EnableControl(kClipText, values_.useClipPlanes);
  EnableControl(kEditEnvMap, values_.useEnvironmentMap);
}

// Takes the controls over into values_. All three lists must have a selection; otherwise it
// returns before the first assignment and values_ stays as it was.
void zolRenderOptionsDlgC::Ok() {
  const int rows[] = {Selection(*this, kStaticList), Selection(*this, kDynamicList), Selection(*this, kNowList)};
  if (rows[0] < 0 || rows[1] < 0 || rows[2] < 0) return;
  values_.staticModeIndex = static_cast<std::int16_t>(rows[0]);
  values_.dynamicModeIndex = static_cast<std::int16_t>(rows[1]);
  // Every preset row is stored as the same index, with the selected text telling them apart. If
  // the text cannot be read, the earlier preset name is kept.
  if (rows[2] >= kFirstPresetRow) {
    values_.nowModeIndex = kPresetIndex;
    char text[kPresetNameSize] = {};
    if (zolDropDownControl* list = DropDown(*this, kNowList); list && list->GetSelectedText(text, sizeof text))
      values_.presetName = text;
  } else if (rows[2] >= kFirstRenderModeRow) {
    // The reverse of the mapping in Opened: row kFirstRenderModeRow + 2 gives 2 + 21 - 1 = 22,
    // which is render mode 23.
    values_.nowModeIndex = static_cast<std::int16_t>(rows[2] - kFirstRenderModeRow + kFirstRenderMode - 1);
  } else {
    values_.nowModeIndex = static_cast<std::int16_t>(rows[2]);
  }
  std::int16_t* switches[] = {&values_.flipNormals, &values_.antiAlias,     &values_.zBufCurves,
                              &values_.eyeClip,     &values_.facetEdges,    &values_.useTransparency,
                              &values_.useClipPlanes, &values_.faceSwitch,  &values_.useEnvironmentMap};
  for (int i = 0; i < 9; ++i) *switches[i] = Checked(kFlipNormals + i);
  // Only this slider is read here; SliderMoved has already stored the clip plane value in values_.
  values_.transparencyIntensity = static_cast<float>(SliderValue(kTransparencySlider));
}

// Applies a slider's value to the display at once, before OK is pressed. The two sliders feed
// separate settings, one for faces and one for clip planes.
void zolRenderOptionsDlgC::SliderMoved(std::int32_t slider) {
  const double value = SliderValue(slider);
  if (slider == kTransparencySlider) {
    ShowNumber(kTransparencyText, value);
    GL_SetFaceTransparencyPercent(static_cast<float>(value));
  } else {
    if (value >= 0) ShowNumber(kClipText, value);
    values_.clipPlaneTransparencyIntensity = static_cast<float>(value);
    GL_SetTransparencyPercent(static_cast<float>(value));
  }
  // The redraw function takes a mode counted from 1, so index 3 is passed as 4 and a negative
  // index falls back to mode 1. The index is the one the dialog was opened with, because a new
  // choice in the static list reaches values_ only in Ok.
  const short staticMode = values_.staticModeIndex >= 0 ? static_cast<short>(values_.staticModeIndex + 1) : 1;
  if (gRenderOptionsDlgRedraw) gRenderOptionsDlgRedraw(staticMode);
}

void zolRenderOptionsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  if (controlId == kIdDialog && reason == DLG_OPENED) {
    Opened();
  } else if (controlId == kIdOk && reason == BTN_CLICKED) {
    // The values must be collected before the dialog ends with 1, since the caller reads them from
    // values_ after the loop.
    Ok();
    EndDialog(1);
    event->handled = 1;
  } else if (controlId == kEditEnvMap && reason == BTN_CLICKED) {
    // The nested dialog edits its own settings, which replace envMap_ only when it ends with 1.
    // They reach the caller only if this dialog is confirmed too.
    zolEnvMapDlg edit(*envMap_, this, 0, 0x8000001);
    if (edit.GetSysObj() && edit.RunLoop() == 1) *envMap_ = edit.Settings();
    event->handled = 1;
  } else if (controlId == kUseTransparency && reason == CHK_CLICKED) {
    EnableControl(kTransparencyText, Checked(kUseTransparency));
    EnableControl(kTransparencySlider, Checked(kUseTransparency));
  } else if (controlId == kUseClipPlanes && reason == CHK_CLICKED) {
    for (std::int32_t id : {kClipSlider, kClipText, kClipLabel}) EnableControl(id, Checked(kUseClipPlanes));
  } else if (controlId == kUseEnvMap && reason == CHK_CLICKED) {
    EnableControl(kEditEnvMap, Checked(kUseEnvMap));
  } else if ((controlId == kTransparencySlider || controlId == kClipSlider) && reason >= SLIDER_VALCHANGE &&
             reason <= SLIDER_VALCHANGE + 8) {
    // Nine consecutive reason codes, from SLIDER_VALCHANGE to SLIDER_VALCHANGE + 8, are all
    // handled as a change of value.
    SliderMoved(controlId);
  }
}

// Converts the caller's variables into Values, runs the dialog and writes everything back only
// when the result is 1; on any other outcome the variables stay as they were. Every pointer except
// envMap is required, and a null one gives 0 before a dialog is created.
short RunRenderOptionsDialog(std::uint8_t* staticMode, std::uint8_t* dynamicMode, std::uint8_t* nowMode,
                             std::uint8_t* flipNormals, std::uint8_t* antiAlias, std::uint8_t* zBufCurves,
                             std::uint8_t* eyeClip, std::uint8_t* facetEdges, std::uint8_t* useTransparency,
                             std::uint8_t* useClipPlanes, float* transparencyIntensity, std::int16_t* transparencyOn,
                             std::uint8_t* useEnvironmentMap, EnvMapSettings* envMap,
                             float* clipPlaneTransparencyIntensity, std::string* renderPreset) {
  if (!staticMode || !dynamicMode || !nowMode || !flipNormals || !antiAlias || !zBufCurves || !eyeClip ||
      !facetEdges || !useTransparency || !useClipPlanes || !transparencyIntensity || !transparencyOn ||
      !useEnvironmentMap || !clipPlaneTransparencyIntensity || !renderPreset)
    return 0;
  zolRenderOptionsDlgC::Values in;
  // Modes come in counted from 1 and are stored from 0, with the reverse on the way out: mode 23
  // is held as 22, and a chosen preset, index 26, leaves as 27. A mode of 0 becomes -1, the case
  // SliderMoved allows for.
  in.staticModeIndex = static_cast<std::int16_t>(*staticMode - 1);
  in.dynamicModeIndex = static_cast<std::int16_t>(*dynamicMode - 1);
  in.nowModeIndex = static_cast<std::int16_t>(*nowMode - 1);
  in.flipNormals = On(*flipNormals), in.antiAlias = On(*antiAlias), in.zBufCurves = On(*zBufCurves);
  in.eyeClip = On(*eyeClip), in.facetEdges = On(*facetEdges), in.useTransparency = On(*useTransparency);
  // transparencyOn belongs to the faceSwitch check box and is separate from useTransparency, which
  // has its own box.
  in.useClipPlanes = On(*useClipPlanes), in.faceSwitch = *transparencyOn ? 1 : 0;
  in.useEnvironmentMap = On(*useEnvironmentMap);
  in.transparencyIntensity = *transparencyIntensity;
  in.clipPlaneTransparencyIntensity = *clipPlaneTransparencyIntensity;
  in.presetName = *renderPreset;
  zolRenderOptionsDlgC dialog(in, envMap);
  short result = 0;
  // An installed answerer takes the place of the modal loop. The opening event is sent by hand so
  // that the controls are filled before it runs, and Ok is called here because no button click
  // does it. With neither an answerer nor a system window the result stays 0.
  if (gRenderOptionsDlgAnswerer) {
    zolEventDlg opened(DLG_OPENED);
    dialog.DoDialog(kIdDialog, &opened);
    result = gRenderOptionsDlgAnswerer(dialog) == 1 ? 1 : 0;
    if (result) dialog.Ok();
  } else if (dialog.GetSysObj()) {
    result = dialog.RunLoop() == 1 ? 1 : 0;
  }
  if (result != 1) return result;
  const zolRenderOptionsDlgC::Values& out = dialog.GetValues();
  *staticMode = static_cast<std::uint8_t>(out.staticModeIndex + 1);
  *dynamicMode = static_cast<std::uint8_t>(out.dynamicModeIndex + 1);
  *nowMode = static_cast<std::uint8_t>(out.nowModeIndex + 1);
  *flipNormals = out.flipNormals ? 1 : 0, *antiAlias = out.antiAlias ? 1 : 0, *zBufCurves = out.zBufCurves ? 1 : 0;
  *eyeClip = out.eyeClip ? 1 : 0, *facetEdges = out.facetEdges ? 1 : 0;
  *useTransparency = out.useTransparency ? 1 : 0, *useClipPlanes = out.useClipPlanes ? 1 : 0;
  *transparencyOn = out.faceSwitch ? 1 : 0, *useEnvironmentMap = out.useEnvironmentMap ? 1 : 0;
  *transparencyIntensity = out.transparencyIntensity;
  *clipPlaneTransparencyIntensity = out.clipPlaneTransparencyIntensity;
  // A caller that passed no environment map gets none back, although the dialog held default
  // settings of its own.
  if (envMap && dialog.EnvMap()) *envMap = *dialog.EnvMap();
  *renderPreset = out.presetName;
  return 1;
}
