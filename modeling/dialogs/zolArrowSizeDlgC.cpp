#include "dialogs/zolArrowSizeDlgC.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/zolInputStrDlgC.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kArrowSizeDlgCaptionText = 2151, kSimpleLengthText = 2152, kLengthText = 2153,
                        kArrowSizeDlgWidthText = 2154, kSizeText = 2155, kArrowSizeDlgAngleText = 2156,
                        kArrowSizeDlgOkText = 128;
constexpr const char* kArrowSizeDlgSettingsName = "Arrow Sizes";
constexpr std::int32_t kUpperGroup = 110, kLowerGroup = 111, kFirstLabel = 112, kFirstPicture = 120;
constexpr std::int32_t kDotTickPicture = 10080, kSidePicture = 10081, kHeadPicture = 10082;
constexpr std::uint16_t kArrowSizeDlgAngleFlags = 5;

ArrowSizeAnswerer gArrowSizeDlgAnswerer;

std::string PrefixedCaption(const char* prefix) {
  const std::string own = LanguageText(kArrowSizeDlgCaptionText);
  return prefix && *prefix ? std::string(prefix) + " " + own : own;
}

// The layout's height, and its width with the pictures beside their fields.
constexpr int kDialogHeight = 209, kLayoutWidth = 209;

int DialogWidth(const std::string& caption) { return WidthForCaption(caption.c_str(), kLayoutWidth); }

}  // namespace

zolArrowSizeDlgC::zolArrowSizeDlgC(ArrowSize* arrow, bool lengthMixed, bool widthMixed, const char* captionPrefix,
                                   std::uint32_t value, std::uint32_t style)
    : zolDialog(kIdDialog, PrefixedCaption(captionPrefix).c_str(),
                DialogRect(0, 0, DialogWidth(PrefixedCaption(captionPrefix)), kDialogHeight), style | DialogOwnerFlag(),
                nullptr, kArrowSizeDlgSettingsName),
      arrow_(arrow),
      backup_(arrow ? *arrow : ArrowSize{}),
      lengthMixed_(lengthMixed),
      widthMixed_(widthMixed) {
  (void)value;
  if (!sysObj || !arrow) return;
  LoadLayout(0x10000000, 0);
  const int w = DialogWidth(PrefixedCaption(captionPrefix));
  AddGroupBox(this, kUpperGroup, DialogRect(4, 2, w - 4, 40), "");
  AddGroupBox(this, kLowerGroup, DialogRect(4, 44, w - 4, 172), "");
  // Each field with its label; the pictures stand beside the fields they explain.
  struct Row {
    std::int32_t id;
    std::uint32_t text;
    int top;
    std::int32_t picture;
  } rows[] = {{kSimpleLength, kSimpleLengthText, 10, kDotTickPicture},
              {kLength, kLengthText, 52, kHeadPicture},
              {kWidth, kArrowSizeDlgWidthText, 80, 0},
              {kSize, kSizeText, 112, kSidePicture},
              {kAngle, kArrowSizeDlgAngleText, 140, 0}};
  std::int32_t label = kFirstLabel, picture = kFirstPicture;
  for (const Row& r : rows) {
    AddStaticText(this, label++, DialogRect(10, r.top + 3, 90, r.top + 21), LanguageText(r.text).c_str());
    new zolEditControl(this, r.id, 0, "", DialogRect(92, r.top, 150, r.top + 22));
    if (r.picture)
      (new zolBitmapBtnControl(this, picture++, r.picture, 0, DialogRect(156, r.top - 2, 202, r.top + 23)))->Disable();
  }
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kArrowSizeDlgOkText).c_str(), DialogRect(10, 180, w / 2 - 3, 202));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(w / 2 + 3, 180, w - 10, 202));
  UpdateArrowFields(0);
}

zolArrowSizeDlgC::~zolArrowSizeDlgC() { SaveLayout(); }

void zolArrowSizeDlgC::ShowLength(std::int32_t id, double inches, bool empty) {
  if (empty)
    SetControlText(id, "");
  else
    SetControlNumber(id, InchesToUnit(inches, kDocumentUnit), 0);
}

void zolArrowSizeDlgC::UpdateArrowFields(std::int32_t edited) {
  if (updating_ || !arrow_) return;
  if (edited != 0) {
    double value = 0;
    if (edited == kAngle) {
      // An angle may carry its units: 22.5, 22d30m, 22°30'.
      if (!ParseControlValue(kAngle, &value)) return;
    } else {
      char text[128] = {};
      GetControlText(edited, text, sizeof text);
      if (!ReadInputValue(text, &value)) return;
    }
    bool taken = false;
    switch (edited) {
      case kSimpleLength:
      case kLength: taken = arrow_->SetLength(UnitToInches(value, kDocumentUnit)); break;
      case kWidth: taken = arrow_->SetWidth(UnitToInches(value, kDocumentUnit)); break;
      case kSize: taken = arrow_->SetSize(UnitToInches(value, kDocumentUnit)); break;
      case kAngle: taken = arrow_->SetAngle(value); break;
      default: break;
    }
    if (!taken) return;
    // Once a value is typed the selection's lengths and widths agree.
    if (edited != kWidth) lengthMixed_ = false;
    if (edited != kLength && edited != kSimpleLength) widthMixed_ = false;
  }
  updating_ = true;
  const bool opening = edited == 0;
  const bool sizeUnknown = opening && (lengthMixed_ || widthMixed_);
  if (edited != kSimpleLength) ShowLength(kSimpleLength, arrow_->length, opening && lengthMixed_);
  if (edited != kLength && (opening || edited == kSimpleLength || edited == kSize || edited == kAngle))
    ShowLength(kLength, arrow_->length, opening && lengthMixed_);
  if (edited != kWidth && edited != kLength) ShowLength(kWidth, arrow_->width, opening && widthMixed_);
  if (edited != kSize && edited != kAngle) {
    ShowLength(kSize, arrow_->Size(), sizeUnknown);
    if (sizeUnknown)
      SetControlText(kAngle, "");
    else
      SetControlAngle(kAngle, arrow_->Angle(), kArrowSizeDlgAngleFlags);
  }
  if (opening)
    if (auto* first = dynamic_cast<zolEditControl*>(FindControlById(kSimpleLength))) first->SelectAll();
  updating_ = false;
}

void zolArrowSizeDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == EDIT_TEXTCHANGE && controlId >= kSimpleLength && controlId <= kAngle) {
    if (zolControl* c = FindControlById(controlId); c && c->IsSettingText()) return;
    UpdateArrowFields(controlId);
  } else if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    EndDialog(1);
  } else if (event->reason == BTN_CLICKED && controlId == kIdCancel) {
    if (arrow_) *arrow_ = backup_;
    EndDialog(0);
  } else if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    EndDialog(0);
  }
}

void SetArrowSizeAnswerer(ArrowSizeAnswerer answerer) { gArrowSizeDlgAnswerer = std::move(answerer); }

bool RunArrowSizeDlg(ArrowSize* arrow, bool lengthMixed, bool widthMixed, const char* captionPrefix) {
  if (!arrow) return false;
  if (gArrowSizeDlgAnswerer) {
    ArrowSize edited = *arrow;
    if (!gArrowSizeDlgAnswerer(edited)) return false;
    *arrow = edited;
    return true;
  }
  ArrowSize working = *arrow;
  zolArrowSizeDlgC dialog(&working, lengthMixed, widthMixed, captionPrefix, 0, 1);
  if (!dialog.GetSysObj()) {
    Log::Warning("The arrow sizes dialog is not available.");
    return false;
  }
  if (dialog.RunLoop() != 1) return false;
  *arrow = working;
  return true;
}
