/*
 * Builds the dialog, keeps an edited RenderParams in step with its controls and hands the result
 * to the model. The runner must call SetRecord before the dialog runs, since Open fills the
 * controls from the record when the window opens. From then on each control event writes straight
 * into the record, and DoDialog finishes by asking _IsComplete whether OK and the library button
 * may be used. The type decides which pictures and placement fields are enabled. Cancel needs no
 * undoing, because the edits were made on a copy that is simply discarded.
 */
#include "dialogs/zolLwEnvMapSettingsDlgC.h"

#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/AsciiCase.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/RenderDlgRun.h"
#include "rurarivadev/EnvMapImageSizes.h"
#include "rurarivadev/RenderUtils.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolFilesDropDownControl.h"
#include "ui/zolInputSets.h"
#include "undo/UndoManager.h"
#include "windows/system/Window.h"

namespace {

constexpr std::uint32_t kLwEnvMapSettingsDlgTitleText = 5434, kLwEnvMapSettingsDlgGroupText = 5435,
                        kTypeLabelText = 5436, kFirstTypeText = 5437, kPicturesText = 5444, kFirstPictureText = 5445,
                        kLwEnvMapSettingsDlgCentreText = 5451, kLwEnvMapSettingsDlgSizeText = 5452, kAddText = 5890,
                        kLwEnvMapSettingsDlgOkText = 128, kOversizedText = 5788, kOversizedListText = 5789,
                        kOversizedCaption = 5790;
constexpr std::uint32_t kAxisTexts[3] = {2546, 2163, 2547};
constexpr const char* kLwEnvMapSettingsDlgSettingsName = "LWEnvMapSet";
constexpr const char* kCubeLabels[kEnvMapImages] = {"X+", "X-", "Y+", "Y-", "Z+", "Z-"};
constexpr std::int32_t kAxisFields[3] = {zolLwEnvMapSettingsDlgC::kX, zolLwEnvMapSettingsDlgC::kY,
                                         zolLwEnvMapSettingsDlgC::kZ};
constexpr FolderID kLwEnvMapSettingsDlgTexturesFolder = 12;
// The type names have consecutive text numbers, 5437 to 5443. A type's place in the list is also
// the value stored in the record, so the order of the texts must match the kEnvMap values.
constexpr int kTypes = 7;

// The cube kinds use six pictures; the other kinds use the first one alone.
bool IsCube(std::int16_t type) { return type == kEnvMapCube || type == kEnvMapFixedCube; }
// The fixed kinds are the ones that have a centre and a size, or automatic placement.
bool IsFixed(std::int16_t type) { return type == kEnvMapFixedCube || type == kEnvMapFixedCross; }
double& Axis(Pt3D& p, int k) { return k == 0 ? p.x : k == 1 ? p.y : p.z; }

}  // namespace

zolLwEnvMapSettingsDlgC::zolLwEnvMapSettingsDlgC(std::uint32_t flags)
    : zolDialog(kIdDialog, LanguageText(kLwEnvMapSettingsDlgTitleText).c_str(), DialogRect(0, 0, 400, 333), flags,
                nullptr, kLwEnvMapSettingsDlgSettingsName) {
  // Without a window no control is created and centreSet_ stays null; the destructor tests for the
  // window again before it saves the layout.
  if (!GetSysObj()) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  AddGroupBox(this, kGroup, DialogRect(4, 2, 396, 294), LanguageText(kLwEnvMapSettingsDlgGroupText).c_str());
  AddStaticText(this, kTypeLabel, DialogRect(12, 22, 90, 40), LanguageText(kTypeLabelText).c_str());
  auto* types = new zolDropDownControl(this, kType, 0, DialogRect(92, 20, 250, 42));
  for (std::uint32_t t = 0; t < kTypes; ++t) types->AddItem(LanguageText(kFirstTypeText + t).c_str());
  AddGroupBox(this, kPictures, DialogRect(10, 50, 222, 288), LanguageText(kPicturesText).c_str());
  for (int k = 0; k < kEnvMapImages; ++k) {
    // Rows are 36 apart: picture 5 starts at 250 and its list ends at 274, inside the group box
    // that ends at 288. Its list has id 116, just below kCentreGroup at 117, so a seventh picture
    // would collide with the centre's ids.
    const int y = 70 + 36 * k;
    AddStaticText(this, PictureId(k) - 1, DialogRect(16, y + 3, 60, y + 21),
                  LanguageText(kFirstPictureText + static_cast<std::uint32_t>(k)).c_str());
    new zolFilesDropDownControl(this, PictureId(k), 0, DialogRect(62, y, 216, y + 24),
                                kLwEnvMapSettingsDlgTexturesFolder, "");
  }
  AddGroupBox(this, kCentreGroup, DialogRect(228, 50, 390, 146), LanguageText(kLwEnvMapSettingsDlgCentreText).c_str());
  for (int k = 0; k < 3; ++k) {
    const int y = 68 + 26 * k;
    AddStaticText(this, kAxisFields[k] - 1, DialogRect(236, y + 2, 256, y + 20), LanguageText(kAxisTexts[k]).c_str());
    new zolFloatControl(this, kAxisFields[k], 0, 0.0, DialogRect(258, y, 382, y + 20));
  }
  AddStaticText(this, kSizeLabel, DialogRect(230, 158, 300, 176), LanguageText(kLwEnvMapSettingsDlgSizeText).c_str());
  new zolFloatControl(this, kSize, 0, 0.0, DialogRect(302, 156, 390, 176));
  new zolCheckBtnControl(this, kAuto, 0, "Auto", DialogRect(230, 186, 390, 204), nullptr);
  new zolPushBtnControl(this, kAddToLibrary, 0, LanguageText(kAddText).c_str(), DialogRect(230, 214, 390, 238));
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kLwEnvMapSettingsDlgOkText).c_str(),
                        DialogRect(236, 302, 310, 326));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(316, 302, 390, 326));
  for (std::int32_t id : {kX, kY, kZ, kSize})
    if (auto* field = dynamic_cast<zolFloatControl*>(FindControlById(id))) field->SetLengthMode(1);
  // Each field is passed with the label before it, whose id is one lower. A failed allocation is
  // tolerated: the dialog then works without the input set.
  centreSet_ = new (std::nothrow) zolInputSetXYZ(this, 1, kCentreGroup, kX - 1, kX, kY - 1, kY, kZ - 1, kZ);
  if (centreSet_) AddInputSet(centreSet_, 0);
  FitWindowInWorkArea(this);
}

zolLwEnvMapSettingsDlgC::~zolLwEnvMapSettingsDlgC() {
  if (GetSysObj()) SaveLayout();
  delete centreSet_;
}

zolFilesDropDownControl* zolLwEnvMapSettingsDlgC::Picture(int k) const {
  return dynamic_cast<zolFilesDropDownControl*>(FindControlById(PictureId(k)));
}

// Pictures are matched by name without regard to case. A name that is not in the list selects
// nothing here, while the record goes on holding it. The type is already in the record, so
// _UpdateImageControls can set the enabled state at the end without waiting for a selection event.
void zolLwEnvMapSettingsDlgC::Open() {
  if (!record_) return;
  if (auto* types = dynamic_cast<zolDropDownControl*>(FindControlById(kType))) types->SetSelection(record_->type);
  for (int k = 0; k < kEnvMapImages; ++k) {
    zolFilesDropDownControl* list = Picture(k);
    const std::string& name = record_->image[k];
    std::int32_t count = 0;
    if (!list || name.empty() || !list->GetCount(&count)) continue;
    // The first two items are "none" and "other file".
    for (std::int32_t i = 2; i < count; ++i) {
      char text[1024] = {};
      if (list->GetItemText(i, text, sizeof text) && AsciiEqualNoCase(text, name)) {
        list->SetSelection(i);
        break;
      }
    }
  }
  _ShowCentre();
  if (auto* size = dynamic_cast<zolFloatControl*>(FindControlById(kSize))) size->SetInitialValue(record_->size);
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kAuto)))
    box->SetChecked(record_->fit_to_model ? 1 : 0);
  _UpdateImageControls();
}

// Call this after each change of type. Picture 0 is skipped by the enabling because every kind
// uses it; its label still changes, to "X+" for a cube. For a fixed cross, pictures 1 to 5 are
// disabled and the automatic box is enabled.
void zolLwEnvMapSettingsDlgC::_UpdateImageControls() {
  if (!record_ || !GetSysObj()) return;
  const bool cube = IsCube(record_->type);
  for (int k = 0; k < kEnvMapImages; ++k) {
    SetControlText(PictureId(k) - 1,
                   cube ? kCubeLabels[k] : LanguageText(kFirstPictureText + static_cast<std::uint32_t>(k)).c_str());
    if (k == 0) continue;
    EnableControl(PictureId(k) - 1, cube ? 1 : 0);
    EnableControl(PictureId(k), cube ? 1 : 0);
  }
  const bool fixed = IsFixed(record_->type);
  EnableControl(kAuto, fixed ? 1 : 0);
  _EnablePlacement(fixed ? 1 : 0);
}

// Centre and size can be typed when the kind is fixed and the automatic box is clear; a missing
// box counts as clear.
void zolLwEnvMapSettingsDlgC::_EnablePlacement(std::int16_t fixed) {
  if (!GetSysObj()) return;
  const auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kAuto));
  const std::int16_t on = fixed && !(box && box->IsChecked()) ? 1 : 0;
  // Relies on the ids running without a gap from the centre group (117) through the coordinates
  // and their labels to the size (125). The automatic box is 126 and must stay outside the range,
  // or checking it would disable it as well.
  for (std::int32_t id = kCentreGroup; id <= kSize; ++id) EnableControl(id, on);
  // Points picked in the drawing fill the centre only while it can be typed.
  SetInputSetUsable(centreSet_, on != 0);
}

void zolLwEnvMapSettingsDlgC::_ShowCentre() {
  if (!record_) return;
  // The fields show the document's unit; the record keeps inches.
  for (int k = 0; k < 3; ++k)
    if (auto* field = dynamic_cast<zolFloatControl*>(FindControlById(kAxisFields[k])))
      field->SetInitialValue(Axis(record_->centre, k));
}

// Reads the field and not the record: text that does not evaluate leaves the last good size in the
// record, so the record alone cannot tell that the entry is bad.
bool zolLwEnvMapSettingsDlgC::SizeValid() {
  zolControl* field = FindControlById(kSize);
  double typed = 0;
  // A box of no size gives the renderer no environment.
  return field && field->GetExpressionValue(&typed) && std::isfinite(typed) && typed > 0;
}

// Without a record this reports complete. The lists are asked first, and the record's name counts
// only where a list is missing.
std::int16_t zolLwEnvMapSettingsDlgC::_IsComplete() {
  if (!record_) return 1;
  auto chosen = [this](int k) {
    if (zolFilesDropDownControl* list = Picture(k)) {
      std::int32_t at = -1;
      // Rejects both no selection (-1) and the "none" item (0).
      return list->GetSelection(&at, nullptr, 0) && at > 0;
    }
    return !record_->image[k].empty();
  };
  bool all = true;
  for (int k = 0; k < kEnvMapImages; ++k) all = all && chosen(k);
  // Placed automatically, the map takes its size from the model.
  const bool placed = record_->fit_to_model || SizeValid();
  // A free cube needs its six pictures and ignores the size; a fixed cube needs both; a fixed
  // cross needs the first picture and the size. The remaining types need just the first picture.
  switch (record_->type) {
    case kEnvMapCube: return all ? 1 : 0;
    case kEnvMapFixedCube: return all && placed ? 1 : 0;
    case kEnvMapFixedCross: return chosen(0) && placed ? 1 : 0;
    default: return chosen(0) ? 1 : 0;
  }
}

void zolLwEnvMapSettingsDlgC::PictureChosen(int k) {
  zolFilesDropDownControl* list = Picture(k);
  if (!record_ || !list) return;
  std::int32_t at = -1;
  // An unfinished import returns below without touching the record, so the picture chosen earlier
  // stays in it.
  list->GetSelection(&at, nullptr, 0);
  // "Other file" left selected means the import was not finished.
  if (at == 1) return;
  record_->image[k] = list->SelectedFileName();
}

void zolLwEnvMapSettingsDlgC::CentreTyped(int axis) {
  zolControl* field = FindControlById(kAxisFields[axis]);
  double typed = 0;
  // Text set by the program also changes the field. Skipping it keeps the filling in _ShowCentre
  // from being converted and stored a second time.
  if (!record_ || !field || field->IsSettingText()) return;
  // Text that is half typed or not finite leaves the last good coordinate in place. In a document
  // in feet, typing 2 stores 24.
  if (field->GetExpressionValue(&typed) && std::isfinite(typed))
    Axis(record_->centre, axis) = UnitToInches(typed, kDocumentUnit);
}

void zolLwEnvMapSettingsDlgC::SizeTyped() {
  zolControl* field = FindControlById(kSize);
  double typed = 0;
  if (!record_ || !field || field->IsSettingText()) return;
  // Zero and negative sizes are stored too; SizeValid is what keeps OK disabled for them.
  if (field->GetExpressionValue(&typed) && std::isfinite(typed)) record_->size = UnitToInches(typed, kDocumentUnit);
}

void zolLwEnvMapSettingsDlgC::_DropOversizedImages() {
  if (!record_) return;
  const std::vector<std::string> dropped = DropOversizedEnvMapImages(*record_);
  if (dropped.empty()) return;
  std::string text = LanguageText(kOversizedText) + "\n" + LanguageText(kOversizedListText) + "\n";
  for (const std::string& name : dropped) text += name + "\n";
  ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(kOversizedCaption).c_str());
}

// The oversized pictures are removed before the dialog ends, so the runner receives the record
// without them. Completeness is tested by the caller, not here.
void zolLwEnvMapSettingsDlgC::Accept() {
  _DropOversizedImages();
  EndDialog(1);
}

// Branches that change something fall through to the common end, which marks the event handled and
// refreshes the two buttons; this also gives them their first state when the dialog opens. OK and
// Cancel return early, and other events leave unhandled.
void zolLwEnvMapSettingsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  if (reason == DLG_OPENED && controlId == kIdDialog) {
    Open();
  } else if (reason == LIST_SELCHANGE && controlId == kType) {
    std::int32_t at = -1;
    auto* types = dynamic_cast<zolDropDownControl*>(FindControlById(kType));
    if (!record_ || !types || !types->GetSelection(&at, nullptr, 0) || at < 0 || at >= kTypes) return;
    record_->type = static_cast<std::int16_t>(at);
    _UpdateImageControls();
  } else if (reason == LIST_SELCHANGE && controlId >= PictureId(0) && controlId <= PictureId(kEnvMapImages - 1) &&
             (controlId - kFirstPicture) % 2 == 0) {
    PictureChosen((controlId - kFirstPicture) / 2);
  } else if (reason == EDIT_TEXTCHANGE && (controlId == kX || controlId == kY || controlId == kZ)) {
    CentreTyped(controlId == kX ? 0 : controlId == kY ? 1 : 2);
  } else if (reason == EDIT_TEXTCHANGE && controlId == kSize) {
    SizeTyped();
  } else if (reason == CHK_CLICKED && controlId == kAuto) {
    const auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kAuto));
    if (record_ && box) record_->fit_to_model = box->IsChecked() ? 1 : 0;
    // Passing 1 is right because _UpdateImageControls enables this box for the fixed kinds only.
    _EnablePlacement(1);
  } else if (reason == BTN_CLICKED && controlId == kAddToLibrary) {
    if (_IsComplete()) _AddToLibrary();
  } else if (reason == BTN_CLICKED && controlId == kIdOk) {
    if (_IsComplete()) Accept();
    return;
  } else if ((reason == BTN_CLICKED && controlId == kIdCancel) ||
             (reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
    EndDialog(0);
    return;
  } else {
    return;
  }
  event->handled = 1;
  if (!GetSysObj()) return;
  const std::int16_t complete = _IsComplete();
  EnableControl(kIdOk, complete);
  EnableControl(kAddToLibrary, complete);
}

std::int16_t RunEnvMapSettingsDlg() {
  zolLwEnvMapSettingsDlgC dialog(kDlgModal | DialogOwnerFlag());
  const RenderParams* model = RENU_GetModelRenderParams(1);
  // A model without render parameters starts from default ones. The copy is what makes Cancel
  // harmless to the model.
  auto edited = std::make_unique<RenderParams>(model ? *model : RenderParams{});
  dialog.SetRecord(edited.get());
  if (RunRenderDlg(dialog) != 1) return 1;
  // The result is remembered so that CloseGroup is called only for a group that was really opened
  // here.
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kLwEnvMapSettingsDlgTitleText).c_str(), 1);
  // Ownership leaves the pointer here, so edited must not be used after this call.
  const bool kept = RENU_SetModelRenderParams(edited.release(), 1) != 0;
  if (grouped) gUndo->CloseGroup();
  // Marked only when the model took the record.
  if (kept) Window::SetModified(1);
  return 1;
}
