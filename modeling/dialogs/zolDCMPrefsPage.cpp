/*
 * Lets the user edit the four constraint colours and the layer switch as copies held by the page.
 * The constructor builds the rows and fills the copies through RevertSettings. A button press
 * changes one copy, and ShowCopies pushes all of them into the controls. Only SaveSettings hands
 * the copies to the preferences group. InstallDCMPrefsPage registers the page and sets the hooks
 * that read and write the constraint code's own colours and switch.
 */
#include "dialogs/zolDCMPrefsPage.h"

#include "base/LanguageText.h"
#include "cad_entities/core/ConstraintDisplay.h"
#include "display/view/ColorPalette.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kFirstStateText = 4817, kShowLayerText = 4821, kDCMPrefsPageChangeText = 2597;
constexpr int kDCMPrefsPageRowHeight = 45;
constexpr int kStates = zolDCMPrefsGroup::kStates;
constexpr int kSaveOrder[] = {2, 1, 3, 4};

// Buttons take the even offsets and labels the odd ones: row 2 has button 1004 and label 1005.
// HandleEvent relies on this to turn an id back into a row.
std::int32_t ButtonOf(int row) { return zolDCMPrefsPage::kFirstButton + 2 * row; }
std::int32_t LabelOf(int row) { return ButtonOf(row) + 1; }

RGBColor CodeColor(int state) {
  RGBColor color;
  DcmGetStateColor(&color, state);
  return color;
}

void SetCodeColor(int state, const RGBColor& color) { DcmSetStateColor(nullptr, state, color); }

void SetCodeShowLayer(std::int16_t show) { DcmSetShowConstrLayer(show); }

}  // namespace

zolDCMPrefsPage::zolDCMPrefsPage(zolDCMPrefsGroup* group, zolDialog* dialog)
    : zolPrefsCtlPage(group, dialog, 0), group_(group) {
  // Row 2, for example, starts at 90, its box ends at 132 and its title is text 4819, so the state
  // texts must have consecutive numbers.
  for (int row = 0; row < kStates; ++row) {
    const int top = kDCMPrefsPageRowHeight * row;
    const auto text = LanguageText(kFirstStateText + static_cast<std::uint32_t>(row));
    Add(AddGroupBox(dialog, -1, DialogRect(0, top, 236, top + 42), text.c_str()));
    Add(new zolPushBtnControl(dialog, ButtonOf(row), 0, LanguageText(kDCMPrefsPageChangeText).c_str(),
                              DialogRect(4, top + 17, 58, top + 36)));
    const auto slot = static_cast<std::size_t>(row);
    // The painter reads colors_ at each paint, so after a colour changes a Redraw is enough. The
    // slot is captured by value because row moves on.
    Add(new zolPrefsCanvas(dialog, kFirstSwatch + row, DialogRect(62, top + 16, 84, top + 37),
                           [this, slot](int w, int h) { PaintSwatch(w, h, colors_[slot]); }));
    Add(AddStaticText(dialog, LabelOf(row), DialogRect(89, top + 20, 233, top + 33), ""));
  }
  Add(new zolCheckBtnControl(dialog, kShowLayer, kCtlTabStop, LanguageText(kShowLayerText).c_str(),
                             DialogRect(7, 182, 233, 195), nullptr));
  // Runs last because it finds the controls by id, and the labels were created empty.
  RevertSettings();
}

// A switch the user changed stays changed while other pages are shown.
void zolDCMPrefsPage::Activate(std::int16_t show, std::int16_t focus) {
  zolPrefsCtlPage::Activate(show, focus);
  if (show) RepaintSwatches();
}

void zolDCMPrefsPage::RepaintSwatches() {
  for (int row = 0; row < kStates; ++row)
    if (auto* canvas = dynamic_cast<zolPrefsCanvas*>(FindControlById(kFirstSwatch + row))) canvas->Redraw();
}

// Works one way, from the copies to the controls. A tick in the check box that was not saved is
// overwritten by show_.
void zolDCMPrefsPage::ShowCopies() {
  for (int row = 0; row < kStates; ++row)
    if (zolControl* label = FindControlById(LabelOf(row)))
      label->SetText(ColorPalette::ColorName(colors_[static_cast<std::size_t>(row)], 0).c_str());
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kShowLayer))) box->SetChecked(show_ ? 1 : 0);
  RepaintSwatches();
}

void zolDCMPrefsPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || event->group == kGroupDialog || event->reason != BTN_CLICKED) return;
  const std::int32_t offset = controlId - kFirstButton;
  // Id 1004 gives offset 4 and so row 2; the odd label ids and the check box at 1008 drop out.
  if (offset < 0 || offset >= 2 * kStates || offset % 2 != 0) return;
  const int row = offset / 2;
  RGBColor& copy = colors_[static_cast<std::size_t>(row)];
  if (ChoosePrefsColor(GetDialog(), &copy)) {
    if (zolControl* label = FindControlById(LabelOf(row))) label->SetText(ColorPalette::ColorName(copy, 0).c_str());
    if (auto* canvas = dynamic_cast<zolPrefsCanvas*>(FindControlById(kFirstSwatch + row))) canvas->Redraw();
  }
  // The press counts as handled even when no colour was chosen.
  event->handled = 1;
}

void zolDCMPrefsPage::SaveSettings() {
  for (int state : kSaveOrder) zolDCMPrefsGroup::SetStateColor(state, Copy(state));
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kShowLayer))) {
    // The page reads the check box only here, so until a save ShowCopy gives the last loaded or
    // saved switch.
    show_ = box->IsChecked() > 0 ? 1 : 0;
    zolDCMPrefsGroup::SetShowConstrLayer(show_);
  }
  zolPrefsCtlPage::SaveSettings();
}

void zolDCMPrefsPage::RevertSettings() {
  for (int state : kSaveOrder) colors_[static_cast<std::size_t>(state - 1)] = zolDCMPrefsGroup::GetStateColor(state);
  show_ = zolDCMPrefsGroup::GetShowConstrLayer() ? 1 : 0;
  ShowCopies();
}

void zolDCMPrefsPage::FactorySettings() {
  // Only the copies change; the group keeps its values until SaveSettings.
  for (int row = 0; row < kStates; ++row)
    colors_[static_cast<std::size_t>(row)] = zolDCMPrefsGroup::kDefaultColors[static_cast<std::size_t>(row)];
  show_ = 0;
  ShowCopies();
}

void InstallDCMPrefsPage() {
  RegisterPrefsPage<zolDCMPrefsPage, zolDCMPrefsGroup>();
  ConstraintColorHooks hooks;
  hooks.getStateColor = CodeColor;
  hooks.setStateColor = SetCodeColor;
  hooks.getShowLayer = DcmGetShowConstrLayer;
  hooks.setShowLayer = SetCodeShowLayer;
  SetConstraintColorHooks(hooks);
}
