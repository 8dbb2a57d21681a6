// The point, vector and bounds argument pages: X, Y and Z boxes in entry-box
// sets. A point is shown in the document's unit and held in inches by the
// shader; vectors and bounds are shown as held.
#include <cmath>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "dialogs/rendermaterialdlg/ShArgPages.h"
#include "dialogs/rendermaterialdlg/ShArgTexts.h"
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"
#include "base/FoundationPrefs.h"
#include "math/LengthUnitPoints.h"
#include "math/pt3d.h"
#include "ui/DialogParts.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolInputSets.h"

namespace {

// The point page and the bounds page share kPointLabels; each row takes the three texts in X, Y, Z
// order.
constexpr std::uint32_t kPointLabels[3] = {2546, 2163, 2547}, kVectorLabels[3] = {2864, 2865, 2866};
// First control id of each page. A row uses six ids in sequence, so the point page takes 135 to
// 140, the vector page 141 to 146 and the two-row bounds page 250 to 261. A second row on the
// point page would run into the vector page's ids.
constexpr std::int32_t kPointFirst = 135, kVectorFirst = 141, kBoundsFirst = 250;
constexpr int kRowHeight = 24;

std::string EditText(const zolFloatControl* edit) {
  char text[128] = {};
  if (edit) edit->GetText(text, sizeof text);
  return text;
}

// The argument's limits on the help line (a point's in the document's
// unit); false when it has none.
bool ShowPointLimits(zolRenderMaterialDlgC& host, const zolShaderInfo& shader, const char* arg, bool toUnit) {
  Pt3D low, high;
  bool lowOpen[3] = {}, highOpen[3] = {};
  // An argument with no definition and one with no range both end here, before the help line is
  // touched.
  if (!shader.FindArgDefinition(arg, false) || !shader.GetPointRange(arg, low, lowOpen, high, highOpen)) return false;
  if (toUnit) {
    // The source is a temporary copy, so the conversion cannot read a coordinate it has already
    // overwritten in the same point.
    InchesToUnitPt(&low, Pt3D(low), kDocumentUnit);
    InchesToUnitPt(&high, Pt3D(high), kDocumentUnit);
  }
  const int places = CurrentUnitPrefs().DisplayDecimalDigits;
  host.SetArgHelp(FormatRange(FormatPoint(low, lowOpen, places), FormatPoint(high, highOpen, places)).c_str(), "");
  return true;
}

}  // namespace

// Without a host window no controls or sets are made, which is why the other methods test each set
// for null before using it.
CoordCtlPage::CoordCtlPage(zolRenderMaterialDlgC* host, std::int32_t pageId, const char* pageName, std::int32_t type,
                           int rows, std::int32_t firstId, const std::uint32_t labelTexts[3], bool vector)
    : ShArgCtlPage(host, pageId, pageName, 0), type_(type), rows_(rows) {
  if (!HasWindow()) return;
  for (int row = 0; row < rows_; ++row) {
    std::int32_t ids[6] = {};
    for (int k = 0; k < 3; ++k) {
      // Boxes stack 24 apart with 6 more between rows: the second row's Y box has row 1 and k 1,
      // so its top is 4 * 24 + 6 = 102.
      const zolRect r = RowRect(((row * 3) + k) * kRowHeight + row * 6, 22);
      // Label ids are at even offsets and edit ids follow them. For the bounds page's high Z, that
      // is 250 + 6 + 4 = 260 for the label and 261 for the edit.
      ids[2 * k] = firstId + row * 6 + 2 * k;
      ids[2 * k + 1] = ids[2 * k] + 1;
      AddControl(AddStaticText(host, ids[2 * k], DialogRect(r.left, r.top + 3, r.left + 20, r.bottom),
                               LanguageText(labelTexts[k]).c_str()),
                 0);
      AddControl(new zolFloatControl(host, ids[2 * k + 1], 0, 0.0, DialogRect(r.left + 24, r.top, r.right, r.bottom)),
                 0);
    }
    if (vector)
      sets_[row] = new zolInputSetVector(host, 0, 0, ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
    else
      sets_[row] = new zolInputSetXYZ(host, 0, 0, ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
    host->AddInputSet(sets_[row], 0);
  }
}

// The page frees the input sets it made; the label and edit controls are not deleted here.
CoordCtlPage::~CoordCtlPage() {
  for (zolInputSetTriple*& set : sets_) {
    delete set;
    set = nullptr;
  }
}

// Built from held_, not from the boxes, so ReadRows has to run first for typed text to count.
Pt3D CoordCtlPage::Value(int row) const { return {held_[row][0], held_[row][1], held_[row][2]}; }

// The base call comes first because it sets ArgType and runs Bind; the test below depends on that
// type, which is 0 after hiding or for an unsuitable argument.
void CoordCtlPage::Activate(std::int16_t show, std::int16_t focus) {
  ShArgCtlPage::Activate(show, focus);
  // A point or vector without a definition is not edited; bounds are.
  const zolShaderInfo* shader = Shader();
  // Two rows mean the bounds page, which needs no definition to be editable.
  const bool bound = show && ArgType() == type_ &&
                     (rows_ == 2 || (shader && shader->FindArgDefinition(ArgName(), false)));
  for (int row = 0; row < rows_; ++row)
    if (sets_[row]) sets_[row]->enabled = bound ? 1 : 0;
  // The low row's set becomes the active one on the bounds page.
  if (bound && sets_[0] && Host()) Host()->SetActiveInputSet(sets_[0]);
}

// Keeps the exact value in held_ and the box's own rendering of it in written_. The value is
// stored even if the box is missing.
void CoordCtlPage::ShowRow(int row, const Pt3D& value) {
  const double parts[3] = {value.x, value.y, value.z};
  for (int k = 0; k < 3; ++k) {
    held_[row][k] = parts[k];
    if (!sets_[row] || !sets_[row]->fields[k].edit) continue;
    sets_[row]->fields[k].Show(parts[k]);
    // Read back from the control instead of formatted here, because later comparisons need exactly
    // the text the box shows.
    written_[row][k] = EditText(sets_[row]->fields[k].edit);
  }
}

// A box whose text is still the one last read or written keeps the held
// value at its full precision; one that does not evaluate keeps it too.
void CoordCtlPage::ReadRows() {
  for (int row = 0; row < rows_; ++row)
    for (int k = 0; k < 3; ++k) {
      zolFloatControl* edit = sets_[row] ? sets_[row]->fields[k].edit : nullptr;
      if (!edit) continue;
      const std::string text = EditText(edit);
      // If a box shows 1.23 for a held 1.23456, editing another box leaves this one at 1.23456
      // instead of rounding it to 1.23.
      if (text == written_[row][k]) continue;
      // Recorded before evaluation, so text that does not evaluate is not tried again until it
      // changes.
      written_[row][k] = text;
      double typed = 0;
      if (edit->GetExpressionValue(&typed) && std::isfinite(typed)) held_[row][k] = typed;
    }
}

void CoordCtlPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || event->group == kGroupDialog || !ArgType() || event->reason != EDIT_TEXTCHANGE) return;
  for (int row = 0; row < rows_; ++row)
    for (int k = 0; k < 3; ++k) {
      zolFloatControl* edit = sets_[row] ? sets_[row]->fields[k].edit : nullptr;
      if (!edit || edit->GetId() != controlId) continue;
      // Set before the echo test, so the notice caused by the page's own text is consumed as well.
      event->handled = 1;
      // The page's own text, shown again: nothing to write.
      if (EditText(edit) == written_[row][k]) return;
      // Apply reads every box again, so a change in one coordinate writes the whole value.
      Apply();
      return;
    }
}

// ---- point --------------------------------------------------------------------

PointCtlPage::PointCtlPage(zolRenderMaterialDlgC* host, std::int32_t userValue)
    : CoordCtlPage(host, 4, "Point", ShArgType::kPoint, 1, kPointFirst, kPointLabels,
                   false) {
  (void)userValue;
  if (Set(0)) Set(0)->advance = 0;
}

void PointCtlPage::Bind(zolShaderInfo& shader) {
  if (!shader.FindArgDefinition(ArgName(), false)) return;
  ShowPointLimits(*Host(), shader, ArgName(), true);
  Pt3D point(0, 0, 0);
  // Sets the origin again in case the failed call left something in point.
  if (!shader.GetPoint(ArgName(), point)) point = Pt3D(0, 0, 0);
  Pt3D shown;
  // From here on held_ is in the document's unit, and Apply must convert back. With millimetres as
  // that unit, 2 inches is held and shown as 50.8.
  InchesToUnitPt(&shown, point, kDocumentUnit);
  ShowRow(0, shown);
}

void PointCtlPage::Apply() {
  zolShaderInfo* shader = Shader();
  if (!shader || ArgType() != ShArgType::kPoint) return;
  ReadRows();
  Pt3D inches;
  UnitToInchesPt(&inches, Value(0), kDocumentUnit);
  // The host is told of a change only when SetPoint reports success.
  if (shader->SetPoint(ArgName(), inches)) ArgumentChanged();
}

// ---- vector -------------------------------------------------------------------

VectorCtlPage::VectorCtlPage(zolRenderMaterialDlgC* host, std::int32_t userValue)
    : CoordCtlPage(host, 5, "Vector", ShArgType::kVector, 1, kVectorFirst, kVectorLabels,
                   true) {
  (void)userValue;
  if (Set(0)) Set(0)->advance = 0;
}

void VectorCtlPage::Bind(zolShaderInfo& shader) {
  if (!shader.FindArgDefinition(ArgName(), false)) return;
  ShowPointLimits(*Host(), shader, ArgName(), false);
  // The fallback is the Z axis, since a zero vector would have no direction.
  Pt3D vector(0, 0, 1);
  if (!shader.GetVector(ArgName(), vector)) vector = Pt3D(0, 0, 1);
  ShowRow(0, vector);
}

void VectorCtlPage::Apply() {
  zolShaderInfo* shader = Shader();
  if (!shader || ArgType() != ShArgType::kVector) return;
  ReadRows();
  // No unit conversion on the way in or out: held_ has the shader's own numbers.
  if (shader->SetVector(ArgName(), Value(0))) ArgumentChanged();
}

// ---- bounds -------------------------------------------------------------------

BoundsCtlPage::BoundsCtlPage(zolRenderMaterialDlgC* host, std::int32_t userValue)
    : CoordCtlPage(host, 4, "Point", ShArgType::kBounds, 2, kBoundsFirst, kPointLabels,
                   false) {
  (void)userValue;
}

// Unlike the point and vector pages, this one goes on to fill its boxes when the argument has no
// definition.
void BoundsCtlPage::Bind(zolShaderInfo& shader) {
  // Without limits of its own the line keeps no other argument's limits.
  if (!ShowPointLimits(*Host(), shader, ArgName(), false) && shader.FindArgDefinition(ArgName(), false))
    Host()->SetHelpText("");
  Pt3D low(0, 0, 0), high(0, 0, 0);
  // Both corners are reset together, so a failed read never shows one corner from the call and one
  // from the default.
  if (!shader.GetBounds(ArgName(), low, high)) low = high = Pt3D(0, 0, 0);
  ShowRow(0, low);
  ShowRow(1, high);
}

void BoundsCtlPage::Apply() {
  zolShaderInfo* shader = Shader();
  if (!shader || ArgType() != ShArgType::kBounds) return;
  ReadRows();
  // Row 0 is the low corner and row 1 the high one, matching the order in which Bind shows them.
  if (shader->SetBounds(ArgName(), Value(0), Value(1))) ArgumentChanged();
}
