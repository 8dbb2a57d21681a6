/*
 * Shows the grid preferences and writes them back to their group. LoadSettings or SetDefaults
 * fills shown_, ShowSettings puts it into the controls, and SaveSettings reads most controls
 * straight into the group before saving it. Lengths are held in inches but typed in shownUnit_,
 * which has to match the text in the spacing fields at all times. Snap steps are stored as lengths
 * and shown as divisions of the grid spacing.
 */
#include "dialogs/zolGridPrefsPage.h"

#include <algorithm>
#include <cmath>

#include "base/FoundationPrefs.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "dialogs/zolPrefsDlgC.h"
#include "dialogs/zolUnitPrefsPage.h"
#include "display/view/ColorPalette.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"

namespace {

constexpr std::uint32_t kSpacingBoxText = 2649, kDXText = 150, kDYText = 151, kSnapBoxText = 2650, kSnapXText = 2651,
                        kSnapYText = 2652, kStyleBoxText = 2653, kDotsText = 2654, kGridPrefsPageLinesText = 2655,
                        kExtentBoxText = 2656, kSizeXText = 2657, kSizeYText = 2658, kColorBoxText = 2661,
                        kGridPrefsPageChangeText = 2597, kColorNameText = 2662, kOnAtStartText = 2659;

// Divisions shown for a spacing and its step: truncated, within 16 bits.
std::uint16_t Divisions(double spacing, double step) {
  // A spacing of 1 with a step of 0.25 gives 4. A zero, negative or NaN step gives 0, as does a
  // quotient that is negative or not finite; the cap at 65535 keeps the cast within range.
  const double n = step > 0 ? std::trunc(spacing / step) : 0;
  if (!std::isfinite(n) || n < 0) return 0;
  return static_cast<std::uint16_t>(std::min(n, 65535.0));
}

}  // namespace

zolGridPrefsPage::zolGridPrefsPage(zolGridPrefsGroup* group, zolDialog* dialog)
    : zolPrefsCtlPage(group, dialog, 0), group_(group) {
  const auto text = [](std::uint32_t id) { return LanguageText(id); };
  // One caption with its edit field: from left 120 the caption spans 120 to 184 and the field 186
  // to 230, inside the 236 wide box.
  const auto row = [&](std::int32_t label, std::uint32_t caption, std::int32_t field, int left, int top) {
    Add(AddStaticText(dialog, label, DialogRect(left, top + 4, left + 64, top + 18), text(caption).c_str()));
    Add(new zolEditControl(dialog, field, 0, "", DialogRect(left + 66, top, left + 110, top + 20)));
  };
  Add(AddGroupBox(dialog, -1, DialogRect(0, 0, 236, 44), text(kSpacingBoxText).c_str()));
  row(600, kDXText, kGridDX, 4, 16);
  row(602, kDYText, kGridDY, 120, 16);
  Add(AddGroupBox(dialog, -1, DialogRect(0, 48, 236, 92), text(kSnapBoxText).c_str()));
  row(604, kSnapXText, kSnapX, 4, 64);
  row(606, kSnapYText, kSnapY, 120, 64);
  Add(AddGroupBox(dialog, -1, DialogRect(0, 96, 236, 132), text(kStyleBoxText).c_str()));
  Add(new zolRadioBtnControl(dialog, kDots, kCtlGroup, text(kDotsText).c_str(), DialogRect(8, 112, 116, 126)));
  Add(new zolRadioBtnControl(dialog, kLines, 0, text(kGridPrefsPageLinesText).c_str(), DialogRect(120, 112, 228, 126)));
  Add(AddGroupBox(dialog, -1, DialogRect(0, 136, 236, 180), text(kExtentBoxText).c_str()));
  row(608, kSizeXText, kSizeX, 4, 152);
  row(610, kSizeYText, kSizeY, 120, 152);
  Add(AddGroupBox(dialog, -1, DialogRect(0, 184, 236, 232), text(kColorBoxText).c_str()));
  Add(new zolPushBtnControl(dialog, kColorButton, 0, text(kGridPrefsPageChangeText).c_str(),
                            DialogRect(8, 203, 68, 222)));
  // The painter reads shown_.GridColor through this each time it runs, so a new colour needs only
  // a Redraw, and the page must outlive the canvas.
  Add(new zolPrefsCanvas(dialog, kSwatch, DialogRect(74, 201, 95, 224),
                         [this](int w, int h) { PaintSwatch(w, h, shown_.GridColor); }));
  Add(AddStaticText(dialog, kColorName, DialogRect(100, 206, 232, 220), text(kColorNameText).c_str()));
  Add(new zolCheckBtnControl(dialog, kGridOnAtStart, 0, text(kOnAtStartText).c_str(), DialogRect(4, 240, 232, 254),
                             nullptr));
  // Comes last because ShowSettings finds the controls by id, and they must have been added by
  // then.
  LoadSettings();
}

void zolGridPrefsPage::Activate(std::int16_t show, std::int16_t focus) {
  zolPrefsCtlPage::Activate(show, focus);
  // A unit picked on the units page since the fields were filled: what
  // they hold is shown again in it, and what is typed next is read in it.
  if (show && DialogUnit() != shownUnit_) {
    // Both fields are read before ShowLengths, which replaces shownUnit_: a typed 1 in inches is
    // kept as 1 and then shown as 25.4 in millimetres. A field that cannot be read leaves the
    // former value in shown_.
    ReadLength(kGridDX, &shown_.GridDX);
    ReadLength(kGridDY, &shown_.GridDY);
    ShowLengths();
  }
  if (auto* canvas = dynamic_cast<zolPrefsCanvas*>(FindControlById(kSwatch))) canvas->Redraw();
}

void zolGridPrefsPage::LoadSettings() {
  if (group_) {
    const zolGridPrefsGroup& g = *group_;
    // The list is positional and must follow the order in which Values declares its fields.
    shown_ = {g.GridDX, g.GridDY, g.SnapDX,    g.SnapDY,        g.SizeX,
              g.SizeY,  g.DisplayAsDots, g.GridCount, g.GridOnAtStart, g.GridColor};
  }
  ShowSettings();
}

// Changes the page alone; the group keeps its values until SaveSettings.
void zolGridPrefsPage::SetDefaults() {
  shown_ = Values{};
  ShowSettings();
}

void zolGridPrefsPage::ShowSettings() {
  zolDialog* dialog = GetDialog();
  if (!dialog) return;
  ShowLengths();
  dialog->SetControlUnsigned(kSnapX, Divisions(shown_.GridDX, shown_.SnapDX));
  dialog->SetControlUnsigned(kSnapY, Divisions(shown_.GridDY, shown_.SnapDY));
  dialog->SetControlUnsigned(kSizeX, shown_.SizeX);
  dialog->SetControlUnsigned(kSizeY, shown_.SizeY);
  if (zolControl* c = FindControlById(kDots)) c->SetRadioCheck(shown_.DisplayAsDots ? 1 : 0);
  if (zolControl* c = FindControlById(kLines)) c->SetRadioCheck(shown_.DisplayAsDots ? 0 : 1);
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kGridOnAtStart)))
    box->SetChecked(shown_.GridOnAtStart ? 1 : 0);
  ShowColor();
}

// Prefers the unit picked on the units page, even if it is not saved yet, and falls back to the
// current preferences when that page or the preferences dialog is not found.
LengthUnit zolGridPrefsPage::DialogUnit() const {
  auto* dialog = dynamic_cast<zolPrefsDlgC*>(GetDialog());
  zolListPgMgrControl* pages = dialog ? dialog->PageList() : nullptr;
  if (pages)
    if (const auto* units =
            dynamic_cast<const zolUnitPrefsPage*>(pages->Pages().FindPageOfControlId(zolUnitPrefsPage::kUnitList)))
      return units->PendingUnitType();
  return CurrentUnitPrefs().UnitType;
}

void zolGridPrefsPage::ShowLengths() {
  // Set together with the two fields, so that ReadLength converts by the unit their text was
  // written in.
  shownUnit_ = DialogUnit();
  if (zolControl* c = FindControlById(kGridDX)) c->SetNumber(InchesToUnit(shown_.GridDX, shownUnit_), 0, 0);
  if (zolControl* c = FindControlById(kGridDY)) c->SetNumber(InchesToUnit(shown_.GridDY, shownUnit_), 0, 0);
}

void zolGridPrefsPage::ShowColor() {
  if (zolDialog* dialog = GetDialog())
    dialog->SetControlText(kColorName, ColorPalette::ColorName(shown_.GridColor, 0).c_str());
  if (auto* canvas = dynamic_cast<zolPrefsCanvas*>(FindControlById(kSwatch))) canvas->Redraw();
}

void zolGridPrefsPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || event->group == kGroupDialog || controlId != kColorButton || event->reason != BTN_CLICKED) return;
  // The choice goes to shown_ and reaches the group on saving. The click counts as handled even if
  // no colour was chosen.
  if (ChoosePrefsColor(GetDialog(), &shown_.GridColor)) ShowColor();
  event->handled = 1;
}

// On failure *inches is left untouched; the callers rely on this and ignore the result. The value
// is tested again after conversion because a large finite number can overflow there.
bool zolGridPrefsPage::ReadLength(std::int32_t id, double* inches) const {
  zolControl* field = FindControlById(id);
  double value = 0;
  if (!field || !field->GetExpressionValue(&value) || !std::isfinite(value)) return false;
  const double converted = UnitToInches(value, shownUnit_);
  if (!std::isfinite(converted)) return false;
  *inches = converted;
  return true;
}

std::uint16_t zolGridPrefsPage::ReadCount(std::int32_t id, std::uint16_t fallback) const {
  zolControl* field = FindControlById(id);
  std::uint32_t value = 0;
  if (!field || !field->GetULong(&value)) return fallback;
  // Capped instead of wrapped: 70000 becomes 65535, where a bare cast would give 4464.
  return static_cast<std::uint16_t>(std::min<std::uint32_t>(value, 65535));
}

void zolGridPrefsPage::SaveSettings() {
  if (!group_) return;
  zolGridPrefsGroup& g = *group_;
  ReadLength(kGridDX, &g.GridDX);
  ReadLength(kGridDY, &g.GridDY);
  // The spacings must already be in the group, as the steps are derived from them: a spacing of 1
  // with 4 divisions stores 0.25. An unreadable field falls back to the divisions that the old
  // step makes of the new spacing, and the minimum of 1 rules out a division by zero.
  const std::uint16_t snapX = std::max<std::uint16_t>(ReadCount(kSnapX, Divisions(g.GridDX, g.SnapDX)), 1);
  const std::uint16_t snapY = std::max<std::uint16_t>(ReadCount(kSnapY, Divisions(g.GridDY, g.SnapDY)), 1);
  g.SnapDX = g.GridDX / snapX;
  g.SnapDY = g.GridDY / snapY;
  const auto size = [&](std::int32_t id, std::uint16_t& field) {
    // The field's present value is its own fallback. The clamped number goes back into the
    // control, so that the page shows what was stored.
    field = std::clamp<std::uint16_t>(ReadCount(id, field), 1, kLargestSize);
    if (zolDialog* dialog = GetDialog()) dialog->SetControlUnsigned(id, field);
  };
  size(kSizeX, g.SizeX);
  size(kSizeY, g.SizeY);
  if (zolControl* c = FindControlById(kDots)) g.DisplayAsDots = c->GetRadioCheck() ? 1 : 0;
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kGridOnAtStart)))
    g.GridOnAtStart = box->IsChecked() > 0 ? 1 : 0;
  // No control holds the colour as a readable value, so it comes from shown_. The base class saves
  // last, once the group is complete.
  g.GridColor = shown_.GridColor;
  zolPrefsCtlPage::SaveSettings();
}

void InstallGridPrefsPage() { RegisterPrefsPage<zolGridPrefsPage, zolGridPrefsGroup>(); }
