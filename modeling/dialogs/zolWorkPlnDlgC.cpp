#include "dialogs/zolWorkPlnDlgC.h"

#include <cmath>
#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/StrUtils.h"
#include "dialogs/DialogConstants.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolInputSets.h"

namespace {

constexpr std::uint32_t kWorkPlnDlgTitleText = 2517, kEditTitleText = 5220, kWorkPlnDlgNameText = 2128,
                        kOriginText = 2518, kXAxisText = 2519, kYAxisText = 2520, kWorkPlnDlgYText = 135,
                        kWorkPlnDlgZText = 136, kDyText = 151, kDzText = 152, kWorkPlnDlgOkText = 128,
                        kNoPlaneText = 7404, kWorkPlnDlgErrorTitle = 2;
constexpr int kBottom = 151;
constexpr int kCancelShift = 112;
// Squared length below which a cross product is no direction.
constexpr double kNoArea = 1e-14;

WorkPlnDlgAnswerer gWorkPlnDlgAnswerer;

// One row: label, then X, Y and Z fields with their small labels between.
void AddRow(zolDialog* dialog, std::int32_t label, std::uint32_t caption, std::uint32_t yCaption,
            std::uint32_t zCaption, int top) {
  AddStaticText(dialog, label, DialogRect(3, top + 3, 66, top + 16), LanguageText(caption).c_str());
  new zolFloatControl(dialog, label + 1, 0, 0.0, DialogRect(70, top, 138, top + 21));
  AddStaticText(dialog, label + 2, DialogRect(142, top + 3, 163, top + 16), LanguageText(yCaption).c_str());
  new zolFloatControl(dialog, label + 3, 0, 0.0, DialogRect(167, top, 234, top + 21));
  AddStaticText(dialog, label + 4, DialogRect(238, top + 3, 259, top + 16), LanguageText(zCaption).c_str());
  new zolFloatControl(dialog, label + 5, 0, 0.0, DialogRect(263, top, 330, top + 21));
}

}  // namespace

void SetWorkPlnDlgAnswerer(WorkPlnDlgAnswerer answerer) { gWorkPlnDlgAnswerer = std::move(answerer); }

bool WorkPlaneAxesSpanPlane(const Pt3D& xAxis, const Pt3D& yAxis) {
  const Pt3D x = xAxis.Normalized(), y = yAxis.Normalized();
  const Pt3D n = Pt3DCross(x, y);
  const double area = n.x * n.x + n.y * n.y + n.z * n.z;
  return std::isfinite(area) && area >= kNoArea;
}

zolWorkPlnDlgC::zolWorkPlnDlgC(int options, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText((options & kEditTitle) ? kEditTitleText : kWorkPlnDlgTitleText).c_str(),
                DialogRect(50, 50, 384, (options & kNameShown) ? kBottom + kNameRowHeight : kBottom),
                style | DialogOwnerFlag(), nullptr, "Define Work Plane"),
      options_(options) {
  if (!sysObj) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  const int d = (options_ & kNameShown) ? kNameRowHeight : 0;
  if (options_ & kNameShown) {
    AddStaticText(this, kNameLabel, DialogRect(3, 6, 66, 19), LanguageText(kWorkPlnDlgNameText).c_str());
    auto* field = new zolEditControl(this, kName, 0, "", DialogRect(70, 3, 234, 24));
    field->SetLimit(static_cast<int>(kMaxName));
    if (options_ & kNameReadOnly) DisableControl(kName);
  }
  AddRow(this, kOriginLabel, kOriginText, kWorkPlnDlgYText, kWorkPlnDlgZText, d + 3);
  AddRow(this, kXAxisLabel, kXAxisText, kDyText, kDzText, d + 26);
  AddRow(this, kYAxisLabel, kYAxisText, kDyText, kDzText, d + 49);
  const zolRect ok = DialogRect(74, d + 76, 149, d + 98);
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kWorkPlnDlgOkText).c_str(), ok);
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(),
                        DialogRect(74 + kCancelShift, d + 76, 149 + kCancelShift, d + 98));
  originSet_ = std::make_unique<zolInputSetXYZ>(this, 1, 0, kOriginLabel, kOriginX, kOriginLabel + 2, kOriginY,
                                                kOriginLabel + 4, kOriginZ);
  xAxisSet_ = std::make_unique<zolInputSetVector>(this, 1, 0, kXAxisLabel, kXAxisX, kXAxisLabel + 2, kXAxisY,
                                                  kXAxisLabel + 4, kXAxisZ);
  yAxisSet_ = std::make_unique<zolInputSetVector>(this, 1, 0, kYAxisLabel, kYAxisX, kYAxisLabel + 2, kYAxisY,
                                                  kYAxisLabel + 4, kYAxisZ);
  AddInputSet(originSet_.get(), 0);
  AddInputSet(xAxisSet_.get(), 0);
  AddInputSet(yAxisSet_.get(), 0);
}

zolWorkPlnDlgC::~zolWorkPlnDlgC() {
  if (!sysObj) return;
  SaveLayout();
  SetActiveInputSet(nullptr);
}

void zolWorkPlnDlgC::SetName(const char* text) {
  name_ = text ? text : "";
  if (name_.size() > kMaxName) name_.resize(kMaxName);
}

const char* zolWorkPlnDlgC::GetName(char* buffer, std::size_t size) const {
  if (!buffer || size == 0) return name_.c_str();
  StrCopyN(buffer, name_.c_str(), static_cast<std::int32_t>(size));
  return buffer;
}

void zolWorkPlnDlgC::ShowValues() {
  if (options_ & kNameShown) SetControlText(kName, name_.c_str());
  originSet_->SetValues(origin, 1);
  xAxisSet_->SetValues(xAxis, 1);
  yAxisSet_->SetValues(yAxis, 1);
}

bool zolWorkPlnDlgC::TakeFields() {
  auto read = [this](std::int32_t id, double fallback) {
    double value = fallback;
    return ParseControlValue(id, &value) && std::isfinite(value) ? value : fallback;
  };
  const Pt3D o{read(kOriginX, origin.x), read(kOriginY, origin.y), read(kOriginZ, origin.z)};
  Pt3D x{read(kXAxisX, xAxis.x), read(kXAxisY, xAxis.y), read(kXAxisZ, xAxis.z)};
  Pt3D y{read(kYAxisX, yAxis.x), read(kYAxisY, yAxis.y), read(kYAxisZ, yAxis.z)};
  if (!WorkPlaneAxesSpanPlane(x, y)) return false;
  if ((options_ & kNameShown) && !(options_ & kNameReadOnly)) {
    char text[kMaxName + 1] = {};
    GetControlText(kName, text, sizeof text);
    SetName(text);
  }
  x.Normalize();
  y.Normalize();
  origin = o;
  xAxis = x;
  yAxis = y;
  return true;
}

void zolWorkPlnDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == DLG_OPENED && controlId == kIdDialog) {
    ShowValues();
    return;
  }
  if (event->reason != BTN_CLICKED) return;
  if (controlId == kIdOk) {
    event->handled = 1;
    if (!TakeFields()) {
      ShowMessageBox(kMessageBoxInformation, LanguageText(kNoPlaneText).c_str(),
                     LanguageText(kWorkPlnDlgErrorTitle).c_str());
      return;
    }
    EndDialog(1);
  } else if (controlId == kIdCancel) {
    event->handled = 1;
    EndDialog(0);
  }
}

std::int16_t zolWorkPlnDlgC::Run() {
  if (gWorkPlnDlgAnswerer) {
    const std::int16_t answer = gWorkPlnDlgAnswerer(*this);
    SetName(name_.c_str());
    return answer;
  }
  if (!sysObj) {
    Log::Warning("The work plane dialog cannot be shown.");
    return 0;
  }
  return RunLoop() == 1 ? 1 : 0;
}
