#include "dialogs/zolColorPrefsPage.h"

#include "base/FolderList.h"
#include "base/LanguageText.h"
#include "cad_entities/core/draw/PictureDeviceDraw.h"
#include "display/Win2D.h"
#include "display/view/ColorPalette.h"
#include "drafting/PictClass.h"
#include "preferences/ColorPrefs.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"
#include "ui/zolFilesDropDownControl.h"
#include "ui/zolListControl.h"

namespace {

constexpr std::uint32_t kBackgroundBoxText = 2596, kChangeText = 2597, kBackgroundNameText = 2598,
                        kForegroundBoxText = 2599, kForegroundNameText = 2600, kSampleText = 2601,
                        kPreviewText = 2211, kGradientText = 5280, kImageText = 5483;

constexpr short kButtonFaceColor = 8;

void DeletePrefsPicture(PictClass* picture) { delete picture; }

PictClass* LoadPrefsPicture(const std::string& path) {
  auto* picture = new PictClass(path.c_str(), 0);
  if (!picture->Failed()) return picture;
  delete picture;
  return nullptr;
}

}  // namespace

zolColorPrefsPage::zolColorPrefsPage(zolColorPrefsGroup* group, zolDialog* dialog)
    : zolPrefsCtlPage(group, dialog, 0), group_(group), preview_(nullptr, DeletePrefsPicture) {
  const auto text = [](std::uint32_t id) { return LanguageText(id); };
  Add(AddGroupBox(dialog, -1, DialogRect(0, 0, 236, 112), text(kBackgroundBoxText).c_str()));
  Add(new zolPushBtnControl(dialog, kBackgroundButton, 0, text(kChangeText).c_str(), DialogRect(4, 17, 58, 36)));
  Add(new zolPrefsCanvas(dialog, kBackgroundSwatch, DialogRect(62, 15, 84, 37),
                         [this](int w, int h) { PaintSwatch(w, h, background); }));
  Add(AddStaticText(dialog, kBackgroundName, DialogRect(88, 18, 232, 31), ""));
  Add(new zolCheckBtnControl(dialog, kGradientCheck, 0, text(kGradientText).c_str(), DialogRect(4, 70, 94, 84), nullptr));
  Add(new zolPushBtnControl(dialog, kBackground2Button, 0, text(kChangeText).c_str(), DialogRect(4, 43, 58, 62)));
  Add(new zolPrefsCanvas(dialog, kBackground2Swatch, DialogRect(62, 41, 84, 63),
                         [this](int w, int h) { PaintSecondSwatch(w, h); }));
  Add(AddStaticText(dialog, kBackground2Name, DialogRect(88, 44, 232, 57), ""));
  Add(new zolCheckBtnControl(dialog, kImageCheck, 0, text(kImageText).c_str(), DialogRect(4, 90, 74, 103), nullptr));
  Add(new zolFilesDropDownControl(dialog, kImageList, 0, DialogRect(76, 88, 230, 400), zolColorPrefsGroup::kImageFolder,
                                  kImageExtensions));
  Add(AddGroupBox(dialog, -1, DialogRect(0, 117, 236, 160), text(kForegroundBoxText).c_str()));
  Add(new zolPushBtnControl(dialog, kForegroundButton, 0, text(kChangeText).c_str(), DialogRect(4, 134, 58, 153)));
  Add(new zolPrefsCanvas(dialog, kForegroundSwatch, DialogRect(62, 132, 84, 154),
                         [this](int w, int h) { PaintSwatch(w, h, foreground); }));
  Add(AddStaticText(dialog, kForegroundName, DialogRect(88, 136, 232, 149), ""));
  Add(AddGroupBox(dialog, -1, DialogRect(0, 165, 236, 301), text(kPreviewText).c_str()));
  Add(new zolPrefsCanvas(dialog, kPreview, DialogRect(8, 184, 228, 293),
                         [this](int w, int h) { PaintPreview(w, h); }));
  RevertSettings();
}

zolColorPrefsPage::~zolColorPrefsPage() = default;

void zolColorPrefsPage::Activate(std::int16_t show, std::int16_t focus) {
  zolPrefsCtlPage::Activate(show, focus);
  if (show) RepaintAll();
}

void zolColorPrefsPage::UpdateNames() {
  zolDialog* dialog = GetDialog();
  if (!dialog) return;
  const auto named = [](std::uint32_t label, const RGBColor& c) {
    return LanguageText(label) + ColorPalette::ColorName(c, 0);
  };
  dialog->SetControlText(kBackgroundName, named(kBackgroundNameText, background).c_str());
  dialog->SetControlText(kBackground2Name, named(kBackgroundNameText, background2).c_str());
  dialog->SetControlText(kForegroundName, named(kForegroundNameText, foreground).c_str());
}

void zolColorPrefsPage::RepaintAll() {
  for (std::int32_t id : {kBackgroundSwatch, kBackground2Swatch, kForegroundSwatch, kPreview})
    if (auto* canvas = dynamic_cast<zolPrefsCanvas*>(FindControlById(id))) canvas->Redraw();
}

void zolColorPrefsPage::SynchControls() {
  zolDialog* dialog = GetDialog();
  if (!dialog) return;
  if (auto* check = dynamic_cast<zolCheckBtnControl*>(FindControlById(kGradientCheck))) check->SetChecked(gradient);
  dialog->EnableControl(kBackground2Button, gradient);
  dialog->EnableControl(kBackground2Name, gradient);
  if (auto* check = dynamic_cast<zolCheckBtnControl*>(FindControlById(kImageCheck))) check->SetChecked(image);
  dialog->EnableControl(kImageList, image);
  if (auto* list = dynamic_cast<zolFilesDropDownControl*>(FindControlById(kImageList))) {
    if (imageName.empty() || !list->SelectText(imageName.c_str())) list->SetSelection(0);
  }
  if (image && IsSupportedImageFile(imageName.c_str())) LoadPreviewPicture();
  RepaintAll();
}

void zolColorPrefsPage::LoadPreviewPicture() {
  preview_.reset();
  std::string path;
  if (imageName.empty() || !IsSupportedImageFile(imageName.c_str())) return;
  if (!zolFolder(zolColorPrefsGroup::kImageFolder, "", "").Find(imageName, path)) return;
  preview_.reset(LoadPrefsPicture(path));
}

// Without the gradient the second colour is not in use: its swatch is left
// blank.
void zolColorPrefsPage::PaintSecondSwatch(int width, int height) {
  if (gradient) {
    PaintSwatch(width, height, background2, !image);
    return;
  }
  RGBColor face{240, 240, 240};
  GetSysColorRGB(kButtonFaceColor, &face);
  PaintSwatch(width, height, face, false);
}

void zolColorPrefsPage::PaintPreview(int width, int height) {
  SetPenStyle(0, 1, 1);
  if (image && preview_) {
    plat::Rect r{0, 0, width, height};
    DrawPictureBitmap(*preview_, r);
  } else if (gradient) {
    DrawVerticalGradient(0, 0, width, height - 1, background, background2);
  } else {
    SetPenColor(background);
    FillRectStyle(2, 0, 0, width, height, 0);
  }
  const std::string sample = LanguageText(kSampleText);
  int textHeight = 0;
  const int textWidth = TextWidth(sample.c_str(), &textHeight);
  const RGBColor previousBk = SetTextBkColor(background);
  SetPenColor(foreground);
  DrawTextAt(width / 2 - textWidth / 2, height / 2 + textHeight / 2, sample.c_str());
  SetTextBkColor(previousBk);
}

void zolColorPrefsPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  zolDialog* dialog = GetDialog();
  switch (controlId) {
    case kBackgroundButton:
    case kBackground2Button:
    case kForegroundButton: {
      if (event->reason != BTN_CLICKED) return;
      RGBColor* copy = controlId == kBackgroundButton    ? &background
                       : controlId == kBackground2Button ? &background2
                                                         : &foreground;
      if (ChoosePrefsColor(dialog, copy)) {
        UpdateNames();
        RepaintAll();
      }
      break;
    }
    case kGradientCheck:
      if (event->reason != CHK_CLICKED) return;
      if (auto* check = dynamic_cast<zolCheckBtnControl*>(FindControlById(kGradientCheck)))
        gradient = check->IsChecked() > 0;
      if (dialog) {
        dialog->EnableControl(kBackground2Button, gradient);
        dialog->EnableControl(kBackground2Name, gradient);
      }
      RepaintAll();
      break;
    case kImageCheck:
      if (event->reason != CHK_CLICKED) return;
      if (auto* check = dynamic_cast<zolCheckBtnControl*>(FindControlById(kImageCheck))) image = check->IsChecked() > 0;
      if (dialog) dialog->EnableControl(kImageList, image);
      if (image) LoadPreviewPicture();
      RepaintAll();
      break;
    case kImageList:
      if (event->reason != LIST_SELCHANGE) return;
      if (auto* list = dynamic_cast<zolFilesDropDownControl*>(FindControlById(kImageList)))
        imageName = list->SelectedFileName();
      LoadPreviewPicture();
      RepaintAll();
      break;
    default: return;
  }
  event->handled = 1;
}

void zolColorPrefsPage::SaveSettings() {
  if (!group_) return;
  group_->SetForegroundColor(foreground);
  group_->SetBackgroundColors(background, background2);
  group_->SetGradientEnabled(gradient);
  group_->SetBackgroundImageEnabled(image);
  group_->SetBackgroundImage(imageName);
  zolPrefsCtlPage::SaveSettings();
}

void zolColorPrefsPage::RevertSettings() {
  if (!group_) return;
  foreground = group_->Foreground;
  group_->GetBackgroundColors(&background, &background2);
  gradient = group_->IsGradientEnabled();
  image = group_->IsBackgroundImageEnabled();
  imageName = group_->GetBackgroundImage();
  UpdateNames();
  SynchControls();
}

void zolColorPrefsPage::FactorySettings() {
  foreground = zolColorPrefsGroup::kDefaultForeground;
  background = zolColorPrefsGroup::kDefaultBackground;
  background2 = zolColorPrefsGroup::kDefaultBackground2;
  gradient = zolColorPrefsGroup::kDefaultGradient;
  image = false;
  imageName.clear();
  UpdateNames();
  SynchControls();
}

void InstallColorPrefsPage() {
  RegisterPrefsPage<zolColorPrefsPage, zolColorPrefsGroup>();
  ColorPrefsHooks hooks;
  hooks.loadPicture = LoadPrefsPicture;
  hooks.deletePicture = DeletePrefsPicture;
  SetColorPrefsHooks(hooks);
}
