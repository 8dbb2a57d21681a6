#include "dialogs/zolCrossHatchDlgC.h"

#include <cmath>
#include <vector>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/core/EntData.h"
#include "dialogs/DialogConstants.h"
#include "display/Win2D.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "ui/zolOwnerDrawControl.h"

namespace {

constexpr std::uint32_t kCrossHatchDlgTextPattern = 2189, kTextStandard = 2190, kTextGroup = 2191, kTextSettings = 2192,
                        kCrossHatchDlgTextRotation = 2193, kCrossHatchDlgTextScale = 2194, kTextNoPatternTitle = 2952,
                        kCrossHatchDlgTextValuesTitle = 9852, kCrossHatchDlgTextApply = 2159,
                        kCrossHatchDlgTextCaption = 2228;
constexpr std::uint32_t kModeless = kDlgSystemMenu | kDlgToolWindow;
constexpr const char* kCrossHatchDlgSettingsName = "Cross Hatch";
// The preview box, and how many pixels one pattern unit takes there.
constexpr int kPreviewLeft = 291, kPreviewTop = 63, kPreviewRight = 387, kPreviewBottom = 166;
constexpr double kPixelsPerUnit = 10.0;

// The dialog's preview surface: paints through the dialog.
class PreviewCanvas : public zolOwnerDrawControl {
 public:
  explicit PreviewCanvas(zolCrossHatchDlgC* dialog)
      : zolOwnerDrawControl(dialog, zolCrossHatchDlgC::kPreview, 0, "",
                            DialogRect(kPreviewLeft, kPreviewTop, kPreviewRight, kPreviewBottom)),
        dialog_(dialog) {
    GetFlags() |= kODNoVBar | kODNoHBar;
  }
  void OnPaint(zolDialog*, zolEvent* event) override {
    if (sysObj) {
      const plat::Dc dc = plat::GetDC(sysObj);
      const plat::Dc previous = SetCurrentDC(dc);
      dialog_->DrawPreview();
      SetCurrentDC(previous);
      plat::ReleaseDC(sysObj, dc);
    }
    event->handled = 1;
  }

 private:
  zolCrossHatchDlgC* dialog_;
};

void FillList(zolBaseListControl* list, const std::vector<std::string>& texts, int current) {
  if (!list) return;
  list->Clear();
  for (const std::string& text : texts) list->AddItem(text.c_str());
  if (!texts.empty() && !list->SetSelection(current)) list->SetSelection(0);
}

int SelectedIndex(zolControl* control) {
  auto* list = dynamic_cast<zolBaseListControl*>(control);
  std::int32_t index = -1;
  // No text buffer: a buffer too small for the item's text fails the call.
  if (!list || !list->GetSelection(&index, nullptr, 0)) return -1;
  return static_cast<int>(index);
}

}  // namespace

zolCrossHatchDlgC::zolCrossHatchDlgC(const std::string& libraryPath)
    : zolDialog(kIdDialog, LanguageText(kCrossHatchDlgTextCaption).c_str(), DialogRect(0, 0, 402, 244),
                kModeless | DialogOwnerFlag(), nullptr, kCrossHatchDlgSettingsName),
      libraryPath_(libraryPath) {
  if (!sysObj) return;
  LoadLayout(0x10000000, 0);
  AddStaticText(this, kStandardLabel, DialogRect(8, 8, 76, 22), LanguageText(kTextStandard).c_str());
  new zolDropDownControl(this, kStandardList, 0, DialogRect(80, 4, 300, 26));
  AddGroupBox(this, kGroupBox, DialogRect(6, 32, 130, 196), LanguageText(kTextGroup).c_str());
  new zolListControl(this, kGroupList, 0, DialogRect(12, 48, 124, 190));
  AddGroupBox(this, kPatternBox, DialogRect(136, 32, 396, 196), LanguageText(kCrossHatchDlgTextPattern).c_str());
  new zolListControl(this, kPatternList, 0, DialogRect(142, 48, 284, 190));
  new PreviewCanvas(this);
  AddGroupBox(this, kSettingsBox, DialogRect(6, 200, 396, 240), LanguageText(kTextSettings).c_str());
  AddStaticText(this, kRotationLabel, DialogRect(12, 216, 72, 230), LanguageText(kCrossHatchDlgTextRotation).c_str());
  new zolEditControl(this, kRotationField, 0, "", DialogRect(74, 213, 150, 233));
  AddStaticText(this, kScaleLabel, DialogRect(160, 216, 206, 230), LanguageText(kCrossHatchDlgTextScale).c_str());
  new zolEditControl(this, kScaleField, 0, "", DialogRect(208, 213, 284, 233));
  new zolPushBtnControl(this, kApplyButton, 0, LanguageText(kCrossHatchDlgTextApply).c_str(),
                        DialogRect(306, 211, 390, 235));
}

zolCrossHatchDlgC::~zolCrossHatchDlgC() {
  if (sysObj) SaveLayout();
}

void zolCrossHatchDlgC::Show() {
  shown_ = true;
  chooser_.Open(libraryPath_);
  if (!sysObj) {
    Log::Info("The cross-hatch dialog has no window; its choices are made without it.");
    return;
  }
  if (!IsOpened())
    RunLoop();  // a modeless dialog returns at once, shown
  else
    SetShown(1);
  ShowState();
}

void zolCrossHatchDlgC::RefreshFromSelection() {
  if (!shown_) return;
  chooser_.RefreshFromSelection();
  ShowState();
}

void zolCrossHatchDlgC::Message(std::uint32_t text, std::uint32_t caption) {
  message_ = LanguageText(text);
  Log::Info(message_);
  if (sysObj) zolDialog::MessageBox(kDialogBoxInformation, message_.c_str(), LanguageText(caption).c_str());
}

void zolCrossHatchDlgC::Apply() {
  using Result = CrossHatchChooser::ApplyResult;
  const Result result = chooser_.Apply();
  const std::uint32_t text = CrossHatchChooser::MessageText(result);
  if (result == Result::kNoPattern) {
    Message(text, kTextNoPatternTitle);
  } else if (text) {
    Message(text, kCrossHatchDlgTextValuesTitle);
    const bool scale = result == Result::kBadScale || result == Result::kScaleTooSmall;
    if (auto* field = dynamic_cast<zolEditControl*>(FindControlById(scale ? kScaleField : kRotationField))) {
      field->SetFocus(1);
      field->SelectAll();
    }
  }
  ShowState();
}

void zolCrossHatchDlgC::ShowLists() {
  if (!sysObj) return;
  ++updating_;
  FillList(dynamic_cast<zolBaseListControl*>(FindControlById(kStandardList)), chooser_.Standards(),
           chooser_.StandardIndex());
  FillList(dynamic_cast<zolBaseListControl*>(FindControlById(kGroupList)), chooser_.Groups(), chooser_.GroupIndex());
  FillList(dynamic_cast<zolBaseListControl*>(FindControlById(kPatternList)), chooser_.Patterns(),
           chooser_.PatternIndex());
  --updating_;
}

void zolCrossHatchDlgC::ShowFields() {
  if (!sysObj) return;
  ++updating_;
  SetControlText(kScaleField, chooser_.ScaleText().c_str());
  SetControlText(kRotationField, chooser_.RotationText().c_str());
  --updating_;
  if (auto* preview = dynamic_cast<zolOwnerDrawControl*>(FindControlById(kPreview))) preview->Repaint(1);
}

void zolCrossHatchDlgC::ShowState() {
  if (!sysObj) return;
  const bool usable = !chooser_.LibraryEmpty();
  for (std::int32_t id : {kStandardList, kGroupList, kPatternList, kScaleField, kRotationField, kApplyButton})
    EnableControl(id, usable ? 1 : 0);
  SetTitle(LanguageText(chooser_.CaptionText()).c_str());
  SetControlText(kApplyButton, LanguageText(chooser_.ApplyButtonText()).c_str());
  ShowLists();
  ShowFields();
}

void zolCrossHatchDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  switch (event->reason) {
    case DLG_OPENED:
      if (controlId == kIdDialog) ShowState();
      return;
    case DLG_CLOSED:
      if (controlId == kIdDialog) shown_ = false;
      return;
    case LIST_SELCHANGE: {
      if (updating_) return;
      const int index = SelectedIndex(FindControlById(controlId));
      if (index < 0) return;
      if (controlId == kStandardList) chooser_.SelectStandard(index, false);
      if (controlId == kGroupList) chooser_.SelectGroup(index, false);
      if (controlId == kPatternList) chooser_.SelectPattern(index, false);
      ShowLists();
      ShowFields();
      return;
    }
    case LIST_DBLCLK:
      if (controlId == kPatternList) Apply();
      return;
    case BTN_CLICKED:
      if (controlId == kApplyButton) {
        Apply();
        event->handled = 1;
      }
      return;
    case EDIT_TEXTCHANGE: {
      if (updating_ || (controlId != kScaleField && controlId != kRotationField)) return;
      char text[128] = {};
      GetControlText(controlId, text, sizeof text);
      const bool taken =
          controlId == kScaleField ? chooser_.SetScaleText(text) : chooser_.SetRotationText(text);
      if (taken)
        if (auto* preview = dynamic_cast<zolOwnerDrawControl*>(FindControlById(kPreview))) preview->Repaint(1);
      event->handled = 1;
      return;
    }
    default: return;
  }
}

void zolCrossHatchDlgC::DrawPreview() {
  const int width = kPreviewRight - kPreviewLeft, height = kPreviewBottom - kPreviewTop;
  SetPenStyle(0, 1, 1);
  SetPenColor(RGBColor{255, 255, 255});
  FillRectStyle(2, 0, 0, width, height, 0);
  const HatchPatternDef& chosen = chooser_.Pattern();
  if (!chosen.HasName()) return;
  // The box in pattern units, as four lines in the plane z = 0.
  const double w = width / kPixelsPerUnit, h = height / kPixelsPerUnit;
  const Pt3D corners[4] = {{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}};
  EntData sides[4];
  std::vector<EntData*> boundary;
  for (int i = 0; i < 4; ++i) {
    sides[i].Header.SetKind(EntKind::kLine);
    const Pt3D ends[2] = {corners[i], corners[(i + 1) % 4]};
    sides[i].AssignPoints(ends, 2);
    boundary.push_back(&sides[i]);
  }
  HatchPatternDef pattern = chosen;
  pattern.Scale = 1.0;
  std::vector<Pt3D> segments;
  pattern.GenerateLines(boundary, &segments);
  SetPenColor(RGBColor{0, 0, 0});
  for (std::size_t i = 0; i + 1 < segments.size(); i += 2)
    DrawLine(static_cast<int>(std::lround(segments[i].x * kPixelsPerUnit)),
             height - static_cast<int>(std::lround(segments[i].y * kPixelsPerUnit)),
             static_cast<int>(std::lround(segments[i + 1].x * kPixelsPerUnit)),
             height - static_cast<int>(std::lround(segments[i + 1].y * kPixelsPerUnit)));
}
