/*
 * Edits the properties of a drawing view in a modal window. RunModal builds the window on the
 * caller's values and returns 1 only when it ends with 1, unless an answerer is set, which then
 * replaces the window altogether. OnOpen fills the controls from the values, but the mode lists
 * and pen styles work on separate copies bound to their controls by address. OnOk tests the
 * passes, name and scale before it writes anything, so a refused or cancelled dialog leaves the
 * values unchanged. Changes in the two pass lists also decide whether the pen styles and the OK
 * button are enabled.
 */
#include "dialogs/zolAuxPropsDlgC.h"

#include <cmath>
#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/SystemLanguage.h"
#include "dialogs/ViewModeLists.h"
#include "dialogs/zolPenStyleDropDownControl.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

AuxPropsDlgAnswerer gAuxPropsDlgAnswerer;

// SetName and OnOk both cut to this length, so a name given by the caller and a typed one keep the
// same limit.
constexpr std::size_t kNameLength = 254;
constexpr const char* kAuxPropsDlgSettingsName = "Draw View Properties";
constexpr std::uint32_t kAuxPropsDlgTextCaption = 2127, kAuxPropsDlgTextName = 2128, kTextMethod = 2200,
                        kTextShaded = 5753, kTextLines = 4464, kAuxPropsDlgTextScale = 873,
                        kAuxPropsDlgTextLength = 2134, kTextFrame = 2135, kTextX1 = 2136, kTextX2 = 2137,
                        kTextY1 = 2138, kTextY2 = 2139, kTextTransparent = 2140, kTextBorder = 2141,
                        kTextShowName = 2142, kTextSubtype1 = 2143, kTextSubtype2 = 2144, kTextExtra1 = 3596,
                        kTextExtra2 = 3597, kTextExtra3 = 4778, kTextStyles = 4772, kTextOk = 128, kTextCancel = 129;
constexpr std::uint32_t kStyleLabels[5] = {2339, 2338, 4773, 4774, 4775};

// Null when the id is missing or belongs to another kind of control. OnOpen ends the dialog if a
// field it needs is missing, so later uses there and in OnOk go without a null test.
zolFloatControl* Field(const zolDialog& dialog, std::int32_t id) {
  return dynamic_cast<zolFloatControl*>(dialog.FindControlById(id));
}

}  // namespace

// The arguments are ignored; what the dialog shows comes from the members set afterwards.
zolAuxPropsDlgC::zolAuxPropsDlgC(void*, std::int16_t, std::int16_t) {}

void zolAuxPropsDlgC::SetName(const std::string& name) { values.name = name.substr(0, kNameLength); }

// An answerer's result is passed on as it is, and no window is made. Otherwise every loop result
// but 1 becomes 0, the same as Cancel.
std::int16_t zolAuxPropsDlgC::RunModal() {
  if (gAuxPropsDlgAnswerer) return gAuxPropsDlgAnswerer(*this);
  zolAuxPropsWindow window(values, disabled_);
  if (!window.GetSysObj()) {
    Log::Warning("The drawing view properties dialog cannot be shown.");
    return 0;
  }
  return window.RunLoop() == 1 ? 1 : 0;
}

void SetAuxPropsDlgAnswerer(AuxPropsDlgAnswerer answerer) { gAuxPropsDlgAnswerer = std::move(answerer); }

zolAuxPropsWindow::zolAuxPropsWindow(AuxPropsValues& values, const std::set<std::int32_t>& disabled)
    : zolDialog(kIdDialog, LanguageText(kAuxPropsDlgTextCaption).c_str(), DialogRect(0, 0, 613, 224),
                kDlgModal | DialogOwnerFlag(), nullptr, kAuxPropsDlgSettingsName),
      values_(values),
      disabled_(disabled),
      method_(values.mode),
      shaded_(values.pass2Mode),
      lines_(values.pass1Mode) {
  // The copies are filled before the pen style controls receive their addresses. They are wider
  // than the stored bytes, so they can hold a value outside 0 to 255, which OnOk tests for.
  for (std::size_t i = 0; i < styles_.size(); ++i) styles_[i] = values.lineStyles[i];
  if (!sysObj) return;
  LoadLayout(0x10000000, 0);
  AddStaticText(this, 101, DialogRect(8, 10, 112, 26), LanguageText(kAuxPropsDlgTextName).c_str());
  new zolEditControl(this, kName, 0, "", DialogRect(116, 6, 300, 28));
  AddStaticText(this, 103, DialogRect(8, 36, 112, 52), LanguageText(kTextMethod).c_str());
  // The list gets the address of method_, not of the stored mode; the same goes for shaded_ and
  // lines_ below. The choice reaches the values only in OnOk.
  AddViewModeList(this, kMethod, DialogRect(116, 32, 300, 54), kViewMethodItems, &method_);
  AddStaticText(this, 105, DialogRect(8, 62, 112, 78), LanguageText(kTextShaded).c_str());
  AddViewModeList(this, kShaded, DialogRect(116, 58, 300, 80), kViewShadedItems, &shaded_);
  AddStaticText(this, 107, DialogRect(8, 88, 112, 104), LanguageText(kTextLines).c_str());
  AddViewModeList(this, kLines, DialogRect(116, 84, 300, 106), kViewLineItems, &lines_);
  AddStaticText(this, 109, DialogRect(8, 116, 60, 132), LanguageText(kAuxPropsDlgTextScale).c_str());
  new zolFloatControl(this, kScale, 0, 1.0, DialogRect(64, 112, 146, 134));
  AddStaticText(this, 111, DialogRect(150, 116, 210, 132), LanguageText(kAuxPropsDlgTextLength).c_str());
  new zolFloatControl(this, kLength, 0, 0.0, DialogRect(214, 112, 300, 134));

  AddGroupBox(this, 113, DialogRect(4, 140, 304, 194), LanguageText(kTextFrame).c_str());
  const std::int32_t frameFields[4] = {kFrameX1, kFrameX2, kFrameY1, kFrameY2};
  const std::uint32_t frameTexts[4] = {kTextX1, kTextX2, kTextY1, kTextY2};
  // Two columns and two rows, X above Y: the last field, Y2, lands at left 158, top 174. Each
  // label takes the id just below its field's, so that id must stay free.
  for (int i = 0; i < 4; ++i) {
    const int left = 10 + (i % 2) * 148, top = 154 + (i / 2) * 20;
    AddStaticText(this, frameFields[i] - 1, DialogRect(left, top + 2, left + 56, top + 18),
                  LanguageText(frameTexts[i]).c_str());
    new zolFloatControl(this, frameFields[i], 0, 0.0, DialogRect(left + 60, top, left + 140, top + 18));
  }

  // A text of 0 means that the caption comes from english, which must then not be null.
  struct Box {
    std::int32_t id;
    std::uint32_t text;
    const char* english;
  };
  const Box boxes[] = {{kTransparent, kTextTransparent, nullptr}, {kBorder, kTextBorder, nullptr},
                       {kExtra1, kTextExtra1, nullptr},           {kShowName, kTextShowName, nullptr},
                       {kShowScale, 0, "Draw scale"},             {kExtra2, kTextExtra2, nullptr},
                       {kExtra3, kTextExtra3, nullptr},           {kSubtype1, kTextSubtype1, nullptr},
                       {kSubtype2, kTextSubtype2, nullptr}};
  // Two boxes under the frame group, the others in two columns under the
  // pen styles: the dialog keeps its 224 pixels of height.
  for (int i = 0; i < 9; ++i) {
    // The sixth box (i = 5, kExtra2) lands at left 462, top 160. The last one has its top at 200
    // and ends at 218, inside the height of 224, so another row would not fit.
    const int left = i < 2 ? 8 + i * 148 : 316 + ((i - 2) % 2) * 146;
    const int top = i < 2 ? 200 : 140 + ((i - 2) / 2) * 20;
    const std::string caption = boxes[i].text ? LanguageText(boxes[i].text) : boxes[i].english;
    new zolCheckBtnControl(this, boxes[i].id, 0, caption.c_str(), DialogRect(left, top, left + 145, top + 18),
                           nullptr);
  }

  AddGroupBox(this, kStyleGroup, DialogRect(312, 4, 520, 134), LanguageText(kTextStyles).c_str());
  for (int i = 0; i < 5; ++i) {
    const int top = 20 + i * 22;
    AddStaticText(this, kFirstStyleLabel + i, DialogRect(320, top + 3, 400, top + 19),
                  LanguageText(kStyleLabels[i]).c_str());
    new zolPenStyleDropDownControl(this, kFirstStyle + i, 0, DialogRect(404, top, 514, top + 21), &styles_[i]);
  }
  new zolPushBtnControl(this, kIdOk, 0, LanguageText(kTextOk).c_str(), DialogRect(530, 8, 605, 32));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kTextCancel).c_str(), DialogRect(530, 38, 605, 62));
}

zolAuxPropsWindow::~zolAuxPropsWindow() { SaveLayout(); }

// A missing box counts as not checked, as does a state other than 1.
bool zolAuxPropsWindow::Checked(std::int32_t id) const {
  auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id));
  return box && box->IsChecked() == 1;
}

void zolAuxPropsWindow::Check(std::int32_t id, bool on) {
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id))) box->SetChecked(on ? 1 : 0);
}

// Puts the cursor in the field with its content selected and beeps. The dialog stays open because
// the caller returns without ending it.
void zolAuxPropsWindow::Refuse(std::int32_t id) {
  if (auto* field = dynamic_cast<zolEditControl*>(FindControlById(id))) {
    field->SetFocus(1);
    field->SelectAll();
  }
  BeepTimes(1);
}

void zolAuxPropsWindow::OnOpen() {
  const std::int32_t needed[] = {kName, kMethod, kShaded, kLines, kScale, kLength, kFrameX1, kFrameX2,
                                 kFrameY1, kFrameY2, kStyleGroup, kIdOk};
  for (std::int32_t id : needed)
    if (!FindControlById(id)) {
      // Ends with 0, as Cancel does, so the caller's values stay unchanged.
      EndDialog(0);
      return;
    }
  Field(*this, kScale)->SetInitialValue(values_.scale);
  SetControlText(kName, values_.name.c_str());
  EnableControl(kName, values_.nameEditable ? 1 : 0);
  const std::int32_t lengths[] = {kFrameX1, kFrameX2, kFrameY1, kFrameY2, kLength};
  const double inches[] = {values_.frame[0], values_.frame[1], values_.frame[2], values_.frame[3],
                           values_.lineWidth};
  for (int i = 0; i < 5; ++i) {
    zolFloatControl* field = Field(*this, lengths[i]);
    // Length mode is set before the value, which is given in inches. The scale field is left out
    // because it is a plain number.
    field->SetLengthMode(1);
    field->SetInitialValue(inches[i]);
  }
  Check(kTransparent, values_.noBackground);
  Check(kBorder, values_.showFrame);
  Check(kShowName, values_.showLabel);
  Check(kShowScale, values_.showScale);
  Check(kExtra1, values_.flattenToPlane);
  Check(kExtra2, values_.regenState != 0);
  Check(kExtra3, values_.simplify != 0);
  Check(kSubtype1, values_.hatchSection);
  Check(kSubtype2, values_.noSectionSolids);
  EnableControl(kShowScale, 1);
  ShowControl(kSubtype1, values_.sectionOptionsEnabled ? 1 : 0);
  ShowControl(kSubtype2, values_.sectionOptionsEnabled ? 1 : 0);
  // This comes after the general enabling above, so that the caller's disabled ids win over
  // nameEditable and the scale box. UpdateLineStyleControls consults the same set again, since it
  // enables controls itself.
  for (std::int32_t id : disabled_) EnableControl(id, 0);
  UpdateLineStyleControls();
  UpdateOkButton();
  if (auto* scale = Field(*this, kScale)) {
    scale->SetFocus(1);
    scale->SelectAll();
  }
}

// A list without a selection holds a code no entry offers (shaded modes 4
// and 6, line modes 10 and 11): a pass all the same.
void zolAuxPropsWindow::UpdateOkButton() {
  // OK is disabled only when both lists stand at position 0, meaning no pass at all. With shaded
  // mode 4 and no line pass the shaded list has no selection, which is not 0, so OK stays enabled.
  EnableControl(kIdOk, ListPosition(*this, kShaded) != 0 || ListPosition(*this, kLines) != 0 ? 1 : 0);
}

// The pen styles matter only to the hidden-line kit's lines; controls the
// caller disabled stay disabled.
void zolAuxPropsWindow::UpdateLineStyleControls() {
  // Position 1 of the line list is the hidden-line kit; a list without a selection does not count
  // as it.
  const bool kit = ListPosition(*this, kLines) == 1;
  auto enable = [&](std::int32_t id) { EnableControl(id, kit && !disabled_.count(id) ? 1 : 0); };
  enable(kStyleGroup);
  for (int i = 0; i < 5; ++i) {
    enable(kFirstStyle + i);
    // A label follows the id of its pen style list, not its own id, so disabling a list greys its
    // label too.
    EnableControl(kFirstStyleLabel + i, kit && !disabled_.count(kFirstStyle + i) ? 1 : 0);
  }
}

void zolAuxPropsWindow::OnOk() {
  // The same test as for the OK button, repeated so that a click arriving anyway changes nothing.
  if (ListPosition(*this, kShaded) == 0 && ListPosition(*this, kLines) == 0) return;
  char name[512] = {};
  GetControlText(kName, name, sizeof name);
  // Up to 511 characters are read and 254 kept. Only an empty name is refused; one made of blanks
  // passes.
  std::string typed = std::string(name).substr(0, kNameLength);
  if (typed.empty()) {
    Refuse(kName);
    return;
  }
  zolFloatControl* scaleField = Field(*this, kScale);
  double scale = values_.scale;
  scaleField->GetDoubleValue(&scale);
  // An emptied field, an infinite value or NaN is refused, and so is kLeastScale itself: the scale
  // must be greater than it.
  if (scaleField->HasNoValue() || !std::isfinite(scale) || scale <= kLeastScale) {
    Refuse(kScale);
    return;
  }
  values_.noBackground = Checked(kTransparent);
  values_.showFrame = Checked(kBorder);
  values_.showLabel = Checked(kShowName);
  values_.showScale = Checked(kShowScale);
  // When the section options do not apply, their boxes are hidden and the two values stay as they
  // were.
  if (values_.sectionOptionsEnabled) {
    values_.hatchSection = Checked(kSubtype1);
    values_.noSectionSolids = Checked(kSubtype2);
  }
  values_.flattenToPlane = Checked(kExtra1);
  // A set option keeps the value it held.
  if (Checked(kExtra2) != (values_.regenState != 0)) values_.regenState = Checked(kExtra2) ? 1 : 0;
  // If simplify holds 3 and the box is still checked, nothing is written and 3 stays. Clearing the
  // box writes 0, and checking it from 0 writes 1.
  if (Checked(kExtra3) != (values_.simplify != 0)) values_.simplify = Checked(kExtra3) ? 1 : 0;
  values_.name = typed;
  values_.scale = scale;
  const std::int32_t lengths[] = {kFrameX1, kFrameX2, kFrameY1, kFrameY2, kLength};
  double* slots[] = {&values_.frame[0], &values_.frame[1], &values_.frame[2], &values_.frame[3],
                     &values_.lineWidth};
  for (int i = 0; i < 5; ++i) {
    double value = *slots[i];
    zolFloatControl* field = Field(*this, lengths[i]);
    // A bad length does not refuse the dialog as a bad scale does; an emptied or unusable field
    // just keeps the old value.
    if (field->GetDoubleValue(&value) && !field->HasNoValue() && std::isfinite(value)) *slots[i] = value;
  }
  values_.mode = static_cast<short>(method_);
  values_.pass2Mode = static_cast<short>(shaded_);
  values_.pass1Mode = static_cast<short>(lines_);
  // A style outside the byte range keeps the stored one. Without the test the cast would wrap: -1
  // would become 255 and 256 would become 0.
  for (std::size_t i = 0; i < styles_.size(); ++i)
    if (styles_[i] >= 0 && styles_[i] <= 255) values_.lineStyles[i] = static_cast<std::uint8_t>(styles_[i]);
  EndDialog(1);
}

// Check boxes need no work here because OnOk reads their state; a click on kShowName is only
// marked as handled.
void zolAuxPropsWindow::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  switch (event->reason) {
    case DLG_OPENED:
      if (controlId == kIdDialog) OnOpen();
      return;
    case BTN_CLICKED:
      if (controlId == kIdOk) {
        OnOk();
        event->handled = 1;
      } else if (controlId == kIdCancel) {
        EndDialog(0);
        event->handled = 1;
      }
      return;
    case CHK_CLICKED:
      if (controlId == kShowName) event->handled = 1;
      return;
    case LIST_SELCHANGE:
      // The line list affects both the pen styles and the OK button, the shaded list only the
      // button, and the method list neither.
      if (controlId == kLines) UpdateLineStyleControls();
      if (controlId == kShaded || controlId == kLines) UpdateOkButton();
      return;
    default: return;
  }
}
