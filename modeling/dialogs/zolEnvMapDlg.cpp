/*
 * Lets the user edit a working copy of environment map settings beside a rendered preview, and
 * hands the copy back on OK. The chosen kind fills the variant list, and the chosen variant
 * decides which of three pages is active; current_ points at that page and receives the events the
 * dialog leaves unhandled. Changes go through SetUpdatePending, which enables the update button
 * and, with automatic updating ticked, restarts a countdown. When the timer runs out or the button
 * is clicked, Update renders a picture and has the preview area repainted.
 */
#include "dialogs/zolEnvMapDlg.h"

#include <cstring>
#include <string>

#include "base/CLocaleNumbers.h"
#include "base/LanguageText.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EnvMapPreview.h"
#include "dialogs/zolEnvMapPages.h"
#include "drafting/RenderImage.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kEnvMapDlgTitleText = 5519;
constexpr std::uint32_t kPresetLabelText = 2839, kEnvMapDlgKindGroupText = 2840, kVariantGroupText = 2841,
                        kPageGroupText = 2842, kUpdateGroupText = 2843, kAutoUpdateText = 2850,
                        kEnvMapDlgUpdateText = 2837, kNoVariantText = 2854, kObjectColorText = 4803, kPresetText = 5537,
                        kEnvMapDlgOkText = 128;
// The position is the stored ShaderType. FillVariants also recognises the kind by comparing the
// selected text with these, so the three must differ in every language.
constexpr std::uint32_t kKindTexts[3] = {5520, 5521, 5522};
// These texts double as keys: ShowPage picks the page by comparing the selected entry with them,
// so two equal translations would open the wrong page.
constexpr std::uint32_t kImageVariant = 5523, kColorVariant = 5524, kWidthVariant = 5525,
                        kDirectionVariant = 5526;
constexpr std::uint32_t kPreviewTexts[6] = {2844, 2845, 2846, 5261, 2848, 2849};
constexpr const char* kEnvMapDlgSettingsName = "Environment Map Settings";
constexpr float kCountdownTenths = 0.5F;  // 3 ticks

// Set while a page is being shown: its own setting up is no change.
bool gPageActivation = false;

zolListControl* EnvMapDlgList(const zolDialog& dialog, std::int32_t id) {
  return dynamic_cast<zolListControl*>(dialog.FindControlById(id));
}

// Gives an empty string for a missing list as well as for no selection; the callers take both as
// nothing chosen.
std::string SelectedEntryText(zolListControl* list) {
  char text[256] = {};
  if (!list || !list->GetSelectedText(text, sizeof text)) return {};
  return text;
}

bool EnvMapDlgHasFrame() { return FrameWindow() && plat::IsWindow(FrameWindow()); }

}  // namespace

// One shot means that the timer stops at each expiry, so OnEvent has to start it again for every
// further step.
UpdateTimerEM::UpdateTimerEM(zolEnvMapDlg& dialog) : zolTimer(nullptr, 0), dialog_(dialog) { OneShot = 1; }

void UpdateTimerEM::OnEvent(std::int32_t code) {
  zolTimer::OnEvent(code);
  if (code != kTimerExpired) return;
  // With 3 steps left, an expiry makes it 2, starts the timer again and shows 0.2. The expiry that
  // reaches 0 leaves the timer off and draws the preview.
  --countdown_;
  if (countdown_ > 0) {
    Activate(1);
    dialog_.ShowCountdown();
    return;
  }
  countdown_ = 0;
  dialog_.Update();
}

zolEnvMapDlg::zolEnvMapDlg(const EnvMapSettings& settings, zolUserObj* parent, std::uint32_t value, std::uint32_t style)
    // Wide enough for the update group at its right, with the margin of the
    // group at its left.
    : zolDialog(parent, kDialog, LanguageText(kEnvMapDlgTitleText).c_str(), DialogRect(400, 400, 1006, 652),
                style | (parent ? 0 : DialogOwnerFlag()), nullptr, kEnvMapDlgSettingsName),
      settings_(EnvMapSettings::kNoPicture),
      timer_(*this) {
  (void)value;
  settings_ = settings;
  if (sysObj) {
    LoadLayout(kSavedOrCentred, 0);
    AddStaticText(this, 1003, DialogRect(5, 9, 81, 22), LanguageText(kPresetLabelText).c_str());
    // Wide enough for the longest class name.
    auto* presets = new zolDropDownControl(this, kPresets, 0, DialogRect(83, 4, 263, 173));
    AddGroupBox(this, 1006, DialogRect(4, 30, 151, 217), LanguageText(kEnvMapDlgKindGroupText).c_str());
    auto* objectColor = new zolCheckBtnControl(this, kObjectColor, 0, LanguageText(kObjectColorText).c_str(),
                                               DialogRect(197, 8, 367, 24), nullptr);
    objectColor->SetChecked(settings_.UseObjectColor ? 1 : 0);
    HideControl(kObjectColor);
    new zolListControl(this, kKinds, 0, DialogRect(10, 46, 145, 212));
    // The frame before the list it frames: a frame made later lies over the
    // list and takes its clicks.
    AddGroupBox(this, kVariantGroup, DialogRect(157, 30, 303, 217), LanguageText(kVariantGroupText).c_str());
    new zolListControl(this, kVariants, 0, DialogRect(163, 46, 297, 212));
    AddGroupBox(this, kPageGroup, DialogRect(309, 30, 456, 217), LanguageText(kPageGroupText).c_str());
    AddGroupBox(this, 1012, DialogRect(462, 30, 601, 217), LanguageText(kUpdateGroupText).c_str());
    auto* preview = new zolDropDownControl(this, kPreview, 0, DialogRect(471, 46, 592, 212));
    for (std::uint32_t text : kPreviewTexts) preview->AddItem(LanguageText(text).c_str());
    // On its own row above the button: beside it the caption had no room.
    new zolCheckBtnControl(this, kAutoUpdate, 0, LanguageText(kAutoUpdateText).c_str(),
                           DialogRect(471, 168, 592, 186), nullptr);
    new zolPushBtnControl(this, kUpdate, kDefaultButton, LanguageText(kEnvMapDlgUpdateText).c_str(),
                          DialogRect(528, 190, 592, 211));
    AddStaticText(this, kHelpLine, DialogRect(8, 226, 265, 239), "Help text goes here");
    new zolPushBtnControl(this, kIdOk, 0, LanguageText(kEnvMapDlgOkText).c_str(), DialogRect(271, 222, 346, 244));
    new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(357, 222, 431, 244));
    presets->Clear();
    presets->AddItem(LanguageText(kPresetText).c_str());
  }
  // The dialog owns the three pages; current_ merely points at one of them and must not outlive
  // it.
  image_ = std::make_unique<zolStringCtrlEMPage>(this);
  colors_ = std::make_unique<zolColorCtrlEMPage>(this);
  stripes_ = std::make_unique<zolThicknessCtrlEMPage>(this);
  // A starting value: ShowPage below deactivates this page before it picks the one for the stored
  // kind.
  current_ = image_.get();
  if (zolListControl* kinds = EnvMapDlgList(*this, kKinds)) {
    for (std::uint32_t text : kKindTexts) kinds->AddItem(LanguageText(text).c_str());
    // A stored kind outside the three selects none: no page, no commit.
    if (settings_.ShaderType >= 0 && settings_.ShaderType <= 2) kinds->SetSelection(settings_.ShaderType);
  }
  // Has to follow the selection of the kind, because it reads the selected text to decide which
  // variants to offer.
  FillVariants();
  const std::string variant = SelectedEntryText(EnvMapDlgList(*this, kVariants));
  ShowPage(variant.empty() ? nullptr : variant.c_str());
}

zolEnvMapDlg::~zolEnvMapDlg() {
  // The pages were given a pointer to this dialog, so they go while it is still whole. The plain
  // pointer is cleared first so that it does not dangle in the meantime.
  current_ = nullptr;
  image_.reset();
  colors_.reset();
  stripes_.reset();
  SaveLayout();
}

void zolEnvMapDlg::SetHelpText(const char* text) { SetControlText(kHelpLine, text ? text : ""); }

void zolEnvMapDlg::FillVariants() {
  zolListControl* variants = EnvMapDlgList(*this, kVariants);
  if (!variants) return;
  variants->Clear();
  const std::string kind = SelectedEntryText(EnvMapDlgList(*this, kKinds));
  // With no kind there is nothing to offer. This returns before SetRedraw(0), so drawing is not
  // left switched off.
  if (kind.empty()) {
    DisableControl(kVariantGroup);
    DisableControl(kVariants);
    return;
  }
  EnableControl(kVariantGroup, 1);
  EnableControl(kVariants, 1);
  variants->SetRedraw(0);
  if (kind == LanguageText(kKindTexts[0])) {
    variants->AddItem(LanguageText(kImageVariant).c_str());
    variants->SelectText(LanguageText(kImageVariant).c_str());
  } else if (kind == LanguageText(kKindTexts[1])) {
    variants->AddItem(LanguageText(kColorVariant).c_str());
    variants->SelectText(LanguageText(kColorVariant).c_str());
  } else if (kind == LanguageText(kKindTexts[2])) {
    variants->AddItem(LanguageText(kWidthVariant).c_str());
    variants->AddItem(LanguageText(kDirectionVariant).c_str());
    // AttributeNum 1 selects the second row, the direction; any other stored value selects the
    // width. ShowPage later stores the shown mode in the same field.
    variants->SetSelection(settings_.AttributeNum == 1 ? 1 : 0);
  }
  variants->SetRedraw(1);
}

void zolEnvMapDlg::ShowPage(const char* variant) {
  // The old page is switched off even when it comes back at once: width and direction share
  // stripes_, which is set to its new mode while inactive.
  if (current_) current_->Deactivate();
  current_ = nullptr;
  if (variant) {
    const std::string text = variant;
    if (text == LanguageText(kImageVariant)) {
      current_ = image_.get();
    } else if (text == LanguageText(kColorVariant)) {
      current_ = colors_.get();
    } else if (text == LanguageText(kWidthVariant) || text == LanguageText(kDirectionVariant)) {
      const int mode = text == LanguageText(kWidthVariant) ? zolThicknessCtrlEMPage::kWidthMode
                                                            : zolThicknessCtrlEMPage::kDirectionMode;
      stripes_->SetMode(mode);
      settings_.AttributeNum = mode;
      current_ = stripes_.get();
    }
    if (current_) {
      // Setting up a page can report changes through NoteChange. The flag makes those count for
      // nothing, so that showing a page does not by itself start a countdown.
      gPageActivation = true;
      current_->SetCaption(variant);
      current_->Activate(1, 1);
      gPageActivation = false;
    }
  } else if (zolListControl* variants = EnvMapDlgList(*this, kVariants)) {
    variants->Clear();
    // Added without being selected, so ReadVariant still finds no variant while this notice stands
    // in the list.
    variants->AddItem(LanguageText(kNoVariantText).c_str());
    SetControlText(kPageGroup, LanguageText(kPageGroupText).c_str());
    SetHelpText(LanguageText(kNoVariantText).c_str());
  }
  if (current_) current_->Commit();
  const std::int16_t on = variant ? 1 : 0;
  EnableControl(kVariantGroup, on);
  EnableControl(kVariants, on);
  EnableControl(kPageGroup, on);
}

void zolEnvMapDlg::ReadVariant() {
  const std::string kind = SelectedEntryText(EnvMapDlgList(*this, kKinds));
  const std::string variant = SelectedEntryText(EnvMapDlgList(*this, kVariants));
  // Both texts are needed; if either is empty, null makes ShowPage clear the page and disable the
  // groups.
  ShowPage(!kind.empty() && !variant.empty() ? variant.c_str() : nullptr);
}

void zolEnvMapDlg::NoteChange() {
  if (!gPageActivation) SetUpdatePending(true);
}

void zolEnvMapDlg::SetUpdatePending(bool on) {
  updatePending_ = on;
  EnableControl(kUpdate, on ? 1 : 0);
  auto* autoUpdate = dynamic_cast<zolCheckBtnControl*>(FindControlById(kAutoUpdate));
  // With automatic updating off, the change is just remembered and the button enabled. Ticking the
  // box later finds updatePending_ set and starts the countdown then.
  if (!on || !autoUpdate || autoUpdate->IsChecked() != 1) return;
  // Stopping first gives each change the full count again, so a run of quick edits leads to one
  // redraw after the last of them.
  timer_.Activate(0);
  timer_.SetIntervalF(kCountdownTenths);
  StartCountdown();
}

void zolEnvMapDlg::ShowCountdown() {
  char caption[128] = {};
  // The count is in tenths: 7 steps left show as 0.7 behind the button's caption.
  CFormat(caption, sizeof caption, "%s %2.1lf", LanguageText(kEnvMapDlgUpdateText).c_str(), timer_.Countdown() / 10.0);
  SetControlText(kUpdate, caption);
}

void zolEnvMapDlg::StartCountdown() {
  timer_.SetCountdown(UpdateTimerEM::kSteps);
  ShowCountdown();
  timer_.Activate(1);
}

void zolEnvMapDlg::StopCountdown() {
  SetControlText(kUpdate, LanguageText(kEnvMapDlgUpdateText).c_str());
  timer_.Activate(0);
}

// The display is left alone: the preview shows the working copy's map on the
// chosen shape.
void zolEnvMapDlg::Update() {
  ++updates_;
  // Drawn from a copy: the working copy keeps its picture (or none) as the
  // pages left it.
  EnvMapSettings shown = settings_;
  shown.LoadTexture();
  std::int32_t shape = 0;
  auto* shapes = dynamic_cast<zolDropDownControl*>(FindControlById(kPreview));
  // A missing list, no selection or a row beyond the last shape falls back to shape 0, which keeps
  // the cast below within the enum.
  if (!shapes || !shapes->GetSelection(&shape, nullptr, 0) || shape < 0 ||
      shape > static_cast<std::int32_t>(EnvMapPreviewShape::kTorus))
    shape = 0;
  // The bounds include their last pixel, hence the + 1: left 10 and right 19 make 10 pixels. The
  // rectangle to invalidate ends one past the last pixel for the same reason.
  auto image = std::make_unique<RenderImage>(kPreviewRight - kPreviewLeft + 1, kPreviewBottom - kPreviewTop + 1);
  // If drawing fails, the previous picture stays in preview_ and the window is not disturbed.
  if (!DrawEnvMapPreview(shown.GetPicture(), static_cast<EnvMapPreviewShape>(shape), *image)) return;
  // Replaced before the area is invalidated, because the paint that follows draws from preview_.
  preview_ = std::move(image);
  if (GetSysObj()) {
    const plat::Rect area{kPreviewLeft, kPreviewTop, kPreviewRight + 1, kPreviewBottom + 1};
    plat::InvalidateRectNow(GetSysObj(), &area, false);
  }
}

void zolEnvMapDlg::PaintPreview() {
  // Until an Update has succeeded there is no picture, and the area is left as it is.
  if (!preview_ || !preview_->IsValid()) return;
  RenderImageRect rect;
  rect.left = kPreviewLeft, rect.top = kPreviewTop, rect.right = kPreviewRight, rect.bottom = kPreviewBottom;
  preview_->DrawToWindow(this, rect, 1);
}

void zolEnvMapDlg::Cancel() { EndDialog(0); }

void zolEnvMapDlg::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  if (event->group == kGroupDialog && reason == DLG_OPENED) {
    if (auto* presets = dynamic_cast<zolDropDownControl*>(FindControlById(kPresets))) presets->SetSelection(0);
    if (auto* preview = dynamic_cast<zolDropDownControl*>(FindControlById(kPreview))) preview->SetSelection(0);
    NoteChange();
    SetUpdatePending(true);
    // The first picture is drawn at once instead of waiting for a countdown.
    Update();
  } else if (event->group == kGroupDialog && reason == DLG_PAINT) {
    PaintPreview();
  } else if (event->group == kGroupDialog && reason == DLG_CLOSEREQ) {
    Cancel();
    event->handled = 1;
  } else if (controlId == kKinds && reason == LIST_SELCHANGE) {
    std::int32_t at = -1;
    if (zolListControl* kinds = EnvMapDlgList(*this, kKinds); kinds && kinds->GetSelection(&at, nullptr, 0))
      settings_.ShaderType = at;
    // The order matters: ReadVariant opens the page for the selection that FillVariants has just
    // made.
    FillVariants();
    ReadVariant();
    SetUpdatePending(true);
  } else if (controlId == kVariants && reason == LIST_SELCHANGE) {
    ReadVariant();
  } else if (controlId == kPreview && reason == LIST_SELCHANGE) {
    NoteChange();
  } else if (controlId == kObjectColor && reason == CHK_CLICKED) {
    settings_.UseObjectColor = settings_.UseObjectColor ? 0 : 1;
    SetUpdatePending(true);
    event->handled = 1;
  } else if (controlId == kAutoUpdate && reason == CHK_CLICKED) {
    auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kAutoUpdate));
    if (box && box->IsChecked() == 1) {
      // A change made while the box was off is still waiting, so ticking the box starts its
      // countdown now.
      if (updatePending_) SetUpdatePending(true);
    } else {
      // Puts the plain caption back and stops the timer; updatePending_ stays set, so the change
      // is not forgotten.
      StopCountdown();
    }
    event->handled = 1;
  } else if (controlId == kUpdate && reason == BTN_CLICKED) {
    Update();
    event->handled = 1;
  } else if (controlId == kIdOk && reason == BTN_CLICKED) {
    // The active page commits before the loop ends, because RunEnvMapDialog copies the settings
    // right after it.
    if (current_) current_->Commit();
    EndDialog(1);
    event->handled = 1;
  } else if (controlId == kIdCancel && reason == BTN_CLICKED) {
    Cancel();
    event->handled = 1;
  }
  if (!event->handled && current_) {
    current_->OnEvent(controlId, event);
    // A change on the page restarts the countdown.
    if (controlId >= zolColorCtrlEMPage::kColors && controlId <= zolThicknessCtrlEMPage::kVertical &&
        reason != DLG_PAINT)
      NoteChange();
  }
  if (!event->handled) zolDialog::DoDialog(controlId, event);
}

bool RunEnvMapDialog(EnvMapSettings& settings) {
  if (!EnvMapDlgHasFrame()) return false;
  zolEnvMapDlg dialog(settings, nullptr, 0, kDlgModal);
  // The caller's settings are assigned after this test, so a missing window or a Cancel leaves
  // them as they were.
  if (!dialog.GetSysObj() || dialog.RunLoop() != 1) return false;
  settings = dialog.Settings();
  return true;
}
