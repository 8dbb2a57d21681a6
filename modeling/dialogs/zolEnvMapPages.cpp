/*
 * Builds the controls of three dialog pages and turns their events into changes of the dialog's
 * working settings. An event reaches the current page's OnEvent, which updates the page's own
 * values where it keeps any; Commit then makes a picture and hands it to Settings() together with
 * the choice. The image and stripe pages load their picture by name from one folder, while the
 * colour page makes a plain one from three channels. Without a dialog window the constructors
 * create no controls, so later code has to allow for missing ones.
 */
#include "dialogs/zolEnvMapPages.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>

#include "base/FolderList.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "dialogs/zolEnvMapDlg.h"
#include "display/view/ColorPalette.h"
#include "drafting/EnvMapSettings.h"
#include "drafting/PictClass.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolFilesDropDownControl.h"
#include "ui/zolSliderControl.h"

namespace {

constexpr FolderID kEnvMapFolder = 29;
constexpr const char* kImageExtensions = "bmp;jpg;lwi;tif;tga;jpeg;";
constexpr std::uint32_t kImageHelpText = 2878, kLoadFailedText = 5555;
constexpr std::uint32_t kWidthHelpText = 5536, kDirectionHelpText = 5538;
// Both are the first of a run of text numbers: the channel labels use 2860 to 2862, the seven
// stripe buttons 5527 to 5533.
constexpr std::uint32_t kFirstChannelText = 2860, kFirstStripeText = 5527;
constexpr const char* kNoMapName = "None";
constexpr const char* kColorHelp = "Color. Range: [0, 0, 0] to [255, 255, 255]";
constexpr int kErrorStyle = 1;

// The picture of a file of the environment-map folder: none when the file
// is not there (found false) or does not load.
std::unique_ptr<PictClass> LoadMapPicture(const std::string& name, bool& found) {
  const zolFolder folder(kEnvMapFolder, "", "", 1, kSearchAll);
  std::string path;
  // The two kinds of failure stay apart: found false lets a caller keep its settings, while found
  // true with a null result means that the file is there but gives no picture.
  found = folder.Find(name, path);
  if (!found) return nullptr;
  auto picture = std::make_unique<PictClass>(path.c_str(), 1);
  if (picture->Failed()) return nullptr;
  return picture;
}

}  // namespace

zolCtrlEMPage::zolCtrlEMPage(zolEnvMapDlg* dialog, std::int32_t pageId, const char* name)
    : zolCtlPage(dialog, pageId, name, 0), owner_(dialog) {}

void zolCtrlEMPage::SetCaption(const char* text) {
  // Clearing the whole buffer and copying at most 63 characters leaves a closing zero even after a
  // cut; a null text gives an empty caption.
  std::memset(caption_, 0, sizeof caption_);
  if (text) std::strncpy(caption_, text, kCaptionSize - 1);
}

EnvMapSettings& zolCtrlEMPage::Settings() const { return owner_->Settings(); }

// Image page.

zolStringCtrlEMPage::zolStringCtrlEMPage(zolEnvMapDlg* dialog) : zolCtrlEMPage(dialog, 8, "String") {
  // files_ stays null without a window, which is why Activate and Commit test it.
  if (!dialog->GetSysObj()) return;
  files_ = new zolFilesDropDownControl(dialog, kFiles, 0, DialogRect(313, 48, 452, 214), kEnvMapFolder,
                                       kImageExtensions);
  AddControl(files_, 0);
}

void zolStringCtrlEMPage::Activate(std::int16_t show, std::int16_t focus) {
  zolCtlPage::Activate(show, focus);
  if (!show) return;
  owner_->SetHelpText(LanguageText(kImageHelpText).c_str());
  if (files_) files_->SetSelection(Settings().FileValue);
}

void zolStringCtrlEMPage::OnEvent(std::int32_t controlId, zolEvent* event) {
  if (controlId == kFiles && event->reason == LIST_SELCHANGE) Commit();
}

// An empty name clears the map, a missing file changes nothing, a file that does not load is
// reported and falls back to no map, and a loaded one is stored with its row and name.
void zolStringCtrlEMPage::Commit() {
  if (!files_) return;
  EnvMapSettings& settings = Settings();
  const std::string name = files_->SelectedFileName();
  if (name.empty()) {
    settings.SetPicture(nullptr, "");
    settings.FileValue = 0;
    settings.FileNameStr = kNoMapName;
    return;
  }
  bool found = false;
  std::unique_ptr<PictClass> picture = LoadMapPicture(name, found);
  if (!found) return;
  settings.SetPicture(std::move(picture), name);
  // The local pointer has been moved from by now, so the outcome is read from the settings.
  if (!settings.Picture) {
    // Told once: the file leaves the list, so it cannot be chosen again.
    RunMessageBoxDlg(LanguageText(kLoadFailedText).c_str(), "Error", kErrorStyle);
    std::int32_t at = -1;
    // Row 0 is never deleted, because the fallback below selects it and FileValue 0 refers to it.
    if (files_->GetSelectionInfo(&at, nullptr, 0) && at > 0) files_->DeleteItem(at);
    files_->SetSelection(0);
    settings.FileValue = 0;
    // SetPicture was given the name of the failed file, so the recorded name is put back to the
    // one for no map.
    settings.FileNameStr = kNoMapName;
    return;
  }
  std::int32_t at = 0;
  files_->GetSelectionInfo(&at, nullptr, 0);
  settings.FileValue = at;
  settings.FileNameStr = name;
}

// Colour page.

zolColorCtrlEMPage::zolColorCtrlEMPage(zolEnvMapDlg* dialog) : zolCtrlEMPage(dialog, 3, "Color") {
  // The swatch and the working colour are set before the window test, so WorkingColor() is valid
  // even when no controls are made.
  swatch_ = DialogRect(323, 158, 442, 204);
  const EnvMapSettings& settings = Settings();
  color_ = {settings.Red, settings.Green, settings.Blue};
  if (!dialog->GetSysObj()) return;
  colors_ = new zolDropDownControl(dialog, kColors, 0, DialogRect(313, 48, 452, 214));
  AddControl(colors_, 0);
  for (int k = 0; k < 3; ++k) {
    // Each channel takes a row 25 units below the last. For k = 1, row is 50: label 1031 starts at
    // 99, and edit 1032 and slider 1033 at 96.
    const int row = 25 * (k + 1);
    const std::int32_t id = kChannel[k];
    AddControl(AddStaticText(dialog, id, DialogRect(313, row + 49, 326, row + 62),
                             LanguageText(kFirstChannelText + static_cast<std::uint32_t>(k)).c_str()),
               0);
    auto* edit = new zolEditControl(dialog, id + 1, 0, "", DialogRect(329, row + 46, 361, row + 67));
    AddControl(edit, 0);
    auto* slider = new zolSliderControl(dialog, id + 2, 0, DialogRect(362, row + 46, 452, row + 69));
    slider->SetStepRange(0, 255);
    slider->SetPosition(color_[static_cast<std::size_t>(k)], nullptr);
    AddControl(slider, 0);
  }
  // The colours by name, byte by byte, as the list shows them.
  std::iota(palette_.begin(), palette_.end(), 0);
  // An index without a palette entry gets an empty name and so sorts to the front.
  auto name = [](int index) {
    const ColorPalette::Entry* entry = ColorPalette::Get(index);
    return entry ? entry->name : std::string();
  };
  // palette_ becomes the map from list row to palette index. The stable sort keeps entries of
  // equal name in index order.
  std::stable_sort(palette_.begin(), palette_.end(), [&](int a, int b) { return name(a) < name(b); });
  // Redrawing is off while the 256 rows are added and the selection is set, and must be turned on
  // again at the end.
  colors_->SetRedraw(0);
  // Rows go in following palette_, so row n stands for palette_[n]; OnEvent relies on this to find
  // the colour.
  for (int index : palette_) colors_->AddItem(name(index).c_str());
  SelectWorkingColor();
  InvalidateSwatch(false);
  colors_->SetRedraw(1);
}

// The edit's id is one above its channel's label: 1032 gives 1, and an id of no edit gives -1.
int zolColorCtrlEMPage::ChannelOfEdit(std::int32_t id) const {
  for (int k = 0; k < 3; ++k)
    if (id == kChannel[k] + 1) return k;
  return -1;
}

int zolColorCtrlEMPage::ChannelOfSlider(std::int32_t id) const {
  for (int k = 0; k < 3; ++k)
    if (id == kChannel[k] + 2) return k;
  return -1;
}

// Looks the colour up by its name in the list and clears the selection when the name is not there.
// Commit reads that selection, so this has to run before it.
void zolColorCtrlEMPage::SelectWorkingColor() {
  if (!colors_) return;
  const std::string name = ColorPalette::ColorName(RGBColor{color_[0], color_[1], color_[2]}, 0);
  std::int32_t at = -1;
  if (colors_->FindText(name.c_str(), &at) && at >= 0)
    colors_->SetSelection(at);
  else
    colors_->SetSelection(-1);
}

void zolColorCtrlEMPage::ShowChannels() {
  for (int k = 0; k < 3; ++k)
    owner_->SetControlText(kChannel[k] + 1, std::to_string(color_[static_cast<std::size_t>(k)]).c_str());
}

void zolColorCtrlEMPage::InvalidateSwatch(bool erase) {
  if (!owner_->GetSysObj()) return;
  const plat::Rect r{swatch_.left, swatch_.top, swatch_.right, swatch_.bottom};
  // Erased at once: the swatch is drawn on the dialog's surface, which keeps
  // it until the background is painted over it.
  if (erase)
    plat::InvalidateRectNow(owner_->GetSysObj(), &r, true);
  else
    plat::InvalidateRect(owner_->GetSysObj(), &r, false);
}

// Draws straight on the dialog's surface: the colour first, then four black strips one unit thick
// along the inside edges, which the fill would otherwise cover. The device context must be
// released on each path that obtained one.
void zolColorCtrlEMPage::PaintSwatch() {
  const plat::Wnd window = owner_->GetSysObj();
  const plat::Dc dc = plat::GetDC(window);
  if (!dc) return;
  const plat::Rect r{swatch_.left, swatch_.top, swatch_.right, swatch_.bottom};
  plat::FillRect(dc, r, {plat::FillKind::Solid, plat::Rgb(color_[0], color_[1], color_[2]), 0});
  const plat::Fill black{plat::FillKind::Solid, plat::Rgb(0, 0, 0), 0};
  plat::FillRect(dc, {r.left, r.top, r.right, r.top + 1}, black);
  plat::FillRect(dc, {r.left, r.bottom - 1, r.right, r.bottom}, black);
  plat::FillRect(dc, {r.left, r.top, r.left + 1, r.bottom}, black);
  plat::FillRect(dc, {r.right - 1, r.top, r.right, r.bottom}, black);
  plat::ReleaseDC(window, dc);
}

void zolColorCtrlEMPage::Activate(std::int16_t show, std::int16_t focus) {
  zolCtlPage::Activate(show, focus);
  owner_->SetHelpText(kColorHelp);
  ShowChannels();
  // Hiding the page erases the swatch; showing it only asks for a repaint, which PaintSwatch
  // answers.
  InvalidateSwatch(!show);
}

void zolColorCtrlEMPage::OnEvent(std::int32_t controlId, zolEvent* event) {
  const std::int16_t reason = event->reason;
  if (reason == DLG_PAINT && event->group == kGroupDialog) {
    // A hidden page leaves the paint event unhandled and draws nothing, otherwise its swatch would
    // appear over another page.
    if (!GetActive()) return;
    PaintSwatch();
    event->handled = 1;
    return;
  }
  if (controlId == kColors && reason == LIST_SELCHANGE) {
    std::int32_t at = -1;
    // The row indexes palette_, which has 256 entries, so anything outside 0 to 255 is dropped.
    if (!colors_ || !colors_->GetSelection(&at, nullptr, 0) || at < 0 || at > 255) return;
    bool ok = false;
    const RGBColor c = ColorPalette::GetColor(palette_[static_cast<std::size_t>(at)], &ok);
    if (!ok) return;
    // All three channels are set before any edit is written, so each text change that follows
    // commits the complete new colour and not a mix with the old one.
    color_ = {c.r, c.g, c.b};
    // The edits' text changes move the sliders and commit.
    ShowChannels();
    InvalidateSwatch(false);
    return;
  }
  if (const int k = ChannelOfEdit(controlId); k >= 0 && reason == EDIT_TEXTCHANGE) {
    event->handled = 1;
    // This text change comes from the slider branch below, which has already updated the colour.
    // The flag is used up here, so that the next typed change counts again.
    if (sliderMoving_[static_cast<std::size_t>(k)]) {
      sliderMoving_[static_cast<std::size_t>(k)] = false;
      return;
    }
    zolControl* edit = owner_->FindControlById(controlId);
    std::uint16_t value = 0;
    // If no value can be read, the last colour stays.
    if (!edit || !edit->GetUShort(&value)) return;
    // A value above 255 is taken as 255, not by its low byte.
    color_[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(std::min<std::uint16_t>(value, 255));
    if (auto* slider = dynamic_cast<zolSliderControl*>(owner_->FindControlById(kChannel[k] + 2)))
      slider->SetPosition(color_[static_cast<std::size_t>(k)], nullptr);
    InvalidateSwatch(false);
    // The list selection must match the new colour before Commit stores its row.
    SelectWorkingColor();
    Commit();
    return;
  }
  if (const int k = ChannelOfSlider(controlId); k >= 0 && reason >= SLIDER_VALCHANGE && reason <= SLIDER_VAL_MIN) {
    // Only the drop commits. The other slider reasons update colour, edit and swatch, so no
    // picture is built for each step of a drag.
    if (reason == SLIDER_PAGE_VALDROP) {
      SelectWorkingColor();
      Commit();
      return;
    }
    auto* slider = dynamic_cast<zolSliderControl*>(owner_->FindControlById(controlId));
    std::int32_t step = 0;
    if (!slider || !slider->GetPosition(&step)) return;
    // Set before the text is written, since the write raises the edit's change. Moving red to 128
    // sets the flag, stores 128 and writes "128"; the edit branch then clears the flag and returns
    // without moving the slider or committing.
    sliderMoving_[static_cast<std::size_t>(k)] = true;
    color_[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(std::clamp(step, 0, 255));
    owner_->SetControlText(kChannel[k] + 1, std::to_string(color_[static_cast<std::size_t>(k)]).c_str());
    InvalidateSwatch(false);
    event->handled = 1;
  }
}

// Stores a one-colour picture without a file name, or none if it cannot be made; the channels are
// stored either way.
void zolColorCtrlEMPage::Commit() {
  EnvMapSettings& settings = Settings();
  auto picture = std::make_unique<PictClass>(color_[0], color_[1], color_[2]);
  settings.SetPicture(picture->Failed() ? nullptr : std::move(picture), "");
  settings.Red = color_[0];
  settings.Green = color_[1];
  settings.Blue = color_[2];
  std::int32_t at = -1;
  // ColorValue is a row of the sorted list, not a palette index. A colour with no row selected
  // leaves the previous value in place.
  if (colors_ && colors_->GetSelection(&at, nullptr, 0) && at >= 0) settings.ColorValue = at;
}

// Stripe page.

zolThicknessCtrlEMPage::zolThicknessCtrlEMPage(zolEnvMapDlg* dialog) : zolCtrlEMPage(dialog, 9, "THIKNESS") {
  if (dialog->GetSysObj()) {
    for (std::int32_t id = kThinnest; id <= kVertical; ++id) {
      // Widths and directions both count rows from 0 and so share the same place: 1053 and 1058
      // both start at 48, 1054 and 1059 at 68. Activate must therefore show only one group.
      const int row = id <= kThickest ? static_cast<int>(id - kThinnest) : static_cast<int>(id - kHorizontal);
      const int top = 48 + 20 * row;
      AddControl(new zolRadioBtnControl(dialog, id, 0,
                                        LanguageText(kFirstStripeText + static_cast<std::uint32_t>(id - kThinnest)).c_str(),
                                        DialogRect(313, top, 452, top + 20)),
                 0);
    }
  }
  // Taken over unchecked; Activate replaces a width or direction outside its range when it shows
  // that group.
  const EnvMapSettings& settings = Settings();
  width_ = settings.ThicknessLevel;
  direction_ = settings.StripesOrientation;
  mode_ = settings.AttributeNum;
}

// Sets visibility button by button, because mode_ decides which of the two overlapping groups
// appears.
void zolThicknessCtrlEMPage::Activate(std::int16_t show, std::int16_t) {
  zolDialog* dialog = owner_;
  auto showButton = [&](std::int32_t id, bool on) { dialog->ShowControl(id, on ? 1 : 0); };
  auto check = [&](std::int32_t id, bool on) {
    if (zolControl* c = dialog->FindControlById(id)) c->SetRadioCheck(on ? 1 : 0);
  };
  if (!show) {
    for (std::int32_t id = kThinnest; id <= kVertical; ++id) showButton(id, false);
    return;
  }
  // Both groups are cleared first, so that no earlier mark remains beside the one set below.
  for (std::int32_t id = kThinnest; id <= kVertical; ++id) check(id, false);
  if (mode_ == kWidthMode) {
    owner_->SetHelpText(LanguageText(kWidthHelpText).c_str());
    for (std::int32_t id = kThinnest; id <= kVertical; ++id) showButton(id, id <= kThickest);
    // A width outside 0 to 4 becomes the middle one: -1 turns into 2 and checks button 1055. Only
    // the page's value changes; the settings get it at the next Commit.
    if (width_ < 0 || width_ > 4) width_ = 2;
    check(kThinnest + width_, true);
  } else {
    for (std::int32_t id = kThinnest; id <= kVertical; ++id) showButton(id, id > kThickest);
    owner_->SetHelpText(LanguageText(kDirectionHelpText).c_str());
    if (direction_ != EnvMapSettings::kVertical && direction_ != EnvMapSettings::kHorizontal)
      direction_ = EnvMapSettings::kHorizontal;
    // The plain kVertical and kHorizontal are the button ids 1059 and 1058, not the direction
    // values of EnvMapSettings.
    check(direction_ == EnvMapSettings::kVertical ? kVertical : kHorizontal, true);
  }
}

void zolThicknessCtrlEMPage::OnEvent(std::int32_t controlId, zolEvent* event) {
  if (event->reason != RADIO_CLICKED || controlId < kThinnest || controlId > kVertical) return;
  // The id itself carries the width: 1056 gives 3. The value of the other group is kept.
  if (controlId <= kThickest)
    width_ = static_cast<int>(controlId - kThinnest);
  else
    direction_ = controlId == kHorizontal ? EnvMapSettings::kHorizontal : EnvMapSettings::kVertical;
  Commit();
}

void zolThicknessCtrlEMPage::Commit() {
  // The file depends on direction and width together, whichever group is shown. With no name for
  // the pair, or no such file, the settings keep their earlier picture and choice.
  const char* name = EnvMapSettings::ZebraFileName(direction_, width_);
  if (!name) return;
  bool found = false;
  std::unique_ptr<PictClass> picture = LoadMapPicture(name, found);
  if (!found) return;
  EnvMapSettings& settings = Settings();
  settings.SetPicture(std::move(picture), name);
  settings.ThicknessLevel = width_;
  settings.AttributeNum = mode_;
  settings.StripesOrientation = direction_;
}
