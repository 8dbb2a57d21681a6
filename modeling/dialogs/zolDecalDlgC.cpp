/*
 * Collects the name, category, kind, picture, factor and mask of a decal in members, and ends with
 * 1 once they are complete. DoDialog copies each changed control into its member, then marks the
 * event handled and lets UpdateOK set the OK button and the hint. The kind decides which rows are
 * visible and whether a mask is required, and the row methods may change the mask setting as well.
 * Ok checks the library for an entry of the same name but writes nothing to it.
 */
#include "dialogs/zolDecalDlgC.h"

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/zolRenderLibraryDlgC.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolFilesDropDownControl.h"
#include "ui/zolSliderControl.h"

namespace {

constexpr const char* kDecalDlgSection = "DecalDlg";
constexpr std::uint32_t kDecalDlgTitleText = 5815, kDecalDlgNameText = 5816, kDecalDlgCategoryText = 5817,
                        kDecalDlgKindText = 2392, kDecalDlgImageText = 2393, kFactorText = 2395, kMaskText = 2396,
                        kMaskFileText = 2397, kNoMaskText = 5819, kMaskOnText = 5820, kTitleBoxText = 5821,
                        kDecalDlgSystemText = 5822, kDecalDlgReplaceText = 5823, kDecalDlgOkText = 128,
                        kNeedsNameText = 8232, kNeedsCategoryText = 8233, kNeedsPictureText = 8234,
                        kNeedsMaskText = 8235;
constexpr FolderID kTextures = 12;
constexpr int kDecalDlgLabelRight = 80, kDecalDlgFieldLeft = 85, kRight = 245, kRow = 24;

// A list entry from a label's text: without its closing colon.
std::string Entry(std::uint32_t id) {
  // Strips colons and spaces from the end, so "Mask: " becomes "Mask"; an empty text stays empty.
  std::string text = LanguageText(id);
  while (!text.empty() && (text.back() == ':' || text.back() == ' ')) text.pop_back();
  return text;
}

// Rows are 24 apart and 20 high: row 3 runs from 77 to 97.
zolRect Row(int row, int left, int right) { return DialogRect(left, 5 + row * kRow, right, 5 + row * kRow + 20); }

}  // namespace

zolDecalDlgC::zolDecalDlgC(std::int16_t, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(kDecalDlgTitleText).c_str(), DialogRect(0, 0, 250, 210),
                style | kDlgModal | DialogOwnerFlag(), nullptr, kDecalDlgSection) {
  if (!sysObj) return;
  LoadLayout(0x10000000, 0);
  AddStaticText(this, kNameLabel, Row(0, 5, kDecalDlgLabelRight), LanguageText(kDecalDlgNameText).c_str());
  new zolEditControl(this, kNameField, 0, "", Row(0, kDecalDlgFieldLeft, kRight));
  AddStaticText(this, kCategoryLabel, Row(1, 5, kDecalDlgLabelRight), LanguageText(kDecalDlgCategoryText).c_str());
  new zolEditControl(this, kCategoryField, 0, "", Row(1, kDecalDlgFieldLeft, 160));
  categories_ = new zolDropDownControl(this, kCategoryList, 0, Row(1, 165, kRight));
  // Without a library the list stays empty, and a category can still be typed. The position
  // carries the walk from one call to the next.
  if (zolRenderSpecDB* library = GetLibraryDecals()) {
    int position = -1;
    for (const char* c = library->FirstCategory(nullptr, 0, &position); c;
         c = library->NextCategory(nullptr, 0, &position))
      categories_->AddItem(c);
  }
  AddStaticText(this, kKindLabel, Row(2, 5, kDecalDlgLabelRight), LanguageText(kDecalDlgKindText).c_str());
  auto* kinds = new zolDropDownControl(this, kKindList, 0, Row(2, kDecalDlgFieldLeft, kRight));
  // The position in the list becomes kind_ in KindChanged, so the order must match the kind
  // constants.
  for (std::uint32_t id : {kDecalDlgImageText, kFactorText, kMaskOnText}) kinds->AddItem(Entry(id).c_str());
  kinds->SetSelection(0);
  AddStaticText(this, kImageLabel, Row(3, 5, kDecalDlgLabelRight), LanguageText(kDecalDlgImageText).c_str());
  // The picture list and the factor slider lie on the same row, and ShowKindRows shows the one
  // that fits the kind.
  new zolFilesDropDownControl(this, kImageFiles, 0, Row(3, kDecalDlgFieldLeft, kRight), kTextures, "");
  AddStaticText(this, kFactorLabel, Row(3, 5, kDecalDlgLabelRight), LanguageText(kFactorText).c_str());
  auto* slider = new zolSliderControl(this, kFactorSlider, 0, Row(3, kDecalDlgFieldLeft, kRight));
  slider->SetRange(0.0, 1.0, 100);
  slider->SetLineValue(0.01);
  slider->SetPageValue(0.05);
  slider->SetValue(factor_, nullptr);
  AddStaticText(this, kMaskLabel, Row(4, 5, kDecalDlgLabelRight), LanguageText(kMaskText).c_str());
  auto* masks = new zolDropDownControl(this, kMaskList, 0, Row(4, kDecalDlgFieldLeft, kRight));
  // Position 0 means no mask and 1 means a mask; mask_ holds this position.
  for (std::uint32_t id : {kNoMaskText, kMaskOnText}) masks->AddItem(Entry(id).c_str());
  masks->SetSelection(0);
  AddStaticText(this, kMaskFileLabel, Row(5, 5, kDecalDlgLabelRight), LanguageText(kMaskFileText).c_str());
  new zolFilesDropDownControl(this, kMaskFiles, 0, Row(5, kDecalDlgFieldLeft, kRight), kTextures, "");
  // Lies over the other mask list and offers only these file types. Each list keeps its own
  // selection, so maskFile_ must be read again when the visible one changes.
  new zolFilesDropDownControl(this, kStencilFiles, 0, Row(5, kDecalDlgFieldLeft, kRight), kTextures,
                              "bmp;gif;ico;png;tga;tif;psd;");
  // Two rows, its words wrapping.
  AddStaticText(this, kHintLabel, DialogRect(5, 148, kRight, 178), "", 0x10);
  new zolPushBtnControl(this, kIdOk, 0, LanguageText(kDecalDlgOkText).c_str(), DialogRect(85, 180, 160, 202));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(170, 180, 245, 202));
}

zolDecalDlgC::~zolDecalDlgC() {
  if (sysObj) SaveLayout();
}

std::string zolDecalDlgC::SelectedFile(std::int32_t id) {
  auto* files = dynamic_cast<zolFilesDropDownControl*>(FindControlById(id));
  return files ? files->SelectedFileName() : std::string();
}

// For a stencil neither the picture nor the factor is shown, and its file list takes the mask row
// instead.
void zolDecalDlgC::ShowKindRows() {
  ShowControl(kImageLabel, kind_ == kImage);
  ShowControl(kImageFiles, kind_ == kImage);
  ShowControl(kFactorLabel, kind_ == kFactor);
  ShowControl(kFactorSlider, kind_ == kFactor);
  ShowControl(kStencilFiles, kind_ == kStencil);
}

// More than display: for a factor it also sets mask_ to 1 and locks the mask list, so OkAllowed
// then asks for a mask file.
void zolDecalDlgC::ShowMaskRows() {
  ShowControl(kMaskFileLabel, mask_ != 0);
  if (kind_ == kStencil) {
    ShowControl(kStencilFiles, mask_ == 1);
    ShowControl(kMaskFiles, mask_ != 1);
    return;
  }
  ShowControl(kStencilFiles, 0);
  ShowControl(kMaskFiles, mask_ == 1);
  if (kind_ == kFactor) {
    // A factor alone shows nothing: it needs the mask image it scales.
    if (auto* masks = dynamic_cast<zolDropDownControl*>(FindControlById(kMaskList))) masks->SelectText(Entry(kMaskOnText).c_str());
    DisableControl(kMaskList);
    mask_ = 1;
    ShowControl(kMaskFileLabel, 1);
    ShowControl(kMaskFiles, 1);
  }
}

void zolDecalDlgC::KindChanged() {
  auto* kinds = dynamic_cast<zolDropDownControl*>(FindControlById(kKindList));
  std::int32_t selected = -1;
  // Choosing the current kind again does nothing, which keeps the mask setting and file as they
  // are.
  if (!kinds || !kinds->GetSelection(&selected, nullptr, 0) || selected < 0 || selected == kind_) return;
  kind_ = selected;
  if (kind_ == kStencil) {
    // A stencil is itself a mask, so the mask is switched on and its list locked. mask_ stays 1
    // when the user goes back to a picture.
    mask_ = 1;
    if (auto* masks = dynamic_cast<zolDropDownControl*>(FindControlById(kMaskList))) masks->SetSelection(1);
    maskFile_ = SelectedFile(kStencilFiles);
    DisableControl(kMaskList);
  } else {
    maskFile_ = SelectedFile(kMaskFiles);
    // Must come before ShowMaskRows, which disables the list again for a factor.
    EnableControl(kMaskList, 1);
  }
  ShowMaskRows();
  ShowKindRows();
}

// A picture needs its file, and a mask file only when the mask is on. The other kinds need the
// mask and its file: a factor with a name and category but no mask file is refused.
bool zolDecalDlgC::OkAllowed() const {
  if (name_.empty() || category_.empty()) return false;
  if (kind_ == kImage) return !imageFile_.empty() && (mask_ == 0 || (mask_ == 1 && !maskFile_.empty()));
  return mask_ == 1 && !maskFile_.empty();
}

// Names one gap at a time, in the order of the rows. The last return is reached only when the mask
// is what is missing, since OkAllowed has failed and the earlier fields are filled.
std::uint32_t zolDecalDlgC::MissingText() const {
  if (OkAllowed()) return 0;
  if (name_.empty()) return kNeedsNameText;
  if (category_.empty()) return kNeedsCategoryText;
  if (kind_ == kImage && imageFile_.empty()) return kNeedsPictureText;
  return kNeedsMaskText;
}

void zolDecalDlgC::UpdateOK() {
  EnableControl(kIdOk, OkAllowed() ? 1 : 0);
  // A greyed OK says what it waits for.
  const std::uint32_t missing = MissingText();
  SetControlText(kHintLabel, missing ? LanguageText(missing).c_str() : "");
}

// An entry defined by the system cannot be replaced, and for another one the user is asked. In
// both refusals the dialog stays open with its fields unchanged. Without a library there is
// nothing to compare with, and the dialog ends directly.
void zolDecalDlgC::Ok() {
  if (zolRenderSpecDB* library = GetLibraryDecals()) {
    if (const zolRenderSpec* held = library->FindSpec(category_.c_str(), name_.c_str())) {
      if (held->IsSysDefined()) {
        RunMessageBoxDlg(LanguageText(kDecalDlgSystemText).c_str(), LanguageText(kTitleBoxText).c_str(), 1);
        return;
      }
      if (!RunMessageBoxDlg(LanguageText(kDecalDlgReplaceText).c_str(), LanguageText(kTitleBoxText).c_str(), 4)) return;
    }
  }
  EndDialog(1);
}

// A case that breaks out marks the event handled and refreshes OK; one that returns leaves the
// event unhandled.
void zolDecalDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  // Must hold kNameChars + 1 and kCategoryChars + 1 characters, so it has to grow if either limit
  // passes 127.
  char text[128] = {};
  const std::int16_t reason = event->reason;
  switch (controlId) {
    case kIdDialog:
      if (reason == DLG_OPENED) {
        if (auto* field = dynamic_cast<zolEditControl*>(FindControlById(kNameField))) field->SetLimit(kNameChars);
        if (auto* field = dynamic_cast<zolEditControl*>(FindControlById(kCategoryField)))
          field->SetLimit(kCategoryChars);
        ShowKindRows();
        ShowMaskRows();
        // Taken here because the lists may open with a file selected, for which no change notice
        // need arrive.
        imageFile_ = SelectedFile(kImageFiles);
        maskFile_ = SelectedFile(kind_ == kStencil ? kStencilFiles : kMaskFiles);
      } else if (reason == DLG_PAINT) {
        event->handled = 1;
      } else {
        return;
      }
      break;
    case kNameField:
      if (reason != EDIT_TEXTCHANGE) return;
      GetControlText(kNameField, text, kNameChars + 1);
      name_ = text;
      break;
    case kCategoryField:
      if (reason != EDIT_TEXTCHANGE) return;
      // The category list writes its choice into this field. The flag keeps that text change from
      // being treated as typing and searched for in the list again.
      if (!setting_) {
        GetControlText(kCategoryField, text, kCategoryChars + 1);
        category_ = text;
        std::int32_t found = -1;
        // A typed category that is in the list is selected there; otherwise the selection is
        // cleared and the typed text stands as a new category.
        if (category_.empty() || !categories_ || !categories_->FindText(category_.c_str(), &found) || found < 0) {
          if (categories_) categories_->SetSelection(-1);
        } else {
          categories_->SetSelection(found);
        }
      }
      break;
    case kCategoryList:
      if (reason != LIST_SELCHANGE || !categories_) return;
      categories_->GetSelectedText(text, kCategoryChars + 1);
      category_ = text;
      setting_ = true;
      SetControlText(kCategoryField, category_.c_str());
      setting_ = false;
      break;
    case kKindList:
      if (reason != LIST_SELCHANGE) return;
      KindChanged();
      break;
    case kImageFiles:
      if (reason != LIST_SELCHANGE) return;
      imageFile_ = SelectedFile(kImageFiles);
      break;
    case kFactorSlider:
      if (reason < 0x900 || reason > 0x905) return;
      if (auto* slider = dynamic_cast<zolSliderControl*>(FindControlById(kFactorSlider))) slider->GetValue(&factor_);
      break;
    case kMaskList: {
      if (reason != LIST_SELCHANGE) return;
      auto* masks = dynamic_cast<zolDropDownControl*>(FindControlById(kMaskList));
      std::int32_t selected = -1;
      // Only a real change of position redraws the rows; an empty selection keeps the present
      // setting.
      if (masks && masks->GetSelection(&selected, nullptr, 0) && selected >= 0 && selected != mask_) {
        mask_ = selected;
        ShowMaskRows();
      }
      break;
    }
    case kMaskFiles:
    case kStencilFiles:
      if (reason != LIST_SELCHANGE) return;
      // Both file lists feed the same member, so the id tells which one to read.
      maskFile_ = SelectedFile(controlId);
      break;
    case kIdOk:
      if (reason != BTN_CLICKED) return;
      Ok();
      break;
    // Cancel has no case of its own and also leaves here unhandled.
    default: return;
  }
  event->handled = 1;
  UpdateOK();
}
