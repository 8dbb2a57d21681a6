#include "dialogs/zolViewPropsDlgC.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "base/Folder.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/SheetViews.h"
#include "dialogs/DialogConstants.h"
#include "display/view/ModelWindowData.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "display/view/ViewData.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolInputSets.h"

namespace {

constexpr const char* kViewPropsDlgSettingsName = "View Properties";
constexpr const char* kCreateByKey = "CreateBy";
constexpr std::size_t kCreateByLength = 63;
constexpr std::size_t kViewPropsDlgNameLength = 255;
constexpr std::uint32_t kEditTitle = 2539, kNewTitle = 2550, kViewPropsDlgNameGroup = 2551, kOrientationGroup = 2552;
constexpr std::uint32_t kPointLabels[9] = {2553, 2554, 2555, 2556, 2557, 2558, 3228, 3229, 3230};
constexpr std::uint32_t kModeItems[3] = {2559, 2560, 2561};
constexpr std::uint32_t kAzimuthText = 2562, kElevationText = 2563;
constexpr std::uint32_t kRotationTexts[3] = {2564, 2565, 2566};
constexpr std::uint32_t kPerspectiveText = 5097, kViewPropsDlgDistanceText = 5098, kViewPropsDlgAngleText = 10111;
constexpr std::uint32_t kViewPropsDlgOkText = 128, kViewPropsDlgApplyText = 2159;
constexpr std::uint32_t kViewPropsDlgEmptyNameText = 3018, kViewPropsDlgNameTakenText = 3019, kErrorCaption = 809;
constexpr std::uint32_t kNoCameraText = 9531, kNoDistanceText = 9532;
constexpr std::int16_t kViewPropsDlgPlaces = 4;
// A view without an eye distance shows (and is given) this one.
constexpr double kDefaultEyeDistance = 100.0;
constexpr double kSameAngle = 1e-9;
constexpr double kDegrees = 180.0 / std::numbers::pi;

ViewPropsDlgAnswerer gViewPropsDlgAnswerer;

// The listed user view the view was switched from, found by its name.
ViewData* ListedUserView(const std::string& name) {
  for (ViewData& v : CurrentDocumentViews().views)
    if (v.subType == ViewData::kUserView && name == v.Name()) return &v;
  return nullptr;
}

double EyeDistanceOf(const ViewClass& view) { return Pt3DDistance(view.eye, view.target); }

// The eye moved along the line of sight to the distance from the target.
void SetEyeDistance(ViewClass& view, double distance) {
  Pt3D sight = view.eye - view.target;
  if (!(distance > 0) || !std::isfinite(distance) || sight.Normalize() == 0) return;
  view.eye = view.target + distance * sight;
}

Pt3D Turned(const Pt3D& p, const Xform3D& xf) {
  Pt3D out;
  Xform3D::TransformPoint(&out, p, xf);
  return out;
}

}  // namespace

std::string zolViewPropsDlgC::FieldText(std::int32_t id) {
  char text[64] = {};
  GetControlText(id, text, sizeof text);
  return text;
}

bool zolViewPropsDlgC::TypedValue(std::int32_t id, const std::string& shown, double* value) {
  // The shown text is rounded: only a text the user changed is read.
  if (FieldText(id) == shown) return false;
  double typed = 0;
  if (!GetControlValue(id, &typed) || !std::isfinite(typed)) return false;
  *value = typed;
  return true;
}

void zolViewPropsDlgC::ShowDistanceAndAngle() {
  const ViewClass* shown = view_ ? view_ : WindowView();
  if (!shown) return;
  eyeDistance_ = EyeDistanceOf(*shown);
  if (!(eyeDistance_ > 0)) eyeDistance_ = kDefaultEyeDistance;
  shownAngle_ = shown->GetFieldOfView(1);
  if (auto* field = dynamic_cast<zolFloatControl*>(FindControlById(kDistance))) field->SetInitialValue(eyeDistance_);
  if (auto* field = dynamic_cast<zolFloatControl*>(FindControlById(kAngle))) field->SetInitialValue(shownAngle_ * kDegrees);
  shownDistanceText_ = FieldText(kDistance);
  shownAngleText_ = FieldText(kAngle);
}

zolViewPropsDlgC::zolViewPropsDlgC(ViewClass* view, std::int16_t createNew)
    : zolDialog(kIdDialog, LanguageText(view ? kEditTitle : kNewTitle).c_str(), DialogRect(50, 50, 476, 250),
                kDlgModal | DialogOwnerFlag(), nullptr, kViewPropsDlgSettingsName),
      view_(view),
      createNew_(static_cast<std::int16_t>(createNew || !view ? 1 : 0)) {
  const ViewClass* source = view ? view : WindowView();
  if (!sysObj || !source) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  perspective_ = ViewClass::IsPerspective(source) ? 1 : 0;
  eye_ = source->eye;
  target_ = source->target;
  up_ = source->up;
  Pt3DToAzimuthElevation(eye_, &azimuth_, &elevation_);
  name_ = createNew_ ? MakeUniqueViewName(source->name) : source->name;

  AddGroupBox(this, -1, DialogRect(6, 2, 250, 44), LanguageText(kViewPropsDlgNameGroup).c_str());
  auto* nameField = new zolEditControl(this, kName, 0, name_.c_str(), DialogRect(14, 18, 242, 38));
  nameField->SetLimit(static_cast<int>(kViewPropsDlgNameLength));
  AddGroupBox(this, -1, DialogRect(6, 48, 340, 146), LanguageText(kOrientationGroup).c_str());
  auto* modes = new zolDropDownControl(this, kMode, 0, DialogRect(14, 64, 200, 86));
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 3; ++row) {
      const std::int32_t label = kFirstLabel + 6 * column + 2 * row;
      const int left = 14 + 108 * column, top = 92 + 18 * row;
      AddStaticText(this, label, DialogRect(left, top + 2, left + 50, top + 16),
                    LanguageText(kPointLabels[3 * column + row]).c_str());
      new zolFloatControl(this, label + 1, 0, 0.0, DialogRect(left + 52, top, left + 104, top + 17));
    }
  auto* box = new zolCheckBtnControl(this, kPerspective, 0, LanguageText(kPerspectiveText).c_str(),
                                     DialogRect(14, 152, 120, 170), nullptr);
  box->SetChecked(perspective_);
  AddStaticText(this, kDistanceLabel, DialogRect(124, 154, 200, 168), LanguageText(kViewPropsDlgDistanceText).c_str());
  new zolFloatControl(this, kDistance, 0, 0.0, DialogRect(204, 152, 270, 169));
  AddStaticText(this, kAngleLabel, DialogRect(124, 174, 200, 188), LanguageText(kViewPropsDlgAngleText).c_str());
  new zolFloatControl(this, kAngle, 0, 0.0, DialogRect(204, 172, 270, 189));
  ShowDistanceAndAngle();
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kViewPropsDlgOkText).c_str(), DialogRect(350, 8, 418, 30));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(350, 36, 418, 58));
  new zolPushBtnControl(this, kIdApply, 0, LanguageText(kViewPropsDlgApplyText).c_str(), DialogRect(350, 64, 418, 86));
  for (std::uint32_t item : kModeItems) modes->AddItem(LanguageText(item).c_str());

  eyeSet_ = std::make_unique<zolInputSetXYZ>(this, 1, 0, 103, 104, 105, 106, 107, 108);
  targetSet_ = std::make_unique<zolInputSetXYZ>(this, 1, 0, 109, 110, 111, 112, 113, 114);
  upSet_ = std::make_unique<zolInputSetVector>(this, 1, 0, 115, 116, 117, 118, 119, 120);
  emptySet_ = std::make_unique<zolInputSet>(this, 1);
  AddInputSet(eyeSet_.get(), 0);
  AddInputSet(targetSet_.get(), 0);
  AddInputSet(emptySet_.get(), 0);
  AddInputSet(upSet_.get(), 0);
  built_ = true;

  // Only a user view's name and orientation are the user's to change.
  if (!createNew_ && view_->subType != ViewData::kUserView) {
    DisableControl(kMode);
    DisableControl(kName);
    for (std::int32_t id = kFirstLabel; id <= kLastField; ++id) DisableControl(id);
  }
}

zolViewPropsDlgC::~zolViewPropsDlgC() {
  if (!sysObj) return;
  SaveLayout();
  SetActiveInputSet(nullptr);
}

void zolViewPropsDlgC::ReadField(std::int32_t id, double* value) {
  double typed = 0;
  if (GetControlValue(id, &typed) && std::isfinite(typed)) *value = typed;
}

void zolViewPropsDlgC::StoreFields() {
  switch (mode_) {
    case kPointsMode: {
      Pt3D* points[3] = {&eye_, &target_, &up_};
      for (int column = 0; column < 3; ++column) {
        const std::int32_t first = kFirstLabel + 1 + 6 * column;
        ReadField(first, &points[column]->x);
        ReadField(first + 2, &points[column]->y);
        ReadField(first + 4, &points[column]->z);
      }
      break;
    }
    case kAnglesMode:
      ReadField(104, &azimuth_);
      ReadField(110, &elevation_);
      break;
    case kRotationMode:
      ReadField(104, &rotation_.x);
      ReadField(106, &rotation_.y);
      ReadField(108, &rotation_.z);
      // Each turn is taken from the view as it then is.
      for (std::int32_t id : {104, 106, 108}) SetControlNumber(id, 0.0, kViewPropsDlgPlaces);
      break;
    default:
      break;
  }
}

void zolViewPropsDlgC::ShowMode() {
  const bool points = mode_ == kPointsMode;
  eyeSet_->enabled = targetSet_->enabled = upSet_->enabled = points ? 1 : 0;
  emptySet_->enabled = points ? 0 : 1;
  SetActiveInputSet(points ? static_cast<zolInputSet*>(eyeSet_.get()) : emptySet_.get());
  for (std::int32_t id = kFirstLabel; id <= kLastField; ++id) ShowControl(id, 0);
  const auto show = [this](std::int32_t label, std::uint32_t text, double value) {
    SetControlText(label, LanguageText(text).c_str());
    SetControlNumber(label + 1, value, kViewPropsDlgPlaces);
    ShowControl(label, 1);
    ShowControl(label + 1, 1);
  };
  switch (mode_) {
    case kPointsMode: {
      const Pt3D* points[3] = {&eye_, &target_, &up_};
      for (int column = 0; column < 3; ++column) {
        const std::int32_t first = kFirstLabel + 6 * column;
        show(first, kPointLabels[3 * column], points[column]->x);
        show(first + 2, kPointLabels[3 * column + 1], points[column]->y);
        show(first + 4, kPointLabels[3 * column + 2], points[column]->z);
      }
      break;
    }
    case kAnglesMode:
      show(103, kAzimuthText, azimuth_);
      show(109, kElevationText, elevation_);
      break;
    case kRotationMode:
      for (int i = 0; i < 3; ++i) show(103 + 2 * i, kRotationTexts[i], (&rotation_.x)[i]);
      break;
    default:
      break;
  }
}

void zolViewPropsDlgC::ChangeMode() {
  if (!built_) return;
  StoreFields();
  auto* modes = dynamic_cast<zolDropDownControl*>(FindControlById(kMode));
  std::int32_t index = -1;
  if (!modes || !modes->GetSelection(&index, nullptr, 0) || index < 0 || index > 2) return;
  mode_ = static_cast<std::int16_t>(index + kPointsMode);
  ShowMode();
}

void zolViewPropsDlgC::Open() {
  if (!built_) {
    EndDialog(0);
    return;
  }
  SetControlText(kName, name_.c_str());
  auto* modes = dynamic_cast<zolDropDownControl*>(FindControlById(kMode));
  const IniFile settings(DialogSettingsFilePath(), false);
  std::string last = settings.GetString(kViewPropsDlgSettingsName, kCreateByKey);
  if (last.size() > kCreateByLength) last.resize(kCreateByLength);
  std::int32_t index = -1;
  if (last.empty() || !modes->SelectText(last.c_str()) || !modes->GetSelection(&index, nullptr, 0) || index < 0)
    modes->SetSelection(0);
  ChangeMode();
}

bool zolViewPropsDlgC::NameIsFree(const std::string& name) const {
  const ViewClass* edited = view_;
  if (!createNew_ && edited && StrCompareNoCase(name.c_str(), edited->name.c_str()) == 0) return true;
  for (const ViewData& v : CurrentDocumentViews().views)
    if (StrCompareNoCase(name.c_str(), v.Name()) == 0) return false;
  return true;
}

bool zolViewPropsDlgC::Apply() {
  if (applying_ || !built_) return false;
  applying_ = true;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{applying_};

  char text[kViewPropsDlgNameLength + 1] = {};
  GetControlText(kName, text, sizeof text);
  const std::string name = text;
  if (name.empty()) {
    MessageBox(kDialogBoxInformation, LanguageText(kViewPropsDlgEmptyNameText).c_str(),
               LanguageText(kErrorCaption).c_str());
    return false;
  }
  if (!NameIsFree(name)) {
    MessageBox(kDialogBoxInformation, LanguageText(kViewPropsDlgNameTakenText).c_str(),
               LanguageText(kErrorCaption).c_str());
    return false;
  }
  // An eye at the target or behind it gives no perspective to show.
  double distance = eyeDistance_;
  const bool typedDistance = TypedValue(kDistance, shownDistanceText_, &distance);
  if (typedDistance && !(distance > 0)) {
    MessageBox(kDialogBoxInformation, LanguageText(kNoDistanceText).c_str(), LanguageText(kErrorCaption).c_str());
    return false;
  }
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kPerspective)))
    perspective_ = box->IsChecked() ? 1 : 0;
  typedDistance_ = typedDistance;
  eyeDistance_ = distance;
  StoreFields();
  if (!ApplyToView(name)) {
    MessageBox(kDialogBoxInformation, LanguageText(kNoCameraText).c_str(), LanguageText(kErrorCaption).c_str());
    return false;
  }
  // A drawing view being edited shows the model views it is made from.
  if (globals && globals->ActiveAuxView) static_cast<EntData*>(globals->ActiveAuxView)->Regenerate();

  if (auto* modes = dynamic_cast<zolDropDownControl*>(FindControlById(kMode))) {
    char caption[kCreateByLength + 1] = {};
    if (modes->GetSelectedText(caption, sizeof caption)) {
      IniFile settings(DialogSettingsFilePath());
      settings.SetString(kViewPropsDlgSettingsName, kCreateByKey, caption);
    }
  }
  return true;
}

bool zolViewPropsDlgC::ApplyToView(const std::string& name) {
  ViewClass* windowView = WindowView();
  ViewClass* source = view_ ? view_ : windowView;
  if (!source) return false;
  Pt3D eye = eye_, target = target_, up = source->up;
  switch (mode_) {
    case kPointsMode:
      up = up_;
      break;
    case kAnglesMode: {
      const double d = Pt3DDistance(source->eye, source->target);
      Pt3D direction;
      Pt3DFromAzimuthElevation(&direction, azimuth_, elevation_);
      if (direction.Normalize() == 0) direction = {0, 0, 1};
      eye = d * direction;
      target = {0, 0, 0};
      Pt3D first, second;
      if (Pt3DAxesFromDirection(eye, &first, &second)) up = second;
      break;
    }
    case kRotationMode: {
      eye = source->eye;
      const Pt3D axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
      const double angles[3] = {rotation_.x, rotation_.y, rotation_.z};
      // X first, then Y, then Z: each turn acts on the result of the last.
      for (int i = 0; i < 3; ++i) {
        if (angles[i] == 0) continue;
        Xform3D step;
        Xform3DRotation(source->target, axes[i], -angles[i], &step);
        eye = Turned(eye, step);
        Xform3D::TransformDirections(1, &up, step);
      }
      rotation_ = {};
      break;
    }
    default:
      return false;
  }
  // An eye on the target, or an up direction along the line of sight,
  // gives no camera: nothing is changed.
  Pt3D sight = target - eye;
  if (!(sight.Normalize() > 0) || !(Pt3DCross(sight, up).Length() > 1e-9 * up.Length()) ||
      !(up.Length() > 0))
    return false;
  eye_ = eye;
  target_ = target;
  up_ = up;

  const Pt3D keptMin = windowView ? windowView->windowMin : source->windowMin;
  const Pt3D keptMax = windowView ? windowView->windowMax : source->windowMax;
  ViewClass* edited = view_;
  if (edited) {
    const std::string oldName = edited->name;
    ViewData* listed = edited->subType == ViewData::kUserView ? ListedUserView(oldName) : nullptr;
    edited->name = name;
    if (!edited->LookAt(eye, target, up)) {
      edited->name = oldName;
      return false;
    }
    if (listed) *listed = CaptureView(*edited, name);
  } else {
    if (!NewStoredView(eye, target, up, ViewData::kUserView, name.c_str())) {
      return false;
    }
    edited = WindowView();
    if (!edited) return false;
    edited->SetViewBox(keptMin.x, keptMin.y, 0, keptMax.x, keptMax.y, 0, 0);
    view_ = edited;
    createNew_ = 0;
    SetTitle(LanguageText(kEditTitle).c_str());
  }
  if (typedDistance_) SetEyeDistance(*edited, eyeDistance_);
  edited->perspective = perspective_ ? 1 : 0;

  // Only a changed angle is applied, so that OK keeps the zoom.
  double typedAngle = 0;
  if (TypedValue(kAngle, shownAngleText_, &typedAngle) && std::fabs(typedAngle / kDegrees - shownAngle_) > kSameAngle)
    edited->SetFieldOfView(typedAngle / kDegrees);
  ShowDistanceAndAngle();
  if (ViewData* listed = edited->subType == ViewData::kUserView ? ListedUserView(name) : nullptr)
    *listed = CaptureView(*edited, name);
  StoredViewsChanged();
  SetViewChanged(1);
  if (edited == WindowView() || edited == gCurView) {
    edited->DoCommand(1001);
    RefreshScreenExtents(1);
  }
  return true;
}

void zolViewPropsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  switch (event->reason) {
    case DLG_OPENED:
      if (controlId == kIdDialog) Open();
      return;
    case LIST_SELCHANGE:
      if (controlId == kMode) ChangeMode();
      return;
    case BTN_CLICKED:
      if (controlId == kIdOk) {
        if (Apply()) EndDialog(1);
        event->handled = 1;
      } else if (controlId == kIdApply) {
        Apply();
        event->handled = 1;
      } else if (controlId == kIdCancel) {
        EndDialog(0);
        event->handled = 1;
      }
      return;
    case DLG_CLOSEREQ:
      if (event->group == kGroupDialog) EndDialog(0);
      return;
    default:
      return;
  }
}

std::int16_t RunViewPropsDlg(std::int16_t createNew, ViewClass* view) {
  zolViewPropsDlgC dialog(view, createNew);
  if (!dialog.GetSysObj()) {
    Log::Warning("The view properties dialog is not available.");
    return 0;
  }
  if (gViewPropsDlgAnswerer) return gViewPropsDlgAnswerer(dialog);
  return dialog.RunLoop();
}

void SetViewPropsDlgAnswerer(ViewPropsDlgAnswerer answerer) { gViewPropsDlgAnswerer = std::move(answerer); }
