/*
 * Shows the selection preferences, lets them be edited and writes them back to their group.
 * LoadSettings copies the group into shown_, and ShowSettings carries shown_ to the controls. A
 * new colour or a slider move goes into shown_ as it happens, whereas the drop-downs, the check
 * box and the radio buttons are read when SaveSettings runs. Transparency is also applied outside
 * the page while it is being edited, so reverting has to apply the group's value again, which
 * LoadSettings does through ShowSettings.
 */
#include "dialogs/zolSelectPrefsPage.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "dialogs/zolPrefsDlgC.h"
#include "display/view/ColorPalette.h"
#include "preferences/DisplayPrefs.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"

namespace {

constexpr std::uint32_t kPickBoxText = 2666, kAmbPopupText = 2667, kSelectPrefsPageColorBoxText = 2668,
                        kSelectPrefsPageChangeText = 2597, kSelectPrefsPageColorNameText = 2669, kExtentsBoxText = 2670,
                        kEntireText = 2671, kTouchingText = 2672;
constexpr const char* kSelectPrefsPageSection = zolSelectPrefsGroup::kSection;

int ReadLargest(const std::string& iniPath, const char* key, std::uint16_t byDefault) {
  return IniFile(iniPath, false).GetUINT32(kSelectPrefsPageSection, key, byDefault);
}

}  // namespace

// The list starts at 2, so a smaller limit would leave it empty and is replaced by 16. A limit of
// 250 is cut to 100.
int zolSelectPrefsPage::LargestPickBox(const std::string& iniPath) {
  const int largest = ReadLargest(iniPath, "MaxPickSize", 16);
  return largest < 2 ? 16 : largest > 100 ? 100 : largest;
}

// Here 0 is a usable limit, since the list starts at 0 and then holds that one entry. A limit of
// 25 is cut to 10.
int zolSelectPrefsPage::LargestSelectSize(const std::string& iniPath) {
  const int largest = ReadLargest(iniPath, "MaxSelectSize", 4);
  return largest > 10 ? 10 : largest;
}

// The order matters: the controls are made first, then the two lists get their entries, and
// LoadSettings comes last because it selects entries by their text.
zolSelectPrefsPage::zolSelectPrefsPage(zolSelectPrefsGroup* group, zolDialog* dialog)
    : zolPrefsCtlPage(group, dialog, 0), group_(group) {
  const auto text = [](std::uint32_t id) { return LanguageText(id); };
  Add(AddStaticText(dialog, -1, DialogRect(4, 8, 110, 22), text(kPickBoxText).c_str()));
  Add(new zolDropDownControl(dialog, kPickBoxList, 0, DialogRect(112, 4, 170, 200)));
  Add(new zolCheckBtnControl(dialog, kAmbPopup, 0, text(kAmbPopupText).c_str(), DialogRect(4, 32, 232, 46), nullptr));
  Add(AddGroupBox(dialog, -1, DialogRect(0, 90, 236, 136), text(kSelectPrefsPageColorBoxText).c_str()));
  Add(new zolPushBtnControl(dialog, kColorButton, 0, text(kSelectPrefsPageChangeText).c_str(),
                            DialogRect(8, 104, 66, 123)));
  // The swatch reads shown_ at the time it paints, so a colour change needs just a Redraw. The
  // callback holds this, so the page must be alive whenever the canvas paints.
  Add(new zolPrefsCanvas(dialog, kSwatch, DialogRect(71, 102, 93, 124),
                         [this](int w, int h) { PaintSwatch(w, h, shown_.SelectColor); }));
  Add(AddStaticText(dialog, kColorName, DialogRect(98, 107, 232, 121), text(kSelectPrefsPageColorNameText).c_str()));
  Add(AddStaticText(dialog, -1, DialogRect(4, 146, 110, 160), "Wire Weight"));
  Add(new zolDropDownControl(dialog, kSelectSizeList, 0, DialogRect(112, 142, 170, 300)));
  Add(AddStaticText(dialog, -1, DialogRect(4, 172, 90, 186), "Transparency"));
  Add(AddStaticText(dialog, kTransparencyText, DialogRect(92, 172, 140, 186), ""));
  auto* slider = Add(new zolSliderControl(dialog, kTransparencySlider, 0, DialogRect(4, 190, 232, 212)));
  // The range is set before any value, including the one LoadSettings sends later.
  slider->SetRange(0, 100, 100);
  slider->SetLineValue(1);
  slider->SetPageValue(20);
  slider->SetValue(0, nullptr);
  Add(AddGroupBox(dialog, -1, DialogRect(0, 220, 236, 262), text(kExtentsBoxText).c_str()));
  Add(new zolRadioBtnControl(dialog, kEntireExtents, kCtlGroup, text(kEntireText).c_str(), DialogRect(8, 238, 116, 252)));
  Add(new zolRadioBtnControl(dialog, kTouching, 0, text(kTouchingText).c_str(), DialogRect(120, 238, 228, 252)));

  const std::string file = group ? group->SectionFileName(kSelectPrefsPageSection) : std::string();
  // With a limit of 16 this offers 2, 4, 6 and so on to 16; an odd limit such as 15 ends at 14.
  // The line weights go up by one from 0.
  FillSizes(kPickBoxList, 2, 2, LargestPickBox(file));
  FillSizes(kSelectSizeList, 0, 1, LargestSelectSize(file));
  LoadSettings();
}

// Adds the sizes as decimal text, which is what ShowSettings searches for and SelectedNumber
// parses again. A missing control is passed over.
void zolSelectPrefsPage::FillSizes(std::int32_t listId, int first, int step, int last) {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(listId));
  if (!list) return;
  for (int size = first; size <= last; size += step) list->AddItem(std::to_string(size).c_str());
}

void zolSelectPrefsPage::Activate(std::int16_t show, std::int16_t focus) {
  zolPrefsCtlPage::Activate(show, focus);
  if (auto* canvas = dynamic_cast<zolPrefsCanvas*>(FindControlById(kSwatch))) canvas->Redraw();
}

// Without a group shown_ keeps what it had, at first the defaults of Values, and the controls are
// still brought up to date.
void zolSelectPrefsPage::LoadSettings() {
  if (group_) {
    const zolSelectPrefsGroup& g = *group_;
    // Converting a NaN or an infinity to an integer is undefined, so such a value counts as 0. The
    // conversion below drops the fraction: 37.9 becomes 37.
    const double percent = std::isfinite(g.SelectTransparency) ? g.SelectTransparency : 0.0;
    // The values are matched by position, so this order must follow the members of Values.
    shown_ = {g.SelectColor, g.NameTracking, g.AmbPopup, g.EntireExtents, g.PickBoxSize, g.SelectSize,
              static_cast<std::int32_t>(percent)};
  }
  ShowSettings();
}

// The group keeps its own values until SaveSettings, so RevertSettings can still bring them back.
void zolSelectPrefsPage::SetDefaults() {
  shown_ = Values{};
  ShowSettings();
}

// Carries shown_ to the controls and applies the transparency, which is how a revert also undoes
// what moving the slider had applied.
void zolSelectPrefsPage::ShowSettings() {
  // A size the list does not offer falls back to entry 0. A stored pick box of 7 is not among the
  // even sizes, so 2 is selected, and a later save stores 2.
  for (const auto& [id, size] : {std::pair{kPickBoxList, shown_.PickBoxSize}, {kSelectSizeList, shown_.SelectSize}})
    if (auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(id)))
      if (!list->SelectText(std::to_string(size).c_str())) list->SetSelection(0);
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kAmbPopup))) box->SetChecked(shown_.AmbPopup ? 1 : 0);
  // Both radio buttons are set, to opposite values, so neither keeps a mark from before.
  if (zolControl* c = FindControlById(kEntireExtents)) c->SetRadioCheck(shown_.EntireExtents ? 1 : 0);
  if (zolControl* c = FindControlById(kTouching)) c->SetRadioCheck(shown_.EntireExtents ? 0 : 1);
  if (auto* slider = dynamic_cast<zolSliderControl*>(FindControlById(kTransparencySlider)))
    slider->SetValue(shown_.Transparency, nullptr);
  // A loaded 0 is written as a number; the slider handler passes true and gets "Off" instead.
  ShowTransparencyText(shown_.Transparency, false);
  ApplySelectionTransparency(shown_.Transparency);
  ShowColor();
}

void zolSelectPrefsPage::ShowColor() {
  if (zolDialog* dialog = GetDialog())
    dialog->SetControlText(kColorName, ColorPalette::ColorName(shown_.SelectColor, 0).c_str());
  if (auto* canvas = dynamic_cast<zolPrefsCanvas*>(FindControlById(kSwatch))) canvas->Redraw();
}

void zolSelectPrefsPage::ShowTransparencyText(std::int32_t value, bool offAtZero) {
  zolDialog* dialog = GetDialog();
  if (!dialog) return;
  if (offAtZero && value <= 0)
    dialog->SetControlText(kTransparencyText, "Off");
  else
    dialog->SetControlLong(kTransparencyText, value);
}

// Rounds to the nearest whole percent, so 42.6 becomes 43. The new transparency is applied before
// the view is redrawn, as the redraw would otherwise come too early to show it.
void zolSelectPrefsPage::OnTransparencyChanged(zolEvent* event) {
  double value = 0;
  if (auto* slider = dynamic_cast<zolSliderControl*>(FindControlById(kTransparencySlider))) slider->GetValue(&value);
  shown_.Transparency = static_cast<std::int32_t>(std::lround(value));
  ShowTransparencyText(shown_.Transparency, true);
  event->handled = 1;
  ApplySelectionTransparency(shown_.Transparency);
  RedrawPrefsView();
}

void zolSelectPrefsPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  // Events of the dialog itself are turned away before the id is looked at.
  if (!event || event->group == kGroupDialog) return;
  switch (controlId) {
    case kColorButton:
      if (event->reason != BTN_CLICKED) return;
      // When the chooser returns false the name and swatch are left alone, but the click still
      // counts as handled.
      if (ChoosePrefsColor(GetDialog(), &shown_.SelectColor)) ShowColor();
      event->handled = 1;
      return;
    case kTransparencySlider:
      // The test takes a range of reasons and so depends on the slider reasons between these two
      // being numbered in sequence.
      if (event->group != kGroupSlider || event->reason < SLIDER_VALCHANGE || event->reason > SLIDER_VAL_MIN) return;
      OnTransparencyChanged(event);
      return;
    default:
      return;
  }
}

// Reads the selected entry as a number and gives the fallback when the list is missing, nothing is
// selected or the text does not start with a number. A number too large for 16 bits, such as
// 40000, also gives the fallback.
std::int16_t zolSelectPrefsPage::SelectedNumber(std::int32_t listId, std::int16_t fallback) const {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(listId));
  std::int32_t at = -1;
  char text[33] = {};
  if (!list || !list->GetSelection(&at, text, sizeof text) || at < 0) return fallback;
  std::int16_t value = 0;
  const char* end = text + std::strlen(text);
  if (std::from_chars(text, end, value).ec != std::errc()) return fallback;
  return value;
}

// The colour comes from shown_, as no control holds it; the other values are read from their
// controls. A check box, radio button or slider that cannot be found leaves the group's value as
// it was.
void zolSelectPrefsPage::SaveSettings() {
  if (!group_) return;
  zolSelectPrefsGroup& g = *group_;
  g.SelectColor = shown_.SelectColor;
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kAmbPopup))) g.AmbPopup = box->IsChecked() > 0 ? 1 : 0;
  if (zolControl* c = FindControlById(kEntireExtents)) g.EntireExtents = c->GetRadioCheck() ? 1 : 0;
  g.PickBoxSize = SelectedNumber(kPickBoxList, 16);
  g.SelectSize = SelectedNumber(kSelectSizeList, 2);
  if (auto* slider = dynamic_cast<zolSliderControl*>(FindControlById(kTransparencySlider))) {
    double value = 0;
    // If the slider gives no value the group keeps its former transparency, and that is what gets
    // applied below.
    if (slider->GetValue(&value)) g.SelectTransparency = std::lround(value);
  }
  ApplySelectionTransparency(g.SelectTransparency);
  // The base call stores the group, so it has to follow the assignments above.
  zolPrefsCtlPage::SaveSettings();
}

void InstallSelectPrefsPage() { RegisterPrefsPage<zolSelectPrefsPage, zolSelectPrefsGroup>(); }
