#include "dialogs/zolRenSettingsDlgC.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/FoundationPrefs.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MenuState.h"
#include "base/MessageBoxDlg.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/RenderDlgRun.h"
#include "dialogs/zolLwEnvMapSettingsDlgC.h"
#include "dialogs/zolSunLightSettingsDlgC.h"
#include "dialogs/zolWireframeGeometrySettingsDlgC.h"
#include "display/Win2D.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "rurarivadev/RenderParams.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/SunLightSettings.h"
#include "rurarivadev/WireframeGeometrySettings.h"
#include "rurarivadev/zolRenderWorld.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"
#include "windows/system/Window.h"

namespace {

using D = zolRenSettingsDlgC;

constexpr std::uint32_t kRenSettingsDlgTitleText = 2883, kRenSettingsDlgOkText = 128, kEditText = 2867;
constexpr const char* kRenSettingsDlgSettingsName = "PhRealRenderSet";
constexpr short kRenderMenu = 139, kSunItem = 14, kEnvMapItem = 15, kWireframeItem = 16;
// The render style's own limits: larger numbers are taken as these.
constexpr std::uint32_t kMostBounces = 64;
constexpr double kUnreadableDistance = std::numeric_limits<double>::quiet_NaN();

void AddCheck(zolDialog* d, std::int32_t id, std::uint32_t text, int l, int t, int r, int b) {
  new zolCheckBtnControl(d, id, kCtlTabStop, LanguageText(text).c_str(), DialogRect(l, t, r, b), nullptr);
}
void AddEdit(zolDialog* d, std::int32_t id, int l, int t, int r, int b) {
  new zolEditControl(d, id, 0, "", DialogRect(l, t, r, b));
}
void AddTextControl(zolDialog* d, std::int32_t id, std::uint32_t text, int l, int t, int r, int b,
                    std::uint32_t flags) {
  AddStaticText(d, id, DialogRect(l, t, r, b), LanguageText(text).c_str(), flags);
}
void AddButton(zolDialog* d, std::int32_t id, std::uint32_t text, int l, int t, int r, int b, std::uint32_t flags = 0) {
  new zolPushBtnControl(d, id, flags, LanguageText(text).c_str(), DialogRect(l, t, r, b));
}

constexpr std::uint32_t kRenSettingsDlgRight = 0x4, kRenSettingsDlgCentre = 0x2;

}  // namespace

std::string zolRenSettingsDlgC::WorkingPresetName() { return LanguageText(kWorkingPresetText); }

zolRenSettingsDlgC::zolRenSettingsDlgC(std::uint32_t flags, std::int16_t perspective)
    : zolDialog(kIdDialog, LanguageText(kRenSettingsDlgTitleText).c_str(), DialogRect(0, 0, 421, 743), flags, nullptr,
                kRenSettingsDlgSettingsName),
      perspective_(perspective) {
  if (!GetSysObj()) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  AddTextControl(this, kPresetLabel, 5740, 10, 7, 80, 25, 0);
  new zolDropDownControl(this, kPresets, 0, DialogRect(85, 5, 165, 135));
  FillPresetList();
  AddButton(this, kSavePreset, 5741, 170, 4, 240, 27);
  AddButton(this, kRenamePreset, 5742, 245, 4, 335, 27);
  AddButton(this, kDeletePreset, 5743, 340, 4, 415, 27);
  AddGroupBox(this, 101, DialogRect(5, 30, 330, 297), LanguageText(5350).c_str());
  AddTextControl(this, 102, 2884, 14, 48, 166, 61, kRenSettingsDlgRight);
  AddEdit(this, kGlobalReflections, 173, 50, 207, 69);
  AddTextControl(this, 104, 2885, 14, 76, 166, 89, kRenSettingsDlgRight);
  AddEdit(this, kCutoff, 173, 74, 207, 92);
  new zolSliderControl(this, kCutoffSlider, kCtlTabStop, DialogRect(212, 74, 281, 92));
  AddCheck(this, kFeatureFollow, 2886, 13, 112, 199, 128);
  AddCheck(this, kTransparentShadows, 2887, 13, 133, 199, 149);
  AddCheck(this, kUseClip, 2888, 13, 154, 153, 170);
  AddTextControl(this, 110, 2889, 13, 181, 43, 194, kRenSettingsDlgRight);
  AddEdit(this, kClipNear, 50, 178, 107, 198);
  AddTextControl(this, 112, 2890, 114, 181, 140, 194, kRenSettingsDlgRight);
  AddEdit(this, kClipFar, 147, 178, 204, 198);
  AddCheck(this, kUseMaterials, 5368, 13, 206, 153, 222);
  AddCheck(this, kUseAmbient, 5887, 13, 227, 178, 243);
  AddTextControl(this, 116, 5888, 185, 208, 315, 225, kRenSettingsDlgCentre);
  AddEdit(this, kAmbientIntensity, 185, 227, 315, 243);
  AddTextControl(this, 118, 5889, 185, 248, 315, 265, kRenSettingsDlgCentre);
  new zolDropDownControl(this, kAmbientColour, kCtlTabStop, DialogRect(185, 267, 315, 425));
  AddButton(this, kIdOk, kRenSettingsDlgOkText, 340, 37, 415, 60, 1);
  AddButton(this, kIdCancel, kCancelText, 340, 68, 415, 91);
  AddGroupBox(this, 121, DialogRect(5, 302, 416, 553), LanguageText(5351).c_str());
  AddCheck(this, kAllowShadows, 5352, 13, 320, 153, 336);
  AddCheck(this, kAntiAliasing, 5353, 13, 341, 153, 357);
  AddCheck(this, kAntiAliasEdges, 5354, 13, 362, 193, 378);
  AddCheck(this, kAntiAliasShadows, 5355, 13, 383, 165, 399);
  AddCheck(this, kAntiAliasReflections, 5356, 13, 404, 175, 420);
  AddTextControl(this, 127, 5357, 13, 425, 153, 441, kRenSettingsDlgCentre);
  auto* quality = new zolDropDownControl(this, kTextureQuality, kCtlTabStop, DialogRect(13, 441, 153, 600));
  quality->AddItem(LanguageText(5358).c_str());
  quality->AddItem(LanguageText(5359).c_str());
  quality->SetSelection(0);
  AddTextControl(this, 129, 5360, 13, 470, 153, 486, kRenSettingsDlgCentre);
  AddEdit(this, kOversampling, 60, 486, 100, 504);
  AddCheck(this, kTransparency, 5361, 197, 320, 337, 336);
  AddCheck(this, kReflections, 5362, 197, 341, 337, 357);
  AddTextControl(this, 133, 5363, 197, 362, 337, 378, 0);
  AddEdit(this, kRayBounces, 197, 378, 320, 396);
  AddTextControl(this, 135, 5364, 197, 404, 337, 420, 0);
  AddEdit(this, kRayContribution, 197, 420, 320, 438);
  AddCheck(this, kOverrideBounces, 5365, 197, 446, 392, 462);
  AddTextControl(this, 138, 5366, 197, 467, 337, 483, 0);
  AddEdit(this, kMaxReflections, 197, 483, 320, 501);
  AddTextControl(this, 140, 5367, 197, 509, 337, 525, 0);
  AddEdit(this, kMaxRefractions, 197, 525, 320, 543);
  AddGroupBox(this, 142, DialogRect(5, 558, 376, 608), LanguageText(5396).c_str());
  AddCheck(this, kUseSunLight, 5428, 13, 576, 215, 592);
  AddButton(this, kSunLightSettings, kEditText, 220, 575, 370, 593);
  AddGroupBox(this, 145, DialogRect(5, 613, 376, 663), LanguageText(5434).c_str());
  AddCheck(this, kUseEnvMap, 5455, 13, 631, 215, 647);
  AddButton(this, kEnvMapSettings, kEditText, 220, 630, 370, 648);
  AddGroupBox(this, 148, DialogRect(5, 668, 376, 718), LanguageText(5456).c_str());
  AddCheck(this, kRenderWireframe, 5456, 13, 686, 215, 702);
  AddButton(this, kWireframeSettings, kEditText, 220, 685, 370, 703);
  FitWindowInWorkArea(this);
}

zolRenSettingsDlgC::~zolRenSettingsDlgC() {
  if (GetSysObj()) SaveLayout();
}

void zolRenSettingsDlgC::LoadFactoryDefaults() {
  std::uint8_t ambient[3];
  zolRenderWorld::GetAmbientColor(ambient);
  LoadFactoryRenderSettings(values_, RGBColor{ambient[0], ambient[1], ambient[2]});
}

// A damaged preset is told once for each time the user chooses it.
void zolRenSettingsDlgC::LoadPreset(const std::string& name) {
  const std::string damage = PresetDamageText(name, LoadRenderSettingsPreset(values_, name));
  if (!damage.empty())
    ShowMessageBox(kMessageBoxOkCancel, damage.c_str(), LanguageText(kRenSettingsDlgTitleText).c_str());
}
void zolRenSettingsDlgC::SavePreset(const std::string& name) { SaveRenderSettingsPreset(values_, name); }

bool zolRenSettingsDlgC::Checked(std::int32_t id) const {
  const auto* box = dynamic_cast<const zolCheckBtnControl*>(FindControlById(id));
  return box && box->IsChecked() == 1;
}

void zolRenSettingsDlgC::Check(std::int32_t id, std::int16_t on) {
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id))) box->SetChecked(on ? 1 : 0);
}

void zolRenSettingsDlgC::ShowReal(std::int32_t id, double value) {
  zolControl* field = FindControlById(id);
  if (!field) return;
  if (!std::isfinite(value)) {
    field->SetText("");
    return;
  }
  field->SetNumber(value, CurrentUnitPrefs().DisplayDecimalDigits, 0);
}

void zolRenSettingsDlgC::ShowWhole(std::int32_t id, std::uint32_t value) {
  if (zolControl* field = FindControlById(id)) field->SetUnsigned(value);
}

void zolRenSettingsDlgC::EnableGroups() {
  for (std::int32_t id = 110; id <= 113; ++id) EnableControl(id, values_.useClip);
  for (std::int32_t id = 116; id <= 119; ++id) EnableControl(id, values_.useAmbientLight);
  for (std::int32_t id = 124; id <= 130; ++id) EnableControl(id, values_.antiAliasing);
  for (std::int32_t id = 138; id <= 141; ++id) EnableControl(id, values_.overrideGlobalBounces);
}

void zolRenSettingsDlgC::FillControls() {
  if (!GetSysObj()) return;
  // Our own writes into the fields are not the user's changes.
  skipCutoffText_ = 1;
  ShowWhole(kGlobalReflections, values_.globalMaxReflections);
  Check(kFeatureFollow, values_.featureFollow);
  Check(kUseClip, values_.useClip);
  ShowReal(kClipNear, values_.clipNear);
  ShowReal(kClipFar, values_.clipFar);
  Check(kUseAmbient, values_.useAmbientLight);
  ShowReal(kAmbientIntensity, values_.ambientIntensity);
  ColourList_Start(ambientColours_, values_.ambientColour);
  ColourList_Fill(ambientColours_, dynamic_cast<zolBaseListControl*>(FindControlById(kAmbientColour)),
                  values_.ambientColour, &ambientIndex_);
  ShowReal(kCutoff, values_.sampleCutoff);
  if (auto* slider = dynamic_cast<zolSliderControl*>(FindControlById(kCutoffSlider))) {
    slider->SetRange(0.0, 1.0, 20);
    slider->SetLineSize(1);
    slider->SetPageSize(4);
    slider->SetValue(values_.sampleCutoff, nullptr);
  }
  Check(kTransparentShadows, values_.transparentShadows);
  Check(kUseMaterials, values_.useMaterials);
  Check(kAllowShadows, values_.allowShadows);
  Check(kAntiAliasing, values_.antiAliasing);
  Check(kAntiAliasEdges, values_.antiAliasEdges);
  Check(kAntiAliasShadows, values_.antiAliasShadows);
  Check(kAntiAliasReflections, values_.antiAliasReflections);
  if (auto* quality = dynamic_cast<zolBaseListControl*>(FindControlById(kTextureQuality)))
    quality->SetSelection(static_cast<int>(values_.textureQuality));
  ShowWhole(kOversampling, values_.oversamplingLevel);
  Check(kTransparency, values_.transparency);
  Check(kReflections, values_.reflections);
  ShowWhole(kRayBounces, values_.maxRayBounces);
  ShowReal(kRayContribution, values_.rayContribution);
  Check(kOverrideBounces, values_.overrideGlobalBounces);
  ShowWhole(kMaxReflections, values_.maxReflections);
  ShowWhole(kMaxRefractions, values_.maxRefractions);
  Check(kUseSunLight, values_.useSunLight);
  Check(kUseEnvMap, values_.useEnvMap);
  Check(kRenderWireframe, values_.renderWireframe);
  skipCutoffText_ = 0;
  EnableGroups();
}

bool zolRenSettingsDlgC::ValuesAcceptable() const {
  const RenSettingsValues& v = values_;
  if (!(v.sampleCutoff > 0 && v.sampleCutoff <= 1)) return false;
  if (v.maxRayBounces < 1 || v.maxRayBounces > kMostBounces) return false;
  if (!(v.rayContribution >= 0 && v.rayContribution <= 100)) return false;
  if (v.maxReflections < 1 || v.maxReflections > kMostBounces) return false;
  if (v.maxRefractions < 1 || v.maxRefractions > kMostBounces) return false;
  if (v.oversamplingLevel < 1 || v.oversamplingLevel > 16) return false;
  if (!std::isfinite(v.ambientIntensity)) return false;
  if (!v.useClip) return true;
  // An unreadable distance is never a distance, and a render cannot clip
  // at or behind the eye.
  if (!std::isfinite(v.clipNear) || !std::isfinite(v.clipFar)) return false;
  if (!(v.clipNear > 0 && v.clipNear < v.clipFar)) return false;
  return !perspective_ || v.clipNear >= 1;
}

void zolRenSettingsDlgC::UpdateOkButton() {
  if (GetSysObj()) EnableControl(kIdOk, ValuesAcceptable() ? 1 : 0);
}

void zolRenSettingsDlgC::MarkWorkingPreset() {
  presetName_ = WorkingPresetName();
  SelectPreset(presetName_);
}

void zolRenSettingsDlgC::ReadEdit(std::int32_t id) {
  zolControl* field = FindControlById(id);
  if (!field) return;
  double real = 0;
  const bool readable = field->GetExpressionValue(&real) && std::isfinite(real);
  // A whole number: a negative one is taken as 0, a larger one than the
  // render style takes as its limit.
  auto whole = [&](std::uint32_t& target, std::uint32_t def, double most) {
    target = def;
    if (readable) target = static_cast<std::uint32_t>(std::clamp(std::floor(real), 0.0, most));
  };
  switch (id) {
    case kGlobalReflections: {
      std::uint32_t n = 0;
      whole(n, 0, 65535.0);
      values_.globalMaxReflections = static_cast<std::uint16_t>(n);
      break;
    }
    case kCutoff:
      values_.sampleCutoff = readable ? real : 0;
      if (auto* slider = dynamic_cast<zolSliderControl*>(FindControlById(kCutoffSlider)))
        slider->SetValue(values_.sampleCutoff, nullptr);
      break;
    case kClipNear: values_.clipNear = readable ? real : kUnreadableDistance; break;
    case kClipFar: values_.clipFar = readable ? real : kUnreadableDistance; break;
    case kAmbientIntensity: values_.ambientIntensity = readable ? real : 0.2; break;
    case kOversampling: whole(values_.oversamplingLevel, 1, 4294967295.0); break;
    case kRayBounces: whole(values_.maxRayBounces, 6, kMostBounces); break;
    case kRayContribution: values_.rayContribution = readable ? real : 5.0; break;
    case kMaxReflections: whole(values_.maxReflections, 3, kMostBounces); break;
    case kMaxRefractions: whole(values_.maxRefractions, 3, kMostBounces); break;
    default: return;
  }
  MarkWorkingPreset();
}

void zolRenSettingsDlgC::SwitchChanged(std::int32_t id) {
  const std::int16_t on = Checked(id) ? 1 : 0;
  switch (id) {
    case kFeatureFollow: values_.featureFollow = on; break;
    case kTransparentShadows: values_.transparentShadows = on; break;
    case kUseClip: values_.useClip = on; break;
    case kUseMaterials: values_.useMaterials = on; break;
    case kUseAmbient: values_.useAmbientLight = on; break;
    case kAllowShadows: values_.allowShadows = on; break;
    case kAntiAliasing: values_.antiAliasing = on; break;
    case kAntiAliasEdges: values_.antiAliasEdges = on; break;
    case kAntiAliasShadows: values_.antiAliasShadows = on; break;
    case kAntiAliasReflections: values_.antiAliasReflections = on; break;
    case kTransparency: values_.transparency = on; break;
    case kReflections: values_.reflections = on; break;
    case kOverrideBounces: values_.overrideGlobalBounces = on; break;
    default: return;
  }
  EnableGroups();
  MarkWorkingPreset();
}

void zolRenSettingsDlgC::ModelSwitchChanged(std::int32_t id) {
  const std::int16_t on = Checked(id) ? 1 : 0;
  if (id == kUseSunLight) {
    values_.useSunLight = on;
    if (SunLightSettings* sun = RENU_GetModelSunLight(1)) sun->is_on = on;
    MenuCheckItem(kRenderMenu, kSunItem, on != 0);
  } else if (id == kUseEnvMap) {
    values_.useEnvMap = on;
    if (RenderParams* params = RENU_GetModelRenderParams(1)) params->is_on = on;
    MenuCheckItem(kRenderMenu, kEnvMapItem, on != 0);
  } else {
    values_.renderWireframe = on;
    if (WireframeGeometrySettings* flags = RENU_GetModelRenderFlags(1)) flags->_is_on = on;
    MenuCheckItem(kRenderMenu, kWireframeItem, on != 0);
  }
  MarkWorkingPreset();
  Window::SetModified(1);
}

void zolRenSettingsDlgC::AmbientColourChosen() {
  auto* list = dynamic_cast<zolBaseListControl*>(FindControlById(kAmbientColour));
  std::int32_t at = -1;
  if (!list || !list->GetSelection(&at, nullptr, 0) || at < 0) return;
  if (at < static_cast<std::int32_t>(ambientColours_.size())) {
    values_.ambientColour = ambientColours_[static_cast<std::size_t>(at)].colour;
    ambientIndex_ = at;
    return;
  }
  RGBColor chosen = values_.ambientColour;
  if (ChooseColorDialog(-1, &chosen, GetSysObj())) {
    values_.ambientColour = chosen;
    ColourList_AddColour(ambientColours_, chosen);
    ColourList_Fill(ambientColours_, list, chosen, &ambientIndex_);
  } else {
    list->SetSelection(ambientIndex_);
  }
}

void zolRenSettingsDlgC::OnDialogOpened() {
  const std::string name = presetName_;
  LoadPreset(name);
  FillControls();
  presetName_ = name;
  SelectPreset(name);
}

void zolRenSettingsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) { HandleEvent(controlId, event); }

void zolRenSettingsDlgC::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  zolControl* control = FindControlById(controlId);
  if (reason == DLG_OPENED && controlId == kIdDialog) {
    OnDialogOpened();
  } else if (reason == EDIT_TEXTCHANGE && control) {
    if (skipCutoffText_ || control->IsSettingText()) return;
    ReadEdit(controlId);
  } else if (reason >= SLIDER_VALCHANGE && reason <= SLIDER_PAGE_RIGHTDN && controlId == kCutoffSlider) {
    double value = values_.sampleCutoff;
    if (auto* slider = dynamic_cast<zolSliderControl*>(control)) slider->GetValue(&value);
    values_.sampleCutoff = value;
    skipCutoffText_ = 1;
    ShowReal(kCutoff, value);
    skipCutoffText_ = 0;
    MarkWorkingPreset();
  } else if (reason == CHK_CLICKED && (controlId == kUseSunLight || controlId == kUseEnvMap ||
                                       controlId == kRenderWireframe)) {
    ModelSwitchChanged(controlId);
  } else if (reason == CHK_CLICKED) {
    SwitchChanged(controlId);
  } else if (reason == LIST_SELCHANGE && controlId == kAmbientColour) {
    AmbientColourChosen();
    MarkWorkingPreset();
  } else if (reason == LIST_SELCHANGE && controlId == kTextureQuality) {
    std::int32_t at = 0;
    if (auto* list = dynamic_cast<zolBaseListControl*>(control); list && list->GetSelection(&at, nullptr, 0))
      values_.textureQuality = at == 1 ? 1 : 0;
    MarkWorkingPreset();
    return;  // not marked handled: the buttons follow with the next event
  } else if (reason == LIST_SELCHANGE && controlId == kPresets) {
    OnPresetSelected();
  } else if (reason == BTN_CLICKED && controlId == kSunLightSettings) {
    RunSunLightSettingsDlg();
  } else if (reason == BTN_CLICKED && controlId == kEnvMapSettings) {
    RunEnvMapSettingsDlg();
  } else if (reason == BTN_CLICKED && controlId == kWireframeSettings) {
    RunWireframeGeometrySettings();
  } else if (reason == BTN_CLICKED && controlId == kSavePreset) {
    OnSavePreset();
  } else if (reason == BTN_CLICKED && controlId == kDeletePreset) {
    OnDeletePreset();
  } else if (reason == BTN_CLICKED && controlId == kRenamePreset) {
    OnRenamePreset();
  } else if (reason == BTN_CLICKED && controlId == kIdOk) {
    if (!ValuesAcceptable()) return;
    if (presetName_ == WorkingPresetName()) SavePreset(presetName_);
    EndDialog(1);
    event->handled = 1;
    return;
  } else if ((reason == BTN_CLICKED && controlId == kIdCancel) ||
             (reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
    EndDialog(0);
    event->handled = 1;
    return;
  } else {
    return;
  }
  event->handled = 1;
  UpdatePresetButtons();
  UpdateOkButton();
}

namespace {

std::uint32_t Count(std::int32_t n) { return n < 0 ? 0u : static_cast<std::uint32_t>(n); }
std::int32_t Signed(std::uint32_t n) {
  return static_cast<std::int32_t>(std::min<std::uint32_t>(n, std::numeric_limits<std::int32_t>::max()));
}

void CopyFromWorld(const zolRenderWorld& world, RenSettingsValues& v) {
  const RenderSettingsRecord& s = world.Settings;
  v.globalMaxReflections = s.maxGlobalReflections;
  v.sampleCutoff = s.sampleCutoff;
  v.transparentShadows = s.transparentShadows ? 1 : 0;
  v.useAmbientLight = s.useAmbientLight ? 1 : 0;
  v.allowShadows = s.shadows ? 1 : 0;
  v.antiAliasing = s.antiAliasing ? 1 : 0;
  v.antiAliasEdges = s.antiAliasEdges ? 1 : 0;
  v.antiAliasShadows = s.antiAliasShadows ? 1 : 0;
  v.antiAliasReflections = s.antiAliasReflections ? 1 : 0;
  v.textureQuality = s.textureQuality == 1 ? 1 : 0;
  v.oversamplingLevel = Count(s.oversamplingLevel);
  v.transparency = s.transparency ? 1 : 0;
  v.reflections = s.reflections ? 1 : 0;
  v.maxRayBounces = Count(s.maxRayBounces);
  v.rayContribution = s.rayContribution;
  v.overrideGlobalBounces = s.overrideGlobalBounces ? 1 : 0;
  v.maxReflections = Count(s.maxReflections);
  v.maxRefractions = Count(s.maxRefractions);
  v.useClip = s.autoClip ? 0 : 1;
  v.clipNear = InchesToUnit(s.clipNear, kDocumentUnit);
  v.clipFar = InchesToUnit(s.clipFar, kDocumentUnit);
  v.featureFollow = world.FeatureFollow ? 1 : 0;
  v.useMaterials = world.UseMaterials ? 1 : 0;
  v.ambientIntensity = zolRenderWorld::GetAmbientIntensity();
  std::uint8_t ambient[3];
  zolRenderWorld::GetAmbientColor(ambient);
  v.ambientColour = {ambient[0], ambient[1], ambient[2]};
}

void CopyToWorld(const RenSettingsValues& v, zolRenderWorld& world) {
  RenderSettingsRecord& s = world.Settings;
  s.maxGlobalReflections = v.globalMaxReflections;
  s.sampleCutoff = v.sampleCutoff;
  s.transparentShadows = v.transparentShadows;
  s.useAmbientLight = v.useAmbientLight;
  s.shadows = v.allowShadows;
  s.antiAliasing = v.antiAliasing;
  s.antiAliasEdges = v.antiAliasEdges;
  s.antiAliasShadows = v.antiAliasShadows;
  s.antiAliasReflections = v.antiAliasReflections;
  s.textureQuality = Signed(v.textureQuality);
  s.oversamplingLevel = Signed(v.oversamplingLevel);
  s.transparency = v.transparency;
  s.reflections = v.reflections;
  s.maxRayBounces = Signed(v.maxRayBounces);
  s.rayContribution = v.rayContribution;
  s.overrideGlobalBounces = v.overrideGlobalBounces;
  s.maxReflections = Signed(v.maxReflections);
  s.maxRefractions = Signed(v.maxRefractions);
  s.autoClip = v.useClip ? 0 : 1;
  world.SetClipRange(UnitToInches(v.clipNear, kDocumentUnit), UnitToInches(v.clipFar, kDocumentUnit));
  world.FeatureFollow = v.featureFollow;
  world.UseMaterials = v.useMaterials;
  zolRenderWorld::SetAmbientIntensity(v.ambientIntensity);
  const std::uint8_t ambient[3] = {v.ambientColour.r, v.ambientColour.g, v.ambientColour.b};
  zolRenderWorld::SetAmbientColor(ambient);
}

}  // namespace

std::int16_t RunRenSettingsDlg() {
  zolRenSettingsDlgC dialog(kDlgModal | DialogOwnerFlag(), ViewClass::IsPerspective(gCurView) ? 1 : 0);
  RenSettingsValues& v = dialog.Values();
  zolRenderWorld* world = REN2_pRenderWorld;
  if (world) CopyFromWorld(*world, v);
  if (const SunLightSettings* sun = RENU_GetModelSunLight(1)) v.useSunLight = sun->is_on ? 1 : 0;
  if (const RenderParams* params = RENU_GetModelRenderParams(1)) v.useEnvMap = params->is_on ? 1 : 0;
  if (const WireframeGeometrySettings* flags = RENU_GetModelRenderFlags(1)) v.renderWireframe = flags->_is_on ? 1 : 0;
  const std::string current = world ? world->PhotorealisticPreset() : std::string();
  dialog.SetPresetName(current.empty() ? zolRenSettingsDlgC::WorkingPresetName() : current);
  if (RunRenderDlg(dialog) != 1) return 1;
  Window::SetModified(1);
  if (world) {
    CopyToWorld(v, *world);
    world->SetPhotorealisticPreset(dialog.GetPresetName());
  }
  if (gRenderOptions) gRenderOptions->RenderPreset = dialog.GetPresetName();
  return 1;
}
