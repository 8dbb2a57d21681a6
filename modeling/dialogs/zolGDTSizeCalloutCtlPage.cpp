#include "dialogs/zolGDTSizeCalloutCtlPage.h"

#include <string>

#include "base/LanguageText.h"
#include "dimensions/GDTFrameData.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kGDTSizeCalloutCtlPageTabText = 3702, kNoCalloutText = 3749, kStyleText = 3703,
                        kReferenceText = 3704;
using SizeCalloutPage = zolGDTSizeCalloutCtlPage;
constexpr std::int32_t kValueIds[3] = {SizeCalloutPage::kNominal, SizeCalloutPage::kFirstValue,
                                       SizeCalloutPage::kSecondValue};
constexpr struct {
  std::int32_t radio;
  std::int16_t style;
} kStyles[] = {{SizeCalloutPage::kSizeOnly, 1},
               {SizeCalloutPage::kDeviations, 13},
               {SizeCalloutPage::kSymmetric, 2},
               {SizeCalloutPage::kStacked, 5},
               {SizeCalloutPage::kOneLine, 6}};

// Which value fields a style needs: the nominal except for the limits, the
// first except for the size alone, the second for deviations and limits.
bool Needed(int field, int style) {
  switch (field) {
    case 0: return style != 5 && style != 6;
    case 1: return style != 1;
    default: return style != 1 && style != 2;
  }
}

zolRect Shifted(zolRect r, int dx) {
  r.Offset(dx, 0);
  return r;
}

}  // namespace

zolGDTSizeCalloutCtlPage::zolGDTSizeCalloutCtlPage(zolDialog* dialog, std::int32_t pageFlags)
    : zolGDTCtlPage(dialog, kPageId, LanguageText(kGDTSizeCalloutCtlPageTabText).c_str(), pageFlags) {
  if (!dialog || !dialog->GetSysObj()) return;
  AddControl(new zolCheckBtnControl(dialog, kNoCallout, 0, LanguageText(kNoCalloutText).c_str(),
                                    DialogRect(250, 2, 400, 20), nullptr),
             0);
  AddControl(AddGroupBox(dialog, kStyleGroup, DialogRect(4, 20, 416, 70), LanguageText(kStyleText).c_str()), 0);
  AddControl(new zolRadioBtnControl(dialog, kSizeOnly, kCtlGroup, "32.00", DialogRect(10, 38, 64, 56)), 0);
  AddControl(new zolRadioBtnControl(dialog, kDeviations, 0, "32.00", DialogRect(66, 38, 120, 56)), 0);
  AddControl(AddStaticText(dialog, kUpperSample, DialogRect(120, 31, 154, 46), "+0.01"), 0);
  AddControl(AddStaticText(dialog, kLowerSample, DialogRect(120, 48, 154, 63), "-0.02"), 0);
  AddControl(new zolRadioBtnControl(dialog, kSymmetric, 0, "32.00 +/- 0.02", DialogRect(158, 38, 258, 56)), 0);
  AddControl(new zolRadioBtnControl(dialog, kStacked, 0, "", DialogRect(260, 38, 276, 56)), 0);
  AddControl(AddStaticText(dialog, kUpperLimitSample, DialogRect(278, 31, 312, 46), "32.01"), 0);
  AddControl(AddStaticText(dialog, kLowerLimitSample, DialogRect(278, 48, 312, 63), "31.08"), 0);
  AddControl(new zolRadioBtnControl(dialog, kOneLine, 0, "31.08 - 32.01", DialogRect(314, 38, 412, 56)), 0);
  AddControl(new zolEditControl(dialog, kCount, 0, "", DialogRect(4, 86, 34, 106)), 0);
  AddControl(AddStaticText(dialog, kTimes, DialogRect(36, 89, 46, 105), "X"), 0);
  AddControl(new DDFeature(dialog, kFeature, DialogRect(48, 84, 96, 300)), 0);
  AddControl(new zolEditControl(dialog, kNominal, 0, "", DialogRect(100, 86, 170, 106)), 0);
  AddControl(new zolEditControl(dialog, kFirstValue, 0, "", DialogRect(174, 76, 236, 96)), 0);
  AddControl(new zolEditControl(dialog, kSecondValue, 0, "", DialogRect(174, 98, 236, 118)), 0);
  AddControl(new DDMinMaxAvg(dialog, kQualifier, DialogRect(240, 84, 300, 300)), 0);
  AddControl(new DDTolType(dialog, kModifier, DialogRect(304, 84, 350, 300)), 0);
  AddControl(new zolCheckBtnControl(dialog, kReference, 0, LanguageText(kReferenceText).c_str(),
                                    DialogRect(354, 87, 404, 105), nullptr),
             0);
  // The captions under the fields they name.
  const struct {
    std::uint32_t text;
    int left, right;
  } captions[] = {{6182, 4, 46}, {6183, 48, 96}, {6184, 100, 170}, {6185, 174, 236}, {6186, 240, 300}, {6187, 304, 350}};
  std::int32_t id = kFirstCaption;
  for (const auto& c : captions)
    AddControl(AddStaticText(dialog, id++, DialogRect(c.left, 120, c.right, 134), LanguageText(c.text).c_str()), 0);
}

void zolGDTSizeCalloutCtlPage::Activate(std::int16_t show, std::int16_t focus) {
  zolGDTCtlPage::Activate(show, focus);
  if (show && record) Refresh();
}

void zolGDTSizeCalloutCtlPage::FillControls() {
  zolDialog* d = GetDialog();
  if (!record || !d) return;
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kNoCallout)))
    box->SetChecked(record->NoSizeCallout ? 1 : 0);
  for (const auto& s : kStyles)
    if (zolControl* radio = FindControlById(s.radio)) radio->SetRadioCheck(record->ToleranceType == s.style ? 1 : 0);
  if (zolControl* count = FindControlById(kCount)) {
    if (record->Count < 2)
      count->SetText("");
    else
      count->SetText(std::to_string(record->Count).c_str());
  }
  if (auto* list = dynamic_cast<zolGDTCodeList*>(FindControlById(kFeature))) list->SetCode(record->FeatureSymbol);
  if (auto* list = dynamic_cast<zolGDTCodeList*>(FindControlById(kQualifier))) list->SetCode(record->RangeWord);
  if (auto* list = dynamic_cast<zolGDTCodeList*>(FindControlById(kModifier))) list->SetCode(record->CalloutModifier);
  gdtdlg::ShowLength(d, kNominal, record->Value, 0);
  gdtdlg::ShowLength(d, kFirstValue, record->Upper, 0);
  gdtdlg::ShowLength(d, kSecondValue, record->Lower, 0);
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kReference)))
    box->SetChecked(record->Reference ? 1 : 0);
}

void zolGDTSizeCalloutCtlPage::Refresh() {
  UpdateCountLabel();
  LayoutValueEdits();
}

void zolGDTSizeCalloutCtlPage::UpdateCountLabel() {
  if (zolControl* times = FindControlById(kTimes)) times->SetEnabled(record && record->Count > 1 ? 1 : 0);
}

void zolGDTSizeCalloutCtlPage::LayoutValueEdits() {
  zolDialog* d = GetDialog();
  if (!d || !record) return;
  if (!homesKept) {
    for (int i = 0; i < 3; ++i) d->GetControlRect(kValueIds[i], &homes[i]);
    homesKept = true;
  }
  const zolRect& nominal = homes[0];
  zolRect target[3];
  bool placed[3] = {false, false, false};
  auto put = [&](int i, const zolRect& r) {
    target[i] = r;
    placed[i] = true;
  };
  auto level = [&](int i) {
    zolRect r = homes[i];
    r.top = nominal.top;
    r.bottom = nominal.bottom;
    return r;
  };
  switch (record->ToleranceType) {
    case 1: put(0, Shifted(homes[0], homes[0].Width() / 2)); break;
    case 2:
      put(0, homes[0]);
      put(1, level(1));
      break;
    case 5:
      put(1, Shifted(homes[1], -homes[1].Width() / 2));
      put(2, Shifted(homes[2], -homes[2].Width() / 2));
      break;
    case 6:
      put(1, nominal);
      put(2, level(2));
      break;
    case 13:
      for (int i = 0; i < 3; ++i) put(i, homes[i]);
      break;
    default: break;
  }
  for (int i = 0; i < 3; ++i) {
    zolControl* field = d->FindControlById(kValueIds[i]);
    if (!field) continue;
    if (placed[i]) field->SetRect(target[i], 1, 0);
    field->SetShown(placed[i] ? 1 : 0);
    field->SetEnabled(placed[i] ? 1 : 0);
  }
}

void zolGDTSizeCalloutCtlPage::ChooseStyle(std::int16_t style, std::int32_t radio) {
  for (const auto& s : kStyles)
    if (zolControl* r = FindControlById(s.radio)) r->SetRadioCheck(s.radio == radio ? 1 : 0);
  if (zolControl* r = FindControlById(radio)) r->SetFocus(1);
  record->ToleranceType = style;
  LayoutValueEdits();
}

void zolGDTSizeCalloutCtlPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || !record) return;
  if (controlId == kNoCallout && event->reason == CHK_CLICKED) {
    if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kNoCallout)))
      record->NoSizeCallout = box->IsChecked();
    Refresh();
    event->handled = 1;
    return;
  }
  if (event->reason == RADIO_CLICKED) {
    for (const auto& s : kStyles)
      if (s.radio == controlId) {
        record->ToleranceType = s.style;
        LayoutValueEdits();
        event->handled = 1;
        return;
      }
  }
  // A click on a sample text arrives as a button notice whose state may
  // show the primary button already up; a press of another button is none.
  const bool press = event->group == kGroupInput && event->reason == MOUSEBTN &&
                     !(event->modifiers & (kModSetCursor | kModSecondaryDown | kModMiddleDown));
  if (press && (controlId == kUpperSample || controlId == kLowerSample)) {
    ChooseStyle(13, kDeviations);
    event->handled = 1;
    return;
  }
  if (press && (controlId == kUpperLimitSample || controlId == kLowerLimitSample)) {
    ChooseStyle(5, kStacked);
    event->handled = 1;
    return;
  }
  if (controlId == kCount && event->reason == EDIT_TEXTCHANGE) {
    zolControl* count = FindControlById(kCount);
    if (!count || count->IsSettingText()) return;
    std::int32_t value = 0;
    record->Count = count->GetLong(&value) && value >= 0 && value <= kCountMost ? static_cast<std::int16_t>(value) : 0;
    UpdateCountLabel();
    event->handled = 1;
  }
}

std::int16_t zolGDTSizeCalloutCtlPage::Validate(std::int32_t* faultId) {
  zolDialog* d = GetDialog();
  if (!record || !d) return 1;
  // A count past the most that can be stored fails rather than wraps.
  if (zolControl* count = FindControlById(kCount); count && count->GetTextLength() > 0) {
    std::int32_t value = 0;
    if (count->GetLong(&value) && (value < 0 || value > kCountMost)) {
      if (faultId) *faultId = kCount;
      return 0;
    }
  }
  double values[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    if (!Needed(i, record->ToleranceType)) continue;
    if (!gdtdlg::ReadLength(d, kValueIds[i], &values[i])) {
      if (faultId) *faultId = kValueIds[i];
      return 0;
    }
  }
  record->Value = values[0];
  if (Needed(1, record->ToleranceType)) record->Upper = values[1];
  if (Needed(2, record->ToleranceType)) record->Lower = values[2];
  if (auto* list = dynamic_cast<zolGDTCodeList*>(FindControlById(kFeature))) record->FeatureSymbol = list->GetCode();
  if (auto* list = dynamic_cast<zolGDTCodeList*>(FindControlById(kQualifier))) record->RangeWord = list->GetCode();
  if (auto* list = dynamic_cast<zolGDTCodeList*>(FindControlById(kModifier)))
    record->CalloutModifier = list->GetCode();
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kReference)))
    record->Reference = box->IsChecked();
  return 1;
}
