/*
 * Edits the display settings of three object types through one set of controls, holding a working
 * record for each type in records_ and showing the one that shown_ indexes. Picking another type
 * first reads the controls into the record being left, then fills them from the new one.
 * RevertSettings loads the records from the group and SaveSettings writes them back, so edits to
 * them stay in the page until it is saved. The transparency percentage is shared by the types and
 * travels separately, guarded by percentEdited_. Edge mode and edge colour decide which colour
 * controls are visible and what the swatch paints.
 */
#include "dialogs/zolDisplayPrefsPage.h"

#include <cstdio>
#include <string>

#include "base/EvalValueText.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "dialogs/zolPrefsDlgC.h"
#include "display/Win2D.h"
#include "display/view/ColorPalette.h"
#include "math/gl/GLState.h"
#include "preferences/ColorPrefs.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "ui/zolSliderControl.h"

namespace {

constexpr std::uint32_t kTypeCaption = 2605, kTypeBoxText = 2606, kResolutionCaption = 2111, kIsoUCaption = 2410,
                        kIsoVCaption = 2411, kSilhouetteCaption = 6845, kEdgeModeCaption = 2607,
                        kDisplayPrefsPageChangeText = 2597, kEdgeColorText = 2608, kTransparentText = 5311;
// These must match the values in kEdgeModes: 2 is the entity's own colour, with no swatch, and 3
// is the mode whose colour the user chooses.
constexpr int kEdgeOwnColour = 2, kEdgeCustom = 3;

// Takes the length from the array type and returns it as int, so it compares with the signed list
// indexes without a conversion.
template <std::size_t N>
constexpr int Count(const zolDisplayPrefsPage::Choice (&)[N]) {
  return static_cast<int>(N);
}

// Items are added in table order because SelectedValue and SelectValue treat a list index as an
// index into the same table. A list that sorted its items would break both.
void Fill(zolDropDownControl* list, const zolDisplayPrefsPage::Choice* choices, int count) {
  for (int i = 0; i < count; ++i) list->AddItem(LanguageText(choices[i].text).c_str());
}

// The section where the last shown type is kept. Constructor and SaveSettings both go through
// here, so they read and write the same place even when the dialog is null or gives no name.
std::string DisplayPrefsPageDialogSection(zolDialog* dialog) {
  const char* name = dialog ? dialog->GetIniSectionName() : nullptr;
  return name ? name : "Preferences";
}

// Empty when the dialog is not the preferences dialog; SaveSettings then skips storing the last
// shown type.
std::string DialogSettings(zolDialog* dialog) {
  if (auto* prefs = dynamic_cast<zolPrefsDlgC*>(dialog)) return prefs->SettingsPath();
  return std::string();
}

}  // namespace

zolDisplayPrefsPage::zolDisplayPrefsPage(zolDisplayPrefsGroup* group, zolDialog* dialog)
    : zolPrefsCtlPage(group, dialog, 0), group_(group) {
  const auto text = [](std::uint32_t id) { return LanguageText(id); };
  Add(AddStaticText(dialog, -1, DialogRect(4, 6, 90, 20), text(kTypeCaption).c_str()));
  auto* types = Add(new zolDropDownControl(dialog, kTypeList, 0, DialogRect(92, 2, 230, 120)));
  Fill(types, kTypes, Count(kTypes));
  Add(AddGroupBox(dialog, -1, DialogRect(0, 28, 236, 240), text(kTypeBoxText).c_str()));
  Add(AddStaticText(dialog, -1, DialogRect(8, 48, 100, 62), text(kResolutionCaption).c_str()));
  Fill(Add(new zolDropDownControl(dialog, kResolutionList, 0, DialogRect(104, 44, 228, 160))), kResolutions,
       Count(kResolutions));
  Add(AddStaticText(dialog, kIsoULabel, DialogRect(8, 74, 100, 88), text(kIsoUCaption).c_str()));
  Add(new zolEditControl(dialog, kIsoU, 0, "", DialogRect(104, 70, 160, 90)));
  Add(AddStaticText(dialog, kIsoVLabel, DialogRect(8, 98, 100, 112), text(kIsoVCaption).c_str()));
  Add(new zolEditControl(dialog, kIsoV, 0, "", DialogRect(104, 94, 160, 114)));
  Add(AddStaticText(dialog, kSilhouetteLabel, DialogRect(8, 124, 100, 138), text(kSilhouetteCaption).c_str()));
  Fill(Add(new zolDropDownControl(dialog, kSilhouetteList, 0, DialogRect(104, 120, 228, 220))), kSilhouettes,
       Count(kSilhouettes));
  Add(AddStaticText(dialog, kEdgeModeLabel, DialogRect(8, 150, 100, 164), text(kEdgeModeCaption).c_str()));
  Fill(Add(new zolDropDownControl(dialog, kEdgeModeList, 0, DialogRect(104, 146, 228, 240))), kEdgeModes,
       Count(kEdgeModes));
  Add(new zolPushBtnControl(dialog, kEdgeColorButton, 0, text(kDisplayPrefsPageChangeText).c_str(),
                            DialogRect(8, 174, 62, 193)));
  // The canvas calls back into this page to paint, so the colour is worked out at each paint from
  // the current record and the canvas keeps no colour to update.
  Add(new zolPrefsCanvas(dialog, kEdgeSwatch, DialogRect(66, 173, 87, 194),
                         [this](int w, int h) { PaintSwatch(w, h); }));
  Add(AddStaticText(dialog, kEdgeColorName, DialogRect(92, 177, 228, 191), text(kEdgeColorText).c_str()));
  Add(new zolCheckBtnControl(dialog, kTransparentCheck, 0, text(kTransparentText).c_str(),
                             DialogRect(8, 204, 228, 218), nullptr));
  Add(AddStaticText(dialog, kPercentLabel, DialogRect(8, 250, 40, 264), "0"));
  auto* slider = Add(new zolSliderControl(dialog, kPercentSlider, 0, DialogRect(44, 246, 228, 268)));
  slider->SetRange(0, 100, 100);
  slider->SetLineValue(1);
  slider->SetPageValue(20);

  // The last type is stored as its displayed text, not as a number. A text that is no longer in
  // the list, for instance after a change of language, falls back to the first type.
  char last[64] = {};
  IniFile(DialogSettings(dialog), false)
      .GetString(DisplayPrefsPageDialogSection(dialog).c_str(), kLastTypeKey, "", last, sizeof last);
  // The index becomes shown_ and so indexes records_, hence the range check before it is accepted.
  std::int32_t index = -1;
  if (*last && types->FindText(last, &index) && index >= 0 && index < Count(kTypes) && types->SetSelection(index))
    shown_ = static_cast<int>(index);
  else
    types->SetSelection(0);
  if (group_) slider->SetValue(group_->EditedTransparency(), nullptr);
  // Comes last because it fills controls that are looked up by id, and because shown_ must already
  // name the record to display.
  RevertSettings();
}

// Modes 0 and 1 follow the colour preferences, with built-in defaults while none are loaded. The
// custom mode reads the record of the shown type, so the answer depends on shown_ as well as on
// the argument.
RGBColor zolDisplayPrefsPage::SwatchColor(int edgeMode) const {
  switch (edgeMode) {
    case 0: return gColorPrefs ? gColorPrefs->Foreground : zolColorPrefsGroup::kDefaultForeground;
    case 1: return gColorPrefs ? gColorPrefs->Background : zolColorPrefsGroup::kDefaultBackground;
    case kEdgeCustom: return records_[shown_].edgeColor;
    default: return RGBColor{192, 192, 192};
  }
}

// Maps the selected row to its table value; a missing list, no selection or a row outside the
// table gives the fallback. In kResolutions, row 0 gives 4 and row 4 gives 1, so a row number must
// not be stored as the value.
int zolDisplayPrefsPage::SelectedValue(std::int32_t listId, const Choice* choices, int count, int fallback) const {
  auto* list = dynamic_cast<zolBaseListControl*>(FindControlById(listId));
  std::int32_t index = -1;
  char text[128] = {};
  if (!list || !list->GetSelection(&index, text, sizeof text) || index < 0 || index >= count) return fallback;
  return choices[index].value;
}

void zolDisplayPrefsPage::SelectValue(std::int32_t listId, const Choice* choices, int count, int value) {
  auto* list = dynamic_cast<zolBaseListControl*>(FindControlById(listId));
  if (!list) return;
  // A value that is not in the table selects row 0. The next ReadControls then stores that row's
  // value: a resolution of 9 would show row 0 and be read back as 4.
  int at = 0;
  for (int i = 0; i < count; ++i)
    if (choices[i].value == value) at = i;
  list->SetSelection(at);
}

// Record to controls, the opposite of ReadControls. It leaves the type list alone and does not
// switch the isoline and silhouette controls on or off; ShowTypeControls does that.
void zolDisplayPrefsPage::SynchControls() {
  zolDialog* dialog = GetDialog();
  if (!dialog) return;
  if (auto* slider = dynamic_cast<zolSliderControl*>(FindControlById(kPercentSlider)))
    slider->SetValue(percent_, nullptr);
  dialog->SetControlLong(kPercentLabel, percent_);
  const zolDisplayPrefsGroup::KindRecord& r = records_[shown_];
  SelectValue(kResolutionList, kResolutions, Count(kResolutions), r.resolution);
  dialog->SetControlShort(kIsoU, r.isoU);
  dialog->SetControlShort(kIsoV, r.isoV);
  SelectValue(kSilhouetteList, kSilhouettes, Count(kSilhouettes), r.silhouette);
  if (auto* check = dynamic_cast<zolCheckBtnControl*>(FindControlById(kTransparentCheck)))
    check->SetChecked(r.transparent ? 1 : 0);
  SynchEdgeMode();
  UpdateEdgeColorName();
}

// Controls to record. The caller names the type because the controls hold the values of the type
// that was shown when they were filled, so this must run before shown_ changes. The edge colour is
// not read here, as the colour button writes it straight into the record.
void zolDisplayPrefsPage::ReadControls(int type) {
  zolDialog* dialog = GetDialog();
  if (!dialog || type < 0 || type >= zolDisplayPrefsGroup::kTypeCount) return;
  zolDisplayPrefsGroup::KindRecord& r = records_[type];
  r.resolution = static_cast<std::int16_t>(SelectedValue(kResolutionList, kResolutions, Count(kResolutions), 2));
  // Both isoline counts go through the same steps, with a pointer to the field to fill. The cast
  // drops a fraction, so 12.7 is stored as 12.
  for (auto [id, field] : {std::pair{kIsoU, &r.isoU}, std::pair{kIsoV, &r.isoV}}) {
    char text[64] = {};
    dialog->GetControlText(id, text, sizeof text);
    double value = 0;
    const char* end = nullptr;
    // A text that does not evaluate keeps the value; counts stay in 0..1000.
    if (*text && EvalValueText(text, &end, &value, 0) && value >= 0 && value <= 1000)
      *field = static_cast<std::int16_t>(value);
  }
  r.silhouette = static_cast<std::uint8_t>(SelectedValue(kSilhouetteList, kSilhouettes, Count(kSilhouettes), 2));
  r.edgeMode = static_cast<std::uint8_t>(SelectedValue(kEdgeModeList, kEdgeModes, Count(kEdgeModes), kEdgeCustom));
  if (auto* check = dynamic_cast<zolCheckBtnControl*>(FindControlById(kTransparentCheck)))
    r.transparent = check->IsChecked() > 0;
}

void zolDisplayPrefsPage::ShowTypeControls() {
  zolDialog* dialog = GetDialog();
  if (!dialog) return;
  const std::int16_t notCurve = shown_ != zolDisplayPrefsGroup::kCurve;
  // Relies on the ids 802 to 807 being consecutive, covering both isoline fields, the silhouette
  // list and their labels. A new id placed in that range would be hidden for curves too.
  for (std::int32_t id = kIsoULabel; id <= kSilhouetteList; ++id) dialog->ShowControl(id, notCurve);
  dialog->ShowControl(kTransparentCheck, notCurve);
  ShowEdgeColorControls();
}

// Does nothing while the page is inactive, so that filling the controls cannot make edge controls
// appear over another page. Activate catches up through ShowTypeControls.
void zolDisplayPrefsPage::ShowEdgeColorControls() {
  zolDialog* dialog = GetDialog();
  if (!dialog || !GetActive()) return;
  const bool shaded = shown_ != zolDisplayPrefsGroup::kCurve;
  const int mode = records_[shown_].edgeMode;
  dialog->ShowControl(kEdgeModeLabel, shaded);
  dialog->ShowControl(kEdgeModeList, shaded);
  // The button needs the custom mode, while name and swatch need any mode but the entity's own.
  // With a surface shown, mode 1 gives name and swatch without the button, mode 2 hides all three
  // and mode 3 shows all three.
  dialog->ShowControl(kEdgeColorButton, shaded && mode == kEdgeCustom);
  dialog->ShowControl(kEdgeColorName, shaded && mode != kEdgeOwnColour);
  dialog->ShowControl(kEdgeSwatch, shaded && mode != kEdgeOwnColour);
}

void zolDisplayPrefsPage::SynchEdgeMode() {
  SelectValue(kEdgeModeList, kEdgeModes, Count(kEdgeModes), records_[shown_].edgeMode);
  ShowEdgeColorControls();
}

void zolDisplayPrefsPage::UpdateEdgeColorName() {
  zolDialog* dialog = GetDialog();
  if (!dialog) return;
  dialog->SetControlText(kEdgeColorName, ColorPalette::ColorName(SwatchColor(records_[shown_].edgeMode), 0).c_str());
  if (auto* canvas = dynamic_cast<zolPrefsCanvas*>(FindControlById(kEdgeSwatch))) canvas->Redraw();
}

// The leading :: is needed to reach the free function, since the member of the same name hides it.
void zolDisplayPrefsPage::PaintSwatch(int width, int height) {
  ::PaintSwatch(width, height, SwatchColor(records_[shown_].edgeMode));
}

void zolDisplayPrefsPage::Activate(std::int16_t show, std::int16_t focus) {
  // The base class goes first because ShowEdgeColorControls asks GetActive() and would otherwise
  // leave the edge controls as they were.
  zolPrefsCtlPage::Activate(show, focus);
  if (show) ShowTypeControls();
  if (zolDialog* dialog = GetDialog()) {
    // The percentage is kept, not edited here.
    dialog->HideControl(kPercentLabel);
    dialog->HideControl(kPercentSlider);
  }
  UpdateEdgeColorName();
}

void zolDisplayPrefsPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  switch (controlId) {
    case kTypeList: {
      if (event->reason != LIST_SELCHANGE) return;
      auto* list = dynamic_cast<zolBaseListControl*>(FindControlById(kTypeList));
      std::int32_t index = -1;
      char text[128] = {};
      // Choosing the type already shown ends here, leaving the event unhandled and the controls
      // untouched.
      if (!list || !list->GetSelection(&index, text, sizeof text) || index < 0 || index >= Count(kTypes) ||
          index == shown_)
        return;
      // The order matters: going from type 1 to type 2, the controls still hold type 1, so they
      // are read into records_[1] before shown_ becomes 2. Reversed, type 2 would be overwritten
      // with type 1's values.
      ReadControls(shown_);
      shown_ = static_cast<int>(index);
      ShowTypeControls();
      SynchControls();
      break;
    }
    case kEdgeModeList: {
      if (event->reason != LIST_SELCHANGE) return;
      const int mode = SelectedValue(kEdgeModeList, kEdgeModes, Count(kEdgeModes), kEdgeCustom);
      // Stored at once because the two calls below take the mode from the record, not from the
      // list.
      records_[shown_].edgeMode = static_cast<std::uint8_t>(mode);
      ShowEdgeColorControls();
      UpdateEdgeColorName();
      break;
    }
    case kEdgeColorButton:
      if (event->reason != BTN_CLICKED) return;
      if (ChoosePrefsColor(GetDialog(), &records_[shown_].edgeColor)) UpdateEdgeColorName();
      break;
    case kPercentSlider: {
      // Accepts any event of the slider group, whatever its reason, so the label follows each
      // movement.
      if (event->group != kGroupSlider) return;
      double value = 0;
      if (auto* slider = dynamic_cast<zolSliderControl*>(FindControlById(kPercentSlider))) slider->GetValue(&value);
      percent_ = static_cast<std::int32_t>(value);
      percentEdited_ = true;
      if (zolDialog* dialog = GetDialog()) {
        if (percent_ <= 0)
          dialog->SetControlText(kPercentLabel, "Off");
        else
          dialog->SetControlLong(kPercentLabel, percent_);
      }
      ApplySelectionTransparency(percent_);
      break;
    }
    default: return;
  }
  // Reached only when a case did its work; the early returns leave the event for others.
  event->handled = 1;
}

void zolDisplayPrefsPage::SaveSettings() {
  if (!group_) return;
  // Only the shown type can have unread controls, as the others were read when the user left them.
  ReadControls(shown_);
  // The stored percentage stays exact unless the slider moved.
  if (percentEdited_) {
    group_->SetEditedTransparency(percent_);
    ApplySelectionTransparency(percent_);
    // Cleared so that a second save without a further change does not write the rounded percentage
    // again.
    percentEdited_ = false;
  }
  for (int type = 0; type < zolDisplayPrefsGroup::kTypeCount; ++type) group_->SetEditedRecord(type, records_[type]);
  char text[64] = {};
  if (auto* list = dynamic_cast<zolBaseListControl*>(FindControlById(kTypeList));
      list && list->GetSelectedText(text, sizeof text)) {
    const std::string path = DialogSettings(GetDialog());
    if (!path.empty()) IniFile(path).SetString(DisplayPrefsPageDialogSection(GetDialog()).c_str(), kLastTypeKey, text);
  }
  zolPrefsCtlPage::SaveSettings();
}

// Reloads all three records but keeps the shown type. Without a group it returns early and the
// records stay as they are.
void zolDisplayPrefsPage::RevertSettings() {
  if (!group_) return;
  for (int type = 0; type < zolDisplayPrefsGroup::kTypeCount; ++type) records_[type] = group_->EditedRecord(type);
  // The cast drops a fraction: a stored 33.5 is held here as 33, and the cleared flag keeps that
  // 33 from being written back.
  percent_ = static_cast<std::int32_t>(group_->EditedTransparency());
  percentEdited_ = false;
  SynchControls();
}

// Default-constructed records are the factory values. Nothing reaches the group until
// SaveSettings, and the set flag makes that save write the 50 as well.
void zolDisplayPrefsPage::FactorySettings() {
  for (auto& r : records_) r = zolDisplayPrefsGroup::KindRecord{};
  percent_ = 50;
  percentEdited_ = true;
  SynchControls();
}

void InstallDisplayPrefsPage() {
  RegisterPrefsPage<zolDisplayPrefsPage, zolDisplayPrefsGroup>();
  SetSelectionTransparencyHook(GL_SetSPTransparencyPercent);
}
