#include "dialogs/zolDimensionStdDlgC.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/TextEncoding.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/zolInputStrDlgC.h"
#include "dimensions/DimDefaults.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kDimensionStdDlgCaptionText = 2822, kListText = 2823, kTextOffsetText = 2824,
                        kExtensionOverText = 2825, kNextOffsetText = 2826, kFirstOffsetText = 2827,
                        kArrowLeaderText = 2828, kExtensionGapText = 2829, kLeadingText = 2830, kTrailingText = 2831,
                        kDimensionStdDlgDeleteText = 2832, kSaveAsText = 2833, kUpdateText = 2834,
                        kDimensionStdDlgDeleteCaption = 2958, kSureText = 2959, kNamePrompt = 2962,
                        kDimensionStdDlgNoNameText = 2963, kNoNameCaption = 2964, kDimensionStdDlgSystemText = 2965,
                        kDimensionStdDlgSystemCaption = 2966, kDimensionStdDlgReplaceText = 2967,
                        kDimensionStdDlgReplaceCaption = 2968, kUpdateCaption = 2969, kProportionalText = 4064,
                        kValueZerosText = 4481, kTolZerosText = 4482, kTolSizeText = 4483, kOutsideText = 5904,
                        kClosedText = 2221;
constexpr const char* kDimensionStdDlgSettingsName = "Standards Settings";
constexpr std::int16_t kAnswerYes = 93;
constexpr int kNameBuffer = static_cast<int>(DimStyle::kNameMost) + 1;
constexpr std::int32_t kFirstText = 130;
using Dlg = zolDimensionStdDlgC;

struct LengthField {
  std::int32_t id;
  double DimStyle::*field;
};
constexpr LengthField kLengths[] = {{Dlg::kTextOffset, &DimStyle::TextOffset},
                                    {Dlg::kExtensionOver, &DimStyle::ExtensionOver},
                                    {Dlg::kNextOffset, &DimStyle::NextOffset},
                                    {Dlg::kFirstOffset, &DimStyle::FirstOffset},
                                    {Dlg::kArrowLeader, &DimStyle::ArrowLeader},
                                    {Dlg::kExtensionGap, &DimStyle::ExtensionGap}};
struct ZeroBox {
  std::int32_t id;
  std::int16_t DimStyle::*field;
};
constexpr ZeroBox kZeros[] = {{Dlg::kDimLeading, &DimStyle::DimLeadingZeros},
                              {Dlg::kDimTrailing, &DimStyle::DimTrailingZeros},
                              {Dlg::kTolLeading, &DimStyle::TolLeadingZeros},
                              {Dlg::kTolTrailing, &DimStyle::TolTrailingZeros}};

zolCheckBtnControl* DimensionStdDlgBox(zolDialog& d, std::int32_t id) {
  return dynamic_cast<zolCheckBtnControl*>(d.FindControlById(id));
}

bool IsZeroRatio(double ratio) { return std::fabs(ratio) < 1e-8; }

void SetName(DimStyle& style, const std::string& name) {
  style.StandardName.fill(0);
  std::memcpy(style.StandardName.data(), name.data(), std::min(name.size(), DimStyle::kNameMost));
}

}  // namespace

std::string StandardNameFromTyped(const std::string& typed) {
  const std::string cut = typed.substr(0, Utf8CutLength(typed, DimStyle::kNameMost));
  return IsUsableStandardName(cut) ? cut : std::string();
}

zolDimensionStdDlgC::zolDimensionStdDlgC(const DimStyle* record, std::uint32_t value, std::uint32_t style,
                                         std::function<void()> standardsChanged)
    : zolDialog(kIdDialog, LanguageText(kDimensionStdDlgCaptionText).c_str(), DialogRect(0, 0, 339, 330),
                style | DialogOwnerFlag(), nullptr, kDimensionStdDlgSettingsName),
      caller(record),
      onStandards(std::move(standardsChanged)) {
  (void)value;
  if (!sysObj) return;
  LoadLayout(0x10000000, 0);
  std::int32_t text = kFirstText;
  const auto label = [this, &text](const zolRect& r, std::uint32_t id, std::uint32_t align = 0) {
    AddStaticText(this, text++, r, LanguageText(id).c_str(), align);
  };
  const auto field = [this](std::int32_t id, const zolRect& r) { new zolEditControl(this, id, 0, "", r); };
  label(DialogRect(6, 9, 70, 25), kListText);
  new zolDropDownControl(this, kList, kCtlItemData, DialogRect(72, 6, 240, 28));
  new zolPushBtnControl(this, kDelete, 0, LanguageText(kDimensionStdDlgDeleteText).c_str(),
                        DialogRect(256, 6, 333, 28));
  AddGroupBox(this, text++, DialogRect(4, 32, 335, 34), "");
  new zolCheckBtnControl(this, kProportional, 0, LanguageText(kProportionalText).c_str(), DialogRect(6, 38, 200, 56),
                         nullptr);
  // Four lengths on the left, the picture, two on its right.
  label(DialogRect(4, 62, 80, 76), kTextOffsetText);
  field(kTextOffset, DialogRect(4, 78, 70, 98));
  label(DialogRect(4, 104, 80, 118), kExtensionOverText);
  field(kExtensionOver, DialogRect(4, 120, 70, 140));
  AddStaticText(this, kNextLabel, DialogRect(4, 146, 80, 160), LanguageText(kNextOffsetText).c_str());
  field(kNextOffset, DialogRect(4, 162, 70, 182));
  AddStaticText(this, kFirstLabel, DialogRect(4, 188, 80, 202), LanguageText(kFirstOffsetText).c_str());
  field(kFirstOffset, DialogRect(4, 204, 70, 224));
  auto* picture = new zolBitmapBtnControl(this, kPicture, 10050, 0, DialogRect(84, 62, 276, 207));
  picture->Disable();
  label(DialogRect(280, 62, 337, 90), kArrowLeaderText);
  field(kArrowLeader, DialogRect(280, 92, 335, 112));
  label(DialogRect(280, 130, 337, 158), kExtensionGapText);
  field(kExtensionGap, DialogRect(280, 160, 335, 180));
  AddGroupBox(this, text++, DialogRect(4, 230, 335, 232), "");
  label(DialogRect(4, 238, 110, 254), kValueZerosText);
  new zolCheckBtnControl(this, kDimLeading, 0, LanguageText(kLeadingText).c_str(), DialogRect(112, 236, 200, 254),
                         nullptr);
  new zolCheckBtnControl(this, kDimTrailing, 0, LanguageText(kTrailingText).c_str(),
                         DialogRect(204, 236, 300, 254), nullptr);
  label(DialogRect(4, 258, 110, 274), kTolZerosText);
  new zolCheckBtnControl(this, kTolLeading, 0, LanguageText(kLeadingText).c_str(), DialogRect(112, 256, 200, 274),
                         nullptr);
  new zolCheckBtnControl(this, kTolTrailing, 0, LanguageText(kTrailingText).c_str(),
                         DialogRect(204, 256, 300, 274), nullptr);
  label(DialogRect(4, 280, 110, 296), kTolSizeText);
  field(kTolSize, DialogRect(112, 278, 160, 298));
  AddStaticText(this, text++, DialogRect(162, 280, 176, 296), "%");
  label(DialogRect(180, 280, 236, 296), kOutsideText);
  new zolRadioBtnControl(this, kNoLine, kCtlGroup, "", DialogRect(238, 280, 252, 296));
  new zolRadioBtnControl(this, kLine, 0, "", DialogRect(286, 280, 300, 296));
  auto* noLine = new zolBitmapBtnControl(this, kNoLinePicture, 10051, 0, DialogRect(252, 276, 284, 300));
  auto* line = new zolBitmapBtnControl(this, kLinePicture, 10052, 0, DialogRect(300, 276, 335, 300));
  noLine->Disable();
  line->Disable();
  new zolPushBtnControl(this, kSaveAs, 0, LanguageText(kSaveAsText).c_str(), DialogRect(4, 304, 110, 326));
  new zolPushBtnControl(this, kUpdate, 1, LanguageText(kUpdateText).c_str(), DialogRect(116, 304, 222, 326));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(228, 304, 335, 326));
}

zolDimensionStdDlgC::~zolDimensionStdDlgC() {
  if (sysObj) SaveLayout();
}

int zolDimensionStdDlgC::SelectedCode() {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kList));
  std::int32_t data = -1, index = -1;
  if (!list || !list->GetSelectedData(&data, &index) || index < 0) return -1;
  return data;
}

void zolDimensionStdDlgC::FillList(int code) {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kList));
  DimStdDefs* standards = DimStdDefs::Current();
  if (!list) return;
  list->ClearAll();
  if (!standards) return;
  for (int i = 0; i < standards->Count(); ++i) {
    const DimStdEntry* entry = standards->GetEntry(i);
    list->AddItem(entry->Name().c_str(), entry->Code());
  }
  std::int32_t index = -1;
  if (code != -1 && list->FindItemData(code, &index)) list->SetSelection(index);
}

void zolDimensionStdDlgC::ShowEntry(DimStdEntry& entry) {
  DimStyle& s = entry.Style;
  for (const LengthField& l : kLengths) SetControlNumber(l.id, InchesToUnit(s.*l.field, kDocumentUnit), 0);
  if (zolCheckBtnControl* b = DimensionStdDlgBox(*this, kProportional))
    b->SetChecked((s.DimFlags & DimFlag::kProportional) ? 1 : 0);
  for (const ZeroBox& z : kZeros)
    if (zolCheckBtnControl* b = DimensionStdDlgBox(*this, z.id)) b->SetChecked(s.*z.field ? 1 : 0);
  if (IsZeroRatio(s.TolTextSizePct)) s.TolTextSizePct = 1.0;
  SetControlNumber(kTolSize, s.TolTextSizePct * 100, 1);
  if (zolControl* r = FindControlById(kLine)) r->SetRadioCheck(s.LeaderPresent ? 1 : 0);
  if (zolControl* r = FindControlById(kNoLine)) r->SetRadioCheck(s.LeaderPresent ? 0 : 1);
  EnableControl(kDelete, entry.Editable ? 1 : 0);
  EnableControl(kUpdate, entry.Editable ? 1 : 0);
}

void zolDimensionStdDlgC::ShowSelection() {
  DimStdDefs* standards = DimStdDefs::Current();
  const int code = SelectedCode();
  if (standards && code != -1)
    if (const DimStdEntry* found = standards->FindByCode(code)) {
      DimStdEntry entry = *found;
      ShowEntry(entry);
      return;
    }
  DimStdEntry scratch;
  if (caller) scratch.Style = *caller;
  scratch.Editable = 0;
  ShowEntry(scratch);
}

bool zolDimensionStdDlgC::ReadNumber(std::int32_t id, double* value) {
  zolControl* c = FindControlById(id);
  return c && c->GetExpressionValue(value) && std::isfinite(*value);
}

void zolDimensionStdDlgC::StoreControls(DimStyle& s) {
  for (const LengthField& l : kLengths) {
    double value = 0;
    if (ReadNumber(l.id, &value)) s.*l.field = UnitToInches(value, kDocumentUnit);
  }
  double percent = 0;
  if (ReadNumber(kTolSize, &percent)) s.TolTextSizePct = percent / 100;
  if (IsZeroRatio(s.TolTextSizePct) || s.TolTextSizePct < 0) s.TolTextSizePct = 1.0;
  if (zolCheckBtnControl* b = DimensionStdDlgBox(*this, kProportional)) {
    if (b->IsChecked())
      s.DimFlags = static_cast<std::int16_t>(s.DimFlags | DimFlag::kProportional);
    else
      s.DimFlags = static_cast<std::int16_t>(s.DimFlags & ~DimFlag::kProportional);
  }
  for (const ZeroBox& z : kZeros)
    if (zolCheckBtnControl* b = DimensionStdDlgBox(*this, z.id)) s.*z.field = b->IsChecked() ? 1 : 0;
  if (zolControl* r = FindControlById(kLine)) s.LeaderPresent = r->GetRadioCheck() ? 1 : 0;
}

void zolDimensionStdDlgC::MarkChanged() {
  changed = true;
  SetControlText(kIdCancel, LanguageText(kClosedText).c_str());
}

void zolDimensionStdDlgC::Delete() {
  DimStdDefs* standards = DimStdDefs::Current();
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kList));
  const int code = SelectedCode();
  if (!standards || !list || code == -1) return;
  std::int32_t position = -1, data = -1;
  list->GetSelectedData(&data, &position);
  if (MessageBox(kDialogBoxQuestion, LanguageText(kSureText).c_str(),
                 LanguageText(kDimensionStdDlgDeleteCaption).c_str()) != kAnswerYes)
    return;
  if (!standards->DeleteByCode(code)) return;
  FillList(-1);
  if (position < 0 || (!list->SetSelection(position) && !list->SetSelection(position - 1))) list->SetSelection(0);
  ShowSelection();
  MarkChanged();
  if (onStandards) onStandards();
}

void zolDimensionStdDlgC::Update() {
  DimStdDefs* standards = DimStdDefs::Current();
  const int code = SelectedCode();
  if (!standards || code == -1) return;
  if (MessageBox(kDialogBoxQuestion, LanguageText(kSureText).c_str(), LanguageText(kUpdateCaption).c_str()) !=
      kAnswerYes)
    return;
  int index = -1;
  const DimStdEntry* found = standards->FindByCode(code, &index);
  if (!found || !found->Editable) return;
  DimStdEntry scratch = *found;
  StoreControls(scratch.Style);
  standards->ReplaceAt(index, scratch);
  ShowSelection();
  MarkChanged();
}

void zolDimensionStdDlgC::SaveAs() {
  DimStdDefs* standards = DimStdDefs::Current();
  DimStdEntry scratch;
  const int code = SelectedCode();
  const DimStdEntry* selected = standards && code != -1 ? standards->FindByCode(code) : nullptr;
  if (selected)
    scratch = *selected;
  else if (caller)
    scratch.Style = *caller;
  const DimStyle& defaults = DefaultDimStyle;
  scratch.Style.FontName = defaults.FontName;
  scratch.Style.FontStyle = defaults.FontStyle;
  scratch.Style.FontHeight = defaults.FontHeight;
  scratch.Style.DecimalPlaces = defaults.DecimalPlaces;
  scratch.Style.ToleranceDecimalPlaces = defaults.ToleranceDecimalPlaces;
  scratch.Style.TextPlacement = defaults.TextPlacement;
  scratch.Style.ArrowType = defaults.ArrowType;
  scratch.Style.ArrowLength = defaults.ArrowLength;
  scratch.Style.ArrowHeight = defaults.ArrowHeight;

  std::string typed = scratch.Name();
  if (!RunInputTextDlg(LanguageText(kNamePrompt).c_str(), &typed, kNameBuffer - 1)) return;
  const std::string name = StandardNameFromTyped(typed);
  if (name.empty()) {
    MessageBox(kDialogBoxInformation, LanguageText(kDimensionStdDlgNoNameText).c_str(),
               LanguageText(kNoNameCaption).c_str());
    return;
  }
  if (!standards) return;
  int index = -1;
  if (const DimStdEntry* existing = standards->FindByName(name.c_str(), &index)) {
    if (!existing->Editable) {
      MessageBox(kDialogBoxInformation, LanguageText(kDimensionStdDlgSystemText).c_str(),
                 LanguageText(kDimensionStdDlgSystemCaption).c_str());
      return;
    }
    if (MessageBox(kDialogBoxQuestion, LanguageText(kDimensionStdDlgReplaceText).c_str(),
                   LanguageText(kDimensionStdDlgReplaceCaption).c_str()) != kAnswerYes)
      return;
    StoreControls(scratch.Style);
    DimStdEntry replaced = scratch;
    replaced.Editable = existing->Editable;
    replaced.Style.StandardCode = existing->Style.StandardCode;
    replaced.Style.StandardName = existing->Style.StandardName;
    const int kept = replaced.Code();
    if (!standards->ReplaceAt(index, replaced)) return;
    FillList(kept);
  } else {
    StoreControls(scratch.Style);
    SetName(scratch.Style, name);
    scratch.Editable = 1;
    if (!standards->AddUser(scratch)) return;
    const DimStdEntry* added = standards->FindByName(name.c_str(), &index);
    if (!added || !standards->SaveAt(index)) return;
    FillList(added->Code());
  }
  ShowSelection();
  MarkChanged();
  if (onStandards) onStandards();
}

void zolDimensionStdDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (controlId == kIdDialog && event->reason == DLG_OPENED) {
    DimStdDefs* standards = DimStdDefs::Current();
    const int code = standards && caller ? standards->FindMatchingStandard(*caller) : 0;
    FillList(code);
    ShowSelection();
    return;
  }
  if (controlId == kList && event->reason == LIST_SELCHANGE) {
    ShowSelection();
    event->handled = 1;
    return;
  }
  if (event->reason != BTN_CLICKED) return;
  switch (controlId) {
    case kDelete: Delete(); break;
    case kUpdate: Update(); break;
    case kSaveAs: SaveAs(); break;
    case kIdCancel: EndDialog(0); break;
    case kPicture:
    case kNoLinePicture:
    case kLinePicture: break;
    default: return;
  }
  event->handled = 1;
}
