// The deform, skin, match and tangent-cover surface pages.
#include <cmath>

#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditSkinPage.h"
#include "dialogs/EntEditSurfPages.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"

namespace {

constexpr std::uint8_t kDeformed = 58, kEntEditSurfOptionPagesSkin = 13, kMatch = 62, kTangentCover = 63;
constexpr std::uint32_t kEntEditSurfOptionPagesThreeStateTabStop = 0x10000001;
constexpr std::int16_t kEntEditSurfOptionPagesClosedStored = 2;

// The expression in a field; 0 when it does not evaluate.
double FieldExpression(zolUserObj* field) {
  double v = 0;
  // A missing field and an infinite or NaN result give 0 too, so the sliders, which take their
  // positions from here, get a finite number.
  if (!field || !field->GetExpressionValue(&v) || !std::isfinite(v)) return 0;
  return v;
}

}  // namespace

// ---- deformed surfaces ----

zolSurfDeformEditPage::zolSurfDeformEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  PageControlBuilder b(owner, this);
  if (!b.Ready()) return;
  b.Label(4050, DialogRect(2, 4, 77, 17), 2477);
  pressure = AddNumberField(owner, this, kPressure, DialogRect(82, 1, 162, 24));
  const std::int32_t labelIds[3] = {4053, 4056, 4059};
  const std::uint32_t texts[3] = {2478, 2479, 2111};
  const std::int32_t fieldIds[3] = {kValue1, kValue2, kRefinement};
  const std::int32_t sliderIds[3] = {kSlider1, kSlider2, kRefinementSlider};
  for (int i = 0; i < 3; ++i) {
    // Rows are 25 apart below the pressure row: the first field starts at 26 and the third ends at
    // 99, just above the boundary box at 104.
    const int dy = 25 * (i + 1);
    b.Label(labelIds[i], DialogRect(2, 4 + dy, 77, 17 + dy), texts[i]);
    fields[i] = AddNumberField(owner, this, fieldIds[i], DialogRect(82, 1 + dy, 132, 24 + dy));
    sliders[i] = new zolSliderControl(owner, sliderIds[i], kCtlTabStop, DialogRect(134, 1 + dy, 194, 24 + dy));
    b.Add(sliders[i]);
    sliders[i]->SetRange(0.0, 100.0, 100);
    sliders[i]->SetLineValue(1.0);
    sliders[i]->SetPageValue(10.0);
  }
  boundary = b.ThreeStateBox(kBoundary, DialogRect(2, 104, 197, 117), 2480);
}

bool zolSurfDeformEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  ASurfClass* s = AsConstructionSurface(entity, {kDeformed});
  // A non-null pressure field stands for all the controls. The constructor makes the others in the
  // same run, so the methods test this one pointer and then use fields and sliders directly.
  if (!IsValid() || !s || !pressure) return Refuse();
  pressure->SetValue(s->RealParams[0]);
  fields[0]->SetValue(s->RealParams[1]);
  fields[1]->SetValue(s->RealParams[2]);
  // The third field belongs to RealParams[5], not [3]; ApplyChanges has to keep to the same
  // mapping.
  fields[2]->SetValue(s->RealParams[5]);
  // Any non-zero option counts as checked, so surfaces storing different non-zero values do not
  // make the box mixed.
  boundaryState.Fold(Entities().empty(), s->Options[1] != 0 ? 1 : 0);
  AppendEntity(entity);
  return true;
}

void zolSurfDeformEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  for (std::int16_t& e : echo) e = 0;
  boundaryState = SurfaceBoxState{};
}

bool zolSurfDeformEditPage::FillControls() {
  const bool result = zolEntEditCtlPage::FillControls();
  if (!pressure) return result;
  // Runs after the base call, because the slider positions are worked out from the fields'
  // expressions.
  for (int i = 0; i < 3; ++i) sliders[i]->SetValue(FieldExpression(fields[i]), nullptr);
  boundaryState.Show(boundary);
  return result;
}

void zolSurfDeformEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || !pressure) return;
  if (controlId == kBoundary) {
    UncheckIndeterminateBox(boundary, event);
    return;
  }
  for (int i = 0; i < 3; ++i) {
    if (controlId == fields[i]->GetId() && event->reason == EDIT_TEXTCHANGE) {
      // The text a slider move put there does not move the slider back.
      if (!echo[i] && !fields[i]->IsSettingText()) sliders[i]->SetValue(FieldExpression(fields[i]), nullptr);
      event->handled = 1;
      return;
    }
    // The test takes a range of reasons, so it depends on the slider reasons being numbered
    // without a break from SLIDER_VALCHANGE to SLIDER_PAGE_RIGHTDN.
    if (controlId == sliders[i]->GetId() && event->reason >= SLIDER_VALCHANGE && event->reason <= SLIDER_PAGE_RIGHTDN) {
      if (const auto* moved = dynamic_cast<const zolEventSlider*>(event)) {
        // The flag is up only during SetDouble. A text change raised inside that call finds it set
        // and leaves the slider where the user put it; later typing moves the slider again.
        echo[i] = 1;
        fields[i]->SetDouble(moved->value, 255, 255);
        echo[i] = 0;
      }
      event->handled = 1;
      return;
    }
  }
}

void zolSurfDeformEditPage::ApplyChanges() {
  if (!pressure) return;
  double typed[4] = {};
  bool changed[4] = {TypedFieldValue(pressure, &typed[0]), TypedFieldValue(fields[0], &typed[1]),
                     TypedFieldValue(fields[1], &typed[2]), TypedFieldValue(fields[2], &typed[3])};
  // The fraction is cut off when the value is stored, so anything below the largest refinement
  // plus one is accepted: 7.9 is stored as 7. Negative values are refused, even -0.5, which would
  // be cut to zero.
  if (changed[3] && (typed[3] < 0 || typed[3] >= kLargestRefinement + 1)) {
    ShowSurfaceRefusal(kTextRefinement);
    // Only the refinement is dropped; the other typed values and the box are still applied.
    changed[3] = false;
  }
  std::int16_t box = 0;
  const bool boxChanged = boundaryState.Read(boundary, &box);
  if (!changed[0] && !changed[1] && !changed[2] && !changed[3] && !boxChanged) return;
  WriteEachSurface(Entities(), [&](SurfaceWrite& w) {
    ASurfClass& s = w.Surface();
    // The first three entries of typed line up with RealParams[0] to [2]; the fourth goes to
    // RealParams[5] and is written separately.
    for (std::size_t i = 0; i < 3; ++i)
      if (changed[i]) w.PutNumber(s.RealParams[i], typed[i]);
    if (changed[3]) w.Put(s.RealParams[5], std::trunc(typed[3]));
    if (boxChanged) w.Put(s.Options[1], box);
  });
}

// ---- skinned surfaces ----

namespace {

// The skin box tables and the boxes and options arrays share one index, the kOpt number. A new or
// moved option has to change in all of them at once.
constexpr std::int32_t kSkinBoxIds[zolSurfSkinEditPage::kOptions] = {
    zolSurfSkinEditPage::kClosed,    zolSurfSkinEditPage::kSimplify, zolSurfSkinEditPage::kAlign,
    zolSurfSkinEditPage::kArcLength, zolSurfSkinEditPage::kNoTwist,  zolSurfSkinEditPage::kNormals,
    zolSurfSkinEditPage::kDraft};
constexpr std::uint32_t kSkinBoxTexts[zolSurfSkinEditPage::kOptions] = {3555, 3556, 3557, 3558, 3559, 4701, 4702};
// The construction value of each option held as 0 or 1.
constexpr int kSkinOptionValue[zolSurfSkinEditPage::kOptions] = {-1, 3, 2, 0, 1, -1, -1};
// Start angle, end angle, start magnitude, end magnitude: drafts, fields and the array filled by
// DraftValues use this order too. Only the rows on the page are arranged differently.
constexpr std::int32_t kSkinFieldIds[4] = {zolSurfSkinEditPage::kStartAngle, zolSurfSkinEditPage::kEndAngle,
                                           zolSurfSkinEditPage::kStartMagnitude, zolSurfSkinEditPage::kEndMagnitude};
constexpr std::int32_t kSkinLabelIds[4] = {3907, 3909, 3911, 3913};
constexpr std::uint32_t kSkinLabelTexts[4] = {2117, 2118, 4703, 4704};
// Rows from the top: start angle, start magnitude, end angle, end magnitude.
constexpr int kSkinFieldRow[4] = {0, 2, 1, 3};

bool SkinDraftOn(const ASurfClass* skin) {
  // One end over the limit is enough, and the sign does not matter. The test looks at the stored
  // numbers, which include kDraftOffset, not at the angles shown on the page.
  return std::fabs(skin->RealParams[4]) > zolSurfSkinEditPage::kDraftInForce ||
         std::fabs(skin->RealParams[5]) > zolSurfSkinEditPage::kDraftInForce;
}

}  // namespace

bool zolSurfSkinEditPage::HasGuideCurve(const ASurfClass* skin) {
  EntData* guide = nullptr;
  return skin && LINK_GetPLink(skin->Links, LINK_SURFACE_GUIDECURVE, 1, &guide) && guide;
}

std::int16_t zolSurfSkinEditPage::StoredOption(const ASurfClass* skin, int option) {
  if (!skin) return 0;
  // The three options tested here are not held as a 0 or 1 in RealParams and have -1 in the index
  // table, so they must be dealt with before the lookup below.
  if (option == kOptClosed) return skin->Options[1];
  if (option == kOptDraft) return SkinDraftOn(skin) ? 1 : 0;
  if (option == kOptNormals) return skin->IntParams[0] != 0 ? 1 : 0;
  const double v = skin->RealParams[static_cast<std::size_t>(kSkinOptionValue[option])];
  // NaN and values too large for 16 bits give 0, since converting them would be undefined. Below
  // 32768 the truncated value still fits: 32767.9 becomes 32767.
  return std::isfinite(v) && std::fabs(v) < 32768 ? static_cast<std::int16_t>(std::trunc(v)) : 0;
}

void zolSurfSkinEditPage::DraftValues(const ASurfClass* skin, double (&out)[4]) {
  // Inverse of the draft writes in ApplyChanges: the offset comes off the angles, and the two
  // magnitudes are read from XAxis.x and y. With the draft off it gives angles of 0 and magnitudes
  // of 1, whatever the surface holds.
  const bool on = SkinDraftOn(skin);
  out[0] = on ? skin->RealParams[4] - kDraftOffset : 0;
  out[1] = on ? skin->RealParams[5] - kDraftOffset : 0;
  out[2] = on ? skin->XAxis.x : 1;
  out[3] = on ? skin->XAxis.y : 1;
}

zolSurfSkinEditPage::zolSurfSkinEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  PageControlBuilder b(owner, this);
  if (!b.Ready()) return;
  for (int i = 0; i < kOptions; ++i) {
    boxes[i] = new zolCheckBtnControl(owner, kSkinBoxIds[i], kEntEditSurfOptionPagesThreeStateTabStop,
                                      LanguageText(kSkinBoxTexts[i]).c_str(),
                                      DialogRect(4, 3 + 15 * i, 194, 18 + 15 * i), nullptr);
    b.Add(boxes[i]);
  }
  for (int i = 0; i < 4; ++i) {
    // The check boxes end at 108, where these rows begin. The end angle has index 1 but row 2, so
    // its top is 108 + 42 = 150.
    const int top = 108 + 21 * kSkinFieldRow[i];
    b.Label(kSkinLabelIds[i], DialogRect(14, top, 94, top + 21), kSkinLabelTexts[i]);
    fields[i] = b.Edit(kSkinFieldIds[i], DialogRect(104, top, 184, top + 21));
  }
}

void zolSurfSkinEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  guided = unguided = 0;
  for (SurfaceBoxState& o : options) o = SurfaceBoxState{};
  for (FoldedValue& d : drafts) d = FoldedValue{};
}

bool zolSurfSkinEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  ASurfClass* skin = AsConstructionSurface(entity, {kEntEditSurfOptionPagesSkin});
  if (!IsValid() || !skin || !boxes[0]) return Refuse();
  const bool first = Entities().empty();
  for (int i = 0; i < kOptions; ++i) options[i].Fold(first, StoredOption(skin, i));
  double values[4];
  DraftValues(skin, values);
  for (int i = 0; i < 4; ++i) drafts[i].Fold(first, values[i]);
  // Counted once for each accepted skin, past all refusals; UpdateEnabled depends on the guided
  // count.
  ++(HasGuideCurve(skin) ? guided : unguided);
  AppendEntity(entity);
  return true;
}

void zolSurfSkinEditPage::Activate(std::int16_t show, std::int16_t focus) {
  zolEntEditCtlPage::Activate(show, focus);
  // Hidden after the base call, which handles showing the page. ApplyChanges does not read the box
  // in the same case.
  if (show && boxes[kOptClosed] && AllHaveGuides()) boxes[kOptClosed]->SetShown(0);
}

bool zolSurfSkinEditPage::FillControls() {
  const bool result = zolEntEditCtlPage::FillControls();
  if (!result || !boxes[0]) return result;
  for (int i = 0; i < kOptions; ++i) options[i].Show(boxes[i]);
  for (int i = 0; i < 4; ++i) ShowNumberField(dialog, kSkinFieldIds[i], drafts[i]);
  UpdateEnabled();
  return result;
}

void zolSurfSkinEditPage::UpdateEnabled() {
  // A single guided skin among the selected ones is enough to make the last argument true.
  EnableSkinOptions(boxes[kOptClosed], boxes[kOptArcLength], boxes[kOptNoTwist], boxes[kOptNormals],
                    boxes[kOptDraft], fields, guided > 0);
}

void zolSurfSkinEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || !boxes[0]) return;
  for (int i = 0; i < kOptions; ++i) {
    // An event for another control, or one that UncheckIndeterminateBox does not take, goes
    // through the loop without being marked handled.
    if (kSkinBoxIds[i] != controlId || !UncheckIndeterminateBox(boxes[i], event)) continue;
    UpdateEnabled();
    event->handled = 1;
    return;
  }
}

void zolSurfSkinEditPage::ApplyChanges() {
  if (!boxes[0]) return;
  bool changed[kOptions] = {};
  std::int16_t value[kOptions] = {};
  bool any = false;
  for (int i = 0; i < kOptions; ++i) {
    if (i == kOptClosed && AllHaveGuides()) continue;
    changed[i] = options[i].Read(boxes[i], &value[i]);
    any = any || changed[i];
  }
  bool typed[4] = {};
  for (int i = 0; i < 4; ++i) {
    // Reading also leaves the typed number in drafts[i].value, from where the write below takes
    // it.
    typed[i] = ReadNumberField(dialog, kSkinFieldIds[i], drafts[i]);
    any = any || typed[i];
  }
  if (!any) return;

  WriteEachSurface(Entities(), [&](SurfaceWrite& w) {
    ASurfClass& skin = w.Surface();
    // Open and closed are compared as on and off, so a skin that is already closed keeps the
    // non-zero number it has. Only a real switch writes 2 or 0, and skins with a guide curve are
    // passed over.
    if (changed[kOptClosed] && !HasGuideCurve(&skin) && (skin.Options[1] != 0) != (value[kOptClosed] != 0))
      w.Put(skin.Options[1], value[kOptClosed] ? kEntEditSurfOptionPagesClosedStored : 0);
    for (int i : {kOptAlign, kOptSimplify})
      if (changed[i]) w.Put(skin.RealParams[static_cast<std::size_t>(kSkinOptionValue[i])], value[i]);
    if (changed[kOptNormals]) w.Put(skin.IntParams[0], value[kOptNormals]);
    // The options above reach these skins as well; arc length, twist and the draft values do not.
    if (skin.Options[0] != 0) return;  // made along guide curves
    for (int i : {kOptArcLength, kOptNoTwist})
      if (changed[i]) w.Put(skin.RealParams[static_cast<std::size_t>(kSkinOptionValue[i])], value[i]);
    // Taken before RealParams[4] and [5] are written, as those two numbers are what the test
    // reads.
    const bool wasOn = SkinDraftOn(&skin);
    const bool on = changed[kOptDraft] ? value[kOptDraft] != 0 : wasOn;
    if (on) {
      double v[4];
      DraftValues(&skin, v);
      // Starts from the skin's own values. Turning the draft on for a skin without one, with 5
      // shown as the start angle, gives v[0] = 5; a field that is mixed and not typed in leaves
      // the default, 0 for an angle and 1 for a magnitude.
      for (int i = 0; i < 4; ++i) {
        if (typed[i])
          v[i] = drafts[i].value;
        else if (!wasOn && !drafts[i].mixed)
          v[i] = drafts[i].value;  // turned on: the values the page shows
      }
      // The offset goes back on here and comes off in DraftValues; both places must use the same
      // constant.
      w.PutNumber(skin.RealParams[4], v[0] + kDraftOffset);
      w.PutNumber(skin.RealParams[5], v[1] + kDraftOffset);
      w.PutNumber(skin.XAxis.x, v[2]);
      w.PutNumber(skin.XAxis.y, v[3]);
    } else if (wasOn) {
      // Clearing the two angles is what turns the draft off. The magnitudes stay in XAxis, but
      // DraftValues ignores them while it is off. Numbers typed with the draft off are not stored.
      w.Put(skin.RealParams[4], 0.0);
      w.Put(skin.RealParams[5], 0.0);
    }
  });
}

// ---- match surfaces ----

zolSurfMatchEditPage::zolSurfMatchEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  PageControlBuilder b(owner, this);
  if (!b.Ready()) return;
  b.Group(-1, DialogRect(5, 5, 190, 70), 5047);
  radios[0] = new zolRadioBtnControl(owner, kMode0, kCtlTabStop, LanguageText(5048).c_str(), DialogRect(10, 25, 185, 40));
  radios[1] = new zolRadioBtnControl(owner, kMode1, 0, LanguageText(5049).c_str(), DialogRect(10, 45, 185, 60));
  for (zolRadioBtnControl* r : radios) {
    b.Add(r);
    modes.Add(r);
  }
}

bool zolSurfMatchEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  ASurfClass* s = AsConstructionSurface(entity, {kMatch});
  if (!IsValid() || !s || !radios[0]) return Refuse();
  // The stored option is the distance of a button's id from kMode0, and ApplyChanges subtracts
  // kMode0 again, so the button ids must follow the option values.
  modes.MergeValue(kMode0 + s->Options[0]);
  AppendEntity(entity);
  return true;
}

bool zolSurfMatchEditPage::FillControls() {
  const bool result = zolEntEditCtlPage::FillControls();
  for (zolRadioBtnControl* r : radios)
    if (r) r->Manage();
  return result;
}

void zolSurfMatchEditPage::ApplyChanges() {
  std::int32_t chosen = 0;
  // Nothing is written when the group gives no value, or one that belongs to neither button, as a
  // stored option outside the two modes would.
  if (!modes.GetValue(&chosen) || (chosen != kMode0 && chosen != kMode1)) return;
  const auto mode = static_cast<std::int16_t>(chosen - kMode0);
  WriteEachSurface(Entities(), [&](SurfaceWrite& w) { w.Put(w.Surface().Options[0], mode); });
}

// ---- tangent covers ----

zolSurfTanCoverEditPage::zolSurfTanCoverEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  PageControlBuilder b(owner, this);
  if (!b.Ready()) return;
  b.Label(kLabel, DialogRect(2, 4, 77, 17), 2111);
  count = AddNumberField(owner, this, kCount, DialogRect(82, 1, 162, 24));
  if (count) count->SetInitialValue(10.0);
}

bool zolSurfTanCoverEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  ASurfClass* s = AsConstructionSurface(entity, {kTangentCover});
  if (!IsValid() || !s || !count) return Refuse();
  // The first surface replaces the 10 set by the constructor; the later ones go through SetValue,
  // so that initial number is not compared with theirs.
  if (Entities().empty())
    count->SetInitialValue(s->RealParams[5]);
  else
    count->SetValue(s->RealParams[5]);
  AppendEntity(entity);
  return true;
}

void zolSurfTanCoverEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (event && controlId == kCount) event->handled = 1;
}

void zolSurfTanCoverEditPage::ApplyChanges() {
  double typed = 0;
  if (!TypedFieldValue(count, &typed)) return;
  // Both limits are excluded: 1 and 100 are refused, 1.5 and 99 pass. Written as a negated test it
  // refuses NaN as well, which would slip through typed <= 1 || typed >= 100.
  if (!(typed > 1 && typed < 100)) {
    ShowSurfaceRefusal(kTextOutOfRange);
    return;
  }
  // The number is stored as typed, without the truncation the deform page applies to its
  // refinement.
  WriteEachSurface(Entities(), [&](SurfaceWrite& w) { w.PutNumber(w.Surface().RealParams[5], typed); });
}
