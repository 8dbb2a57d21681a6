// The tangent, cap, draft, poly-curve, blend, offset and face surface
// pages: a few construction values and flags each.
#include <cmath>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfaceNurbs.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditSurfPages.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint8_t kPolyTypeFifthSource = 59;
constexpr std::uint32_t kEntEditSurfValuePagesTextValue = 1503;
constexpr std::uint32_t kEntEditSurfValuePagesLeftAligned = 0;
constexpr short kDrawShown = 1, kDrawHidden = 4;

// The first construction value of every held surface := the length typed
// in the document unit.
void WriteFirstLength(const std::vector<EntData*>& held, double typed) {
  // The conversion runs once, then PutNumber compares per surface, so a surface whose stored
  // length already matches within the tolerance gets neither an undo record nor a rebuild mark.
  // The blend and offset pages both write through here.
  const double inches = UnitToInches(typed, kDocumentUnit);
  WriteEachSurface(held, [&](SurfaceWrite& w) { w.PutNumber(w.Surface().RealParams[0], inches); });
}

}  // namespace

// ---- tangent surfaces ----

zolSurfTangentEditPage::zolSurfTangentEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  PageControlBuilder b(owner, this);
  // When the builder is not ready, the control pointers stay null. AddEntity then refuses surfaces
  // and ApplyChanges returns at once, both by testing values[0].
  if (!b.Ready()) return;
  b.Group(-1, DialogRect(0, 2, 194, 66), 2502);
  b.Label(-1, DialogRect(4, 21, 52, 34), kEntEditSurfValuePagesTextValue);
  values[0] = AddNumberField(owner, this, kValue1, DialogRect(56, 18, 188, 41));
  boxes[0] = b.ThreeStateBox(kFlag1, DialogRect(24, 46, 190, 62), 2503);
  b.Group(-1, DialogRect(0, 77, 194, 141), 2504);
  b.Label(-1, DialogRect(4, 96, 52, 109), kEntEditSurfValuePagesTextValue);
  values[1] = AddNumberField(owner, this, kValue2, DialogRect(56, 93, 188, 116));
  boxes[1] = b.ThreeStateBox(kFlag2, DialogRect(24, 121, 190, 137), 2503);
  boxes[2] = b.ThreeStateBox(kOption1, DialogRect(24, 146, 190, 162), 4700);
  boxes[3] = b.ThreeStateBox(kOption2, DialogRect(24, 171, 190, 187), 2120);
}

bool zolSurfTangentEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  // The type constants do not follow the page names: this page takes ASURF_BLEND, while the blend
  // page further down takes ASURF_FILLET.
  ASurfClass* s = AsConstructionSurface(entity, {ASURF_BLEND});
  if (!IsValid() || !s || !values[0]) return Refuse();
  // Taken before AppendEntity, because the first surface has to start the merge afresh and the
  // list is no longer empty once it is appended.
  const bool first = Entities().empty();
  for (int i = 0; i < 2; ++i) {
    values[i]->SetValue(s->RealParams[static_cast<std::size_t>(i)]);
    // Inverted: a stored flag of 1 folds as 0 (unchecked), while a stored 0 or 2 folds as 1
    // (checked).
    states[i].Fold(first, s->Options[static_cast<std::size_t>(i)] != 1 ? 1 : 0);
    // An option stored as -1 is shown indeterminate, as a mixed one.
    const std::int32_t option = s->IntParams[static_cast<std::size_t>(i)];
    states[2 + i].Fold(first, option != 0 ? 1 : 0);
    // Must follow Fold, which clears the mark for the first surface. Options of -1 and then 1 stay
    // mixed, because folding a later surface does not clear it.
    if (option == -1) states[2 + i].mixed = 1;
  }
  AppendEntity(entity);
  return true;
}

void zolSurfTangentEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  for (SurfaceBoxState& s : states) s = SurfaceBoxState{};
}

bool zolSurfTangentEditPage::FillControls() {
  const bool result = zolEntEditCtlPage::FillControls();
  for (int i = 0; i < 4; ++i) states[i].Show(boxes[i]);
  return result;
}

void zolSurfTangentEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  for (zolCheckBtnControl* box : boxes)
    if (box && box->GetId() == controlId && UncheckIndeterminateBox(box, event)) return;
}

void zolSurfTangentEditPage::ApplyChanges() {
  if (!values[0]) return;
  double typed[2] = {};
  bool valueChanged[2], boxChanged[4];
  std::int16_t box[4] = {};
  bool any = false;
  // The assignment stands left of the || on purpose: with any on the left, a change in the first
  // field would skip the read of the second and leave valueChanged[1] unset. The box loop below
  // depends on the same order.
  for (int i = 0; i < 2; ++i) any = (valueChanged[i] = TypedFieldValue(values[i], &typed[i])) || any;
  for (int i = 0; i < 4; ++i) any = (boxChanged[i] = states[i].Read(boxes[i], &box[i])) || any;
  if (!any) return;
  WriteEachSurface(Entities(), [&](SurfaceWrite& w) {
    ASurfClass& s = w.Surface();
    for (std::size_t i = 0; i < 2; ++i) {
      // Both values are stored as typed, without the inch conversion that the lengths of the
      // draft, blend and offset pages go through.
      if (valueChanged[i]) w.PutNumber(s.RealParams[i], typed[i]);
      // A checked flag box stands for a flag of 0.
      if (boxChanged[i]) w.Put(s.Options[i], box[i] ? 0 : 1);
      // A write normalises the option to 0 or 1. With stored options 2 and 0 the box starts mixed;
      // checking it puts 1 into both surfaces, while leaving it indeterminate keeps the 2 and the
      // 0.
      if (boxChanged[2 + i]) w.Put(s.IntParams[i], box[2 + i]);
    }
  });
}

// ---- cap surfaces ----

zolSurfCapPage::zolSurfCapPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  PageControlBuilder b(owner, this);
  if (!b.Ready()) return;
  b.Label(-1, DialogRect(4, 21, 52, 34), kEntEditSurfValuePagesTextValue);
  values[0] = AddNumberField(owner, this, kValue1, DialogRect(56, 18, 188, 41));
  b.Label(-1, DialogRect(4, 96, 52, 109), kEntEditSurfValuePagesTextValue);
  values[1] = AddNumberField(owner, this, kValue2, DialogRect(56, 93, 188, 116));
}

bool zolSurfCapPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  ASurfClass* s = AsConstructionSurface(entity, {ASURF_LAW_COVER});
  if (!IsValid() || !s || !values[0]) return Refuse();
  values[0]->SetValue(s->RealParams[0]);
  // Neither number is converted between units here or in ApplyChanges, which writes them back to
  // the same two slots.
  values[1]->SetValue(s->RealParams[1]);
  AppendEntity(entity);
  return true;
}

void zolSurfCapPage::ApplyChanges() {
  double typed[2] = {};
  // The two fields are tracked separately, so typing into one leaves the other slot alone in each
  // surface, even where the surfaces differ there. If the fields were not created, both reads give
  // false and nothing is written.
  const bool changed[2] = {TypedFieldValue(values[0], &typed[0]), TypedFieldValue(values[1], &typed[1])};
  if (!changed[0] && !changed[1]) return;
  WriteEachSurface(Entities(), [&](SurfaceWrite& w) {
    for (std::size_t i = 0; i < 2; ++i)
      if (changed[i]) w.PutNumber(w.Surface().RealParams[i], typed[i]);
  });
}

// ---- draft surfaces ----

zolSurfDraftEditPage::zolSurfDraftEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  PageControlBuilder b(owner, this);
  if (!b.Ready()) return;
  b.Label(-1, DialogRect(4, 4, 59, 17), 623);
  angle = AddNumberField(owner, this, kAngle, DialogRect(65, 1, 194, 24));
  if (angle) angle->SetAngleMode(1);
  b.Label(-1, DialogRect(4, 33, 59, 46), 70);
  length = AddNumberField(owner, this, kLength, DialogRect(65, 30, 194, 53));
}

bool zolSurfDraftEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  ASurfClass* s = AsConstructionSurface(entity, {ASURF_DRAFT});
  if (!IsValid() || !s || !angle) return Refuse();
  // Slot 2 holds the angle, which is passed on as stored. Slot 0 holds the length in inches,
  // converted to the document unit here and back again in ApplyChanges; the two conversions have
  // to stay a pair.
  angle->SetValue(s->RealParams[2]);
  length->SetValue(InchesToUnit(s->RealParams[0], kDocumentUnit));
  AppendEntity(entity);
  return true;
}

void zolSurfDraftEditPage::ApplyChanges() {
  double typedAngle = 0, typedLength = 0;
  const bool angleChanged = TypedFieldValue(angle, &typedAngle);
  const bool lengthChanged = TypedFieldValue(length, &typedLength);
  // Tested before anything is written, so refusing the length also holds back an angle typed in
  // the same Apply. An untouched length is not tested, and a negative one passes.
  if (lengthChanged && MathIsZero(typedLength)) {
    ShowSurfaceRefusal(kTextZeroLength);
    return;
  }
  if (!angleChanged && !lengthChanged) return;
  // When only the angle changed, typedLength is still 0; the result is then unused, because the
  // write below depends on lengthChanged.
  const double inches = UnitToInches(typedLength, kDocumentUnit);
  WriteEachSurface(Entities(), [&](SurfaceWrite& w) {
    if (angleChanged) w.PutNumber(w.Surface().RealParams[2], typedAngle);
    if (lengthChanged) w.PutNumber(w.Surface().RealParams[0], inches);
  });
}

// ---- poly-curve surfaces ----

EntData* zolSurfPolyCEditPage::SourceOf(const ASurfClass* surface) {
  if (!surface) return nullptr;
  EntData* source = nullptr;
  const int n = surface->Header.SubType == kPolyTypeFifthSource ? 5 : 3;
  return LINK_GetPLink(surface->Links, LINK_POLY_SURF, n, &source) ? source : nullptr;
}

bool zolSurfPolyCEditPage::IsSourceShown(const ASurfClass* surface) {
  const EntData* source = SourceOf(surface);
  // A surface without a source counts as not shown, so holding it together with one whose source
  // is shown makes the box mixed.
  return source && source->Header.Shown != 0;
}

bool zolSurfPolyCEditPage::SetSourceShown(const ASurfClass* surface, bool show) {
  EntData* source = SourceOf(surface);
  if (!source) return false;
  // Already in the wanted state counts as success with no undo record and no redraw. If two held
  // surfaces share one source, the second call therefore ends here instead of recording the change
  // again.
  if ((source->Header.Shown != 0) == show) return true;
  // The undo record has to precede the change of Shown, and drawing follows it, so that the flag
  // is already up to date when Draw runs.
  source->UndoAction(5, show ? UndoFlag::kShow : UndoFlag::kHide);
  source->Header.Shown = show ? 1 : 0;
  source->Draw(show ? kDrawShown : kDrawHidden);
  return true;
}

zolSurfPolyCEditPage::zolSurfPolyCEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  PageControlBuilder b(owner, this);
  if (!b.Ready()) return;
  box = b.ThreeStateBox(kShown, DialogRect(4, 4, 194, 17), 2506);
}

bool zolSurfPolyCEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  ASurfClass* s = AsConstructionSurface(entity, {26, 65, 15, 56, kPolyTypeFifthSource});
  // A surface whose source link is absent is still accepted; it folds as 0, and SetSourceShown
  // later returns false for it without changing anything.
  if (!IsValid() || !s) return Refuse();
  shown.Fold(Entities().empty(), IsSourceShown(s) ? 1 : 0);
  AppendEntity(entity);
  return true;
}

void zolSurfPolyCEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  shown = SurfaceBoxState{};
}

bool zolSurfPolyCEditPage::FillControls() {
  const bool result = zolEntEditCtlPage::FillControls();
  shown.Show(box);
  return result;
}

void zolSurfPolyCEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (box && controlId == kShown) UncheckIndeterminateBox(box, event);
}

void zolSurfPolyCEditPage::ApplyChanges() {
  std::int16_t state = 0;
  // An untouched or still indeterminate box ends here, so mixed sources keep their own states. The
  // loop below bypasses WriteEachSurface, which means no surface is marked out of date for a mere
  // change of visibility.
  if (!shown.Read(box, &state)) return;
  // Only the sources' shown state changes; the surfaces stay as they are.
  for (EntData* e : Entities()) SetSourceShown(dynamic_cast<ASurfClass*>(e), state != 0);
}

// ---- blend surfaces ----

zolSurfBlendEditPage::zolSurfBlendEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  PageControlBuilder b(owner, this);
  if (!b.Ready()) return;
  b.Label(-1, DialogRect(4, 21, 52, 34), 67);
  value = AddNumberField(owner, this, kValue, DialogRect(56, 18, 188, 41));
}

bool zolSurfBlendEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  ASurfClass* s = AsConstructionSurface(entity, {ASURF_FILLET});
  if (!IsValid() || !s || !value) return Refuse();
  value->SetValue(InchesToUnit(s->RealParams[0], kDocumentUnit));
  AppendEntity(entity);
  return true;
}

// Reports failure when the constructor could not create the field, the same condition under which
// AddEntity refuses surfaces.
bool zolSurfBlendEditPage::FillControls() { return value ? zolEntEditCtlPage::FillControls() : false; }

void zolSurfBlendEditPage::ApplyChanges() {
  double typed = 0;
  // Only a typed value is tested: a stored one below the limit is left to
  // the surface.
  if (!TypedFieldValue(value, &typed)) return;
  // Zero and negative lengths are refused as well, since they also lie below the limit. The
  // comparison uses the number as typed; WriteFirstLength converts it to inches only after it has
  // passed.
  if (typed < kSmallest) {
    ShowSurfaceRefusal(kTextTooSmall);
    return;
  }
  WriteFirstLength(Entities(), typed);
}

// ---- offset surfaces ----

zolSurfOffsetEditPage::zolSurfOffsetEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  PageControlBuilder b(owner, this);
  if (!b.Ready()) return;
  b.Label(-1, DialogRect(4, 21, 52, 34), 222);
  distance = AddNumberField(owner, this, kDistance, DialogRect(56, 18, 188, 41));
}

bool zolSurfOffsetEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  ASurfClass* s = AsConstructionSurface(entity, {ASURF_OFFSET});
  if (!IsValid() || !s || !distance) return Refuse();
  // Shown in the document unit but stored in inches; WriteFirstLength does the reverse conversion
  // on Apply.
  distance->SetValue(InchesToUnit(s->RealParams[0], kDocumentUnit));
  AppendEntity(entity);
  return true;
}

bool zolSurfOffsetEditPage::FillControls() { return distance ? zolEntEditCtlPage::FillControls() : false; }

void zolSurfOffsetEditPage::ApplyChanges() {
  double typed = 0;
  // No range test on purpose: zero and negative distances are written too. An unchanged field
  // makes TypedFieldValue return false, and the held surfaces keep their own distances.
  if (TypedFieldValue(distance, &typed)) WriteFirstLength(Entities(), typed);
}

// ---- face surfaces ----

zolSurfFaceEditPage::zolSurfFaceEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  PageControlBuilder b(owner, this);
  if (!b.Ready()) return;
  // Takes its text directly, where the builder's Group and Label calls take text numbers. The
  // fields made with an empty string are filled in later through their ids, which is why no
  // control pointers are kept.
  auto literal = [&](std::int32_t id, const zolRect& rect, const char* text, std::uint32_t flags) {
    b.Add(AddStaticText(owner, id, rect, text, flags));
  };
  constexpr std::uint32_t kRightAligned = 0x4;
  b.Group(kDegreeGroup, DialogRect(0, 4, 194, 64), 3044);
  literal(kDegreeULabel, DialogRect(3, 24, 23, 37), "U", kRightAligned);
  literal(kDegreeU, DialogRect(28, 24, 43, 37), "", kRightAligned);
  literal(kRationalU, DialogRect(48, 24, 191, 37), "", kEntEditSurfValuePagesLeftAligned);
  literal(kDegreeVLabel, DialogRect(3, 44, 23, 57), "V", kRightAligned);
  literal(kDegreeV, DialogRect(28, 44, 43, 57), "", kRightAligned);
  literal(kRationalV, DialogRect(48, 44, 191, 57), "", kEntEditSurfValuePagesLeftAligned);
  b.Group(kCountGroup, DialogRect(0, 69, 194, 129), 3045);
  literal(kCountULabel, DialogRect(3, 89, 23, 102), "U", kRightAligned);
  literal(kCountU, DialogRect(28, 89, 43, 102), "", kRightAligned);
  literal(kCountVLabel, DialogRect(3, 109, 23, 122), "V", kRightAligned);
  literal(kCountV, DialogRect(28, 109, 43, 122), "", kRightAligned);
}

void zolSurfFaceEditPage::ClearLabels() {
  if (!dialog) return;
  // Empties only the six value fields; the U and V captions and the group titles stay.
  for (std::int32_t id : {kDegreeU, kRationalU, kDegreeV, kRationalV, kCountU, kCountV}) dialog->SetControlText(id, "");
}

void zolSurfFaceEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  // The values are written straight into the labels and not kept in members, so a reset has to
  // blank the labels themselves.
  ClearLabels();
}

bool zolSurfFaceEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  // One face surface alone: a second one, or anything else, removes the page.
  ASurfClass* s = AsConstructionSurface(entity, {ASURF_BODY});
  // The test for an empty list is what limits the page to one surface. The labels are cleared
  // before refusing, so that the numbers of the surface accepted earlier do not stay on display.
  if (!IsValid() || !s || !Entities().empty()) {
    ClearLabels();
    return Refuse();
  }
  AppendEntity(entity);
  // Blanked before the conversion: if that does not return 1, the surface is still accepted and
  // the page shows empty values.
  ClearLabels();
  NurbSurfData data;
  if (SurfaceEntityToNurbData(entity, &data, nullptr) != 1 || !dialog) return true;
  const std::string rational = LanguageText(kTextRational);
  dialog->SetControlShort(kDegreeU, data.degreeU);
  dialog->SetControlText(kRationalU, data.rationalU ? rational.c_str() : "");
  dialog->SetControlShort(kDegreeV, data.degreeV);
  dialog->SetControlText(kRationalV, data.rationalV ? rational.c_str() : "");
  dialog->SetControlUnsigned(kCountU, static_cast<std::uint32_t>(data.countU));
  dialog->SetControlUnsigned(kCountV, static_cast<std::uint32_t>(data.countV));
  // Releases the spline data, so it has to come after the last label has read from it.
  data.Free();
  return true;
}
