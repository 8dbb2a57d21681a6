#include "dialogs/zolObjectResDlgC.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/EvalValueText.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "dialogs/DialogConstants.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

ObjectResDlgAnswerer gObjectResDlgAnswerer;

constexpr std::uint32_t kObjectResDlgTitleText = 3006, kLevelGroupText = 2111, kIsolineText = 3012, kUText = 3013,
                        kVText = 3014, kEqualText = 3015, kSilhouetteText = 3016, kFineText = 4063, kCurveText = 4388,
                        kObjectResDlgOkText = 128;
constexpr const char* kObjectResDlgSettingsName = "Object Resolution";
constexpr const char* kForceUVKey = "ForceUV";
constexpr int kUndecided = -1;

struct LevelRadio {
  std::int32_t id;
  int level;
  std::uint32_t text;
};
// In the order the radios are tested; shown from the finest level down.
constexpr LevelRadio kLevels[] = {{zolObjectResDlgC::kLevel4, 4, 3007},
                                  {zolObjectResDlgC::kLevel5, 5, 3008},
                                  {zolObjectResDlgC::kLevel3, 3, 3009},
                                  {zolObjectResDlgC::kLevel2, 2, 3010},
                                  {zolObjectResDlgC::kLevel1, 1, 3011}};

// The dialog's value: undecided when the offers differ; a level never fed
// shows 2.
int ObjectResDlgShown(const ObjectResValues::Value& v, int unfed) {
  if (!v.offered) return unfed;
  return v.common ? v.value : kUndecided;
}

}  // namespace

void ObjectResValues::Value::Offer(int v) {
  if (!offered) {
    value = v;
    offered = true;
  } else if (v != value) {
    common = false;
  }
}

bool ObjectResValues::AnyChanged() const {
  for (const Value* v : {&level, &uCount, &vCount, &resolutionMode, &fineFaceting, &curveBit})
    if (v->changed) return true;
  return false;
}

void ObjectResValues::BringIntoRange() {
  level.value = std::clamp(level.value, kMinLevel, kMaxLevel);
  uCount.value = std::clamp(uCount.value, 0, kMaxCount);
  vCount.value = std::clamp(vCount.value, 0, kMaxCount);
  for (Value* flag : {&resolutionMode, &fineFaceting, &curveBit}) flag->value = flag->value ? 1 : 0;
}

void SetObjectResDlgAnswerer(ObjectResDlgAnswerer answerer) { gObjectResDlgAnswerer = std::move(answerer); }

zolObjectResDlgC::zolObjectResDlgC(ObjectResValues* values)
    : zolDialog(kIdDialog, LanguageText(kObjectResDlgTitleText).c_str(), DialogRect(0, 0, 358, 147),
                kDlgModal | DialogOwnerFlag(), nullptr, kObjectResDlgSettingsName),
      values_(values) {
  if (!sysObj) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  AddGroupBox(this, kLevelGroup, DialogRect(8, 4, 118, 140), LanguageText(kLevelGroupText).c_str());
  // Level 5 on top, level 1 at the bottom.
  const std::int32_t order[] = {kLevel5, kLevel4, kLevel3, kLevel2, kLevel1};
  for (const LevelRadio& r : kLevels) {
    const int row = static_cast<int>(std::find(std::begin(order), std::end(order), r.id) - std::begin(order));
    new zolRadioBtnControl(this, r.id, 0, LanguageText(r.text).c_str(), DialogRect(16, 22 + row * 22, 112, 40 + row * 22));
  }
  AddGroupBox(this, kIsolineGroup, DialogRect(126, 4, 258, 90), LanguageText(kIsolineText).c_str());
  AddStaticText(this, kULabel, DialogRect(134, 24, 156, 40), LanguageText(kUText).c_str());
  new zolEditControl(this, kUField, 0, "", DialogRect(158, 20, 250, 40));
  AddStaticText(this, kVLabel, DialogRect(134, 48, 156, 64), LanguageText(kVText).c_str());
  new zolEditControl(this, kVField, 0, "", DialogRect(158, 44, 250, 64));
  new zolCheckBtnControl(this, kEqualUV, 0, LanguageText(kEqualText).c_str(), DialogRect(134, 68, 250, 86), nullptr);
  new zolCheckBtnControl(this, kSilhouettes, 0, LanguageText(kSilhouetteText).c_str(), DialogRect(126, 94, 258, 110), nullptr);
  new zolCheckBtnControl(this, kFine, 0, LanguageText(kFineText).c_str(), DialogRect(126, 110, 258, 126), nullptr);
  new zolCheckBtnControl(this, kCurveOption, 0, LanguageText(kCurveText).c_str(), DialogRect(126, 126, 258, 142), nullptr);
  new zolPushBtnControl(this, kIdOk, 0, LanguageText(kObjectResDlgOkText).c_str(), DialogRect(268, 8, 350, 32));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(268, 38, 350, 62));
}

zolObjectResDlgC::~zolObjectResDlgC() { SaveLayout(); }

bool zolObjectResDlgC::Bodies() const { return values_ && (values_->uCount.offered || values_->vCount.offered); }

void zolObjectResDlgC::SetLevelRadios() {
  for (const LevelRadio& r : kLevels)
    if (zolControl* c = FindControlById(r.id)) c->SetRadioCheck(r.level == level_ ? 1 : 0);
}

void zolObjectResDlgC::ShowCount(std::int32_t field, int value) {
  if (value == kUndecided)
    SetControlText(field, "");
  else
    SetControlUnsigned(field, static_cast<std::uint32_t>(value));
}

void zolObjectResDlgC::Open() {
  if (!values_) return;
  opening_ = *values_;
  level_ = ObjectResDlgShown(values_->level, 2);
  SetLevelRadios();
  auto box = [this](std::int32_t id) { return dynamic_cast<zolCheckBtnControl*>(FindControlById(id)); };
  if (!values_->curveBit.offered) {
    HideControl(kCurveOption);
  } else if (zolCheckBtnControl* b = box(kCurveOption)) {
    b->SetChecked(static_cast<std::int16_t>(ObjectResDlgShown(values_->curveBit, 0)));
  }
  if (!Bodies()) {
    for (const std::int32_t id : {kIsolineGroup, kULabel, kVLabel, kUField, kVField, kEqualUV, kSilhouettes, kFine})
      HideControl(id);
  } else {
    const IniFile file(DialogSettingsFilePath(), false);
    equalUV_ = file.GetBool(GetIniSectionName(), kForceUVKey, false);
    if (zolCheckBtnControl* b = box(kEqualUV)) b->SetChecked(equalUV_ ? 1 : 0);
    u_ = ObjectResDlgShown(values_->uCount, 0);
    v_ = ObjectResDlgShown(values_->vCount, 0);
    ShowCount(kUField, u_);
    ShowCount(kVField, v_);
    if (zolCheckBtnControl* b = box(kSilhouettes))
      b->SetChecked(static_cast<std::int16_t>(ObjectResDlgShown(values_->resolutionMode, 0)));
    if (zolCheckBtnControl* b = box(kFine))
      b->SetChecked(static_cast<std::int16_t>(ObjectResDlgShown(values_->fineFaceting, 0)));
  }
}

void zolObjectResDlgC::TypedCount(std::int32_t field) {
  zolControl* edit = FindControlById(field);
  if (!edit || edit->IsSettingText()) return;
  lastUVField_ = field;
  char text[64] = {};
  GetControlText(field, text, sizeof text);
  double value = 0;
  const char* end = nullptr;
  int count = 0;
  if (*text && EvalValueText(text, &end, &value, 0) && std::isfinite(value))
    count = static_cast<int>(std::clamp(value, 0.0, static_cast<double>(ObjectResValues::kMaxCount)));
  int& mine = field == kUField ? u_ : v_;
  int& other = field == kUField ? v_ : u_;
  mine = count;
  if (equalUV_) {
    other = count;
    ShowCount(field == kUField ? kVField : kUField, other);
  }
}

int zolObjectResDlgC::BoxValue(std::int32_t id) const {
  const auto* b = dynamic_cast<const zolCheckBtnControl*>(FindControlById(id));
  if (!b) return 0;
  if (b->IsIndeterminate()) return kUndecided;
  return b->IsChecked() ? 1 : 0;
}

void zolObjectResDlgC::Accept() {
  if (!values_) return;
  if (Bodies()) {
    IniFile file(DialogSettingsFilePath());
    file.SetBool(GetIniSectionName(), kForceUVKey, equalUV_);
  }
  // A value differs from what the dialog opened with: the user set it.
  const auto take = [](ObjectResValues::Value& v, const ObjectResValues::Value& was, int now, int unfed) {
    if (now == kUndecided || now == ObjectResDlgShown(was, unfed)) return;
    v.Set(now);
  };
  take(values_->level, opening_.level, level_, 2);
  if (Bodies()) {
    take(values_->uCount, opening_.uCount, u_, 0);
    take(values_->vCount, opening_.vCount, v_, 0);
    take(values_->resolutionMode, opening_.resolutionMode, BoxValue(kSilhouettes), 0);
    take(values_->fineFaceting, opening_.fineFaceting, BoxValue(kFine), 0);
  }
  if (values_->curveBit.offered) take(values_->curveBit, opening_.curveBit, BoxValue(kCurveOption), 0);
  // The level shown is what the caller writes with fine faceting.
  if (!values_->level.changed && level_ != kUndecided) values_->level.value = level_;
}

void zolObjectResDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  switch (event->reason) {
    case DLG_OPENED:
      if (controlId == kIdDialog) Open();
      return;
    case RADIO_CLICKED:
      for (const LevelRadio& r : kLevels)
        if (r.id == controlId) {
          level_ = r.level;
          SetLevelRadios();
          event->handled = 1;
        }
      return;
    case EDIT_TEXTCHANGE:
      if (controlId == kUField || controlId == kVField) TypedCount(controlId);
      return;
    case CHK_CLICKED: {
      auto* b = dynamic_cast<zolCheckBtnControl*>(FindControlById(controlId));
      if (!b) return;
      if (controlId == kEqualUV) {
        equalUV_ = b->IsChecked() != 0;
        if (equalUV_ && u_ != v_) {
          if (lastUVField_ == kUField) {
            v_ = u_;
            ShowCount(kVField, v_);
          } else {
            u_ = v_;
            ShowCount(kUField, u_);
          }
        }
      } else if (b->IsIndeterminate()) {
        // A click never leaves a box undecided.
        b->SetChecked(0);
      }
      return;
    }
    case BTN_CLICKED:
      if (controlId == kIdOk) {
        Accept();
        EndDialog(1);
      } else if (controlId == kIdCancel) {
        EndDialog(0);
      }
      return;
    default: return;
  }
}

std::int16_t RunObjectResDlg(ObjectResValues& values) {
  std::int16_t answer = 0;
  if (gObjectResDlgAnswerer) {
    answer = gObjectResDlgAnswerer(values);
  } else {
    zolObjectResDlgC dialog(&values);
    if (!dialog.GetSysObj()) {
      Log::Warning("The object resolution dialog is not available.");
      return 0;
    }
    answer = dialog.RunLoop();
  }
  values.BringIntoRange();
  return answer;
}
