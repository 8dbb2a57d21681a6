/*
 * Runs the edit pages for conics and helices. The conic page folds rho and two end points into
 * page fields and shows them in FillControls. The helix page hands its numbers straight to the
 * float controls in AddEntity, so its FillControls has only the handedness box left to set. On
 * both pages ApplyChanges reads all controls first, returns if nothing was given, and otherwise
 * writes the same typed values into each entity between an undo step and an out-of-date mark.
 */
#include "dialogs/EntEditConicHelixPages.h"

#include <cmath>

#include "base/LengthUnits.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/ConicClass.h"
#include "dialogs/EntEditDlg.h"
#include "math/MathUtil.h"
#include "math/Pt3DGeometry.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kEntEditConicHelixPagesTextY = 135, kEntEditConicHelixPagesTextZ = 136, kTextRho = 254,
                        kTextStartX = 2363, kTextEndX = 2364, kEntEditConicHelixPagesTextDiameter = 378,
                        kTextPitch = 377, kTextHeight = 70, kTextTaper = 1030, kTextRightHanded = 2386;

void WriteGiven(EntData* e, int index, const Pt3D& typed, const std::int16_t same[3]) {
  // Changes the entity's own reference point in place, and only the coordinates whose flag is 0.
  // An entity without a point at this index is left as it is.
  Pt3D* p = e->RefPts(index);
  if (!p) return;
  if (!same[0]) p->x = typed.x;
  if (!same[1]) p->y = typed.y;
  if (!same[2]) p->z = typed.z;
}

}  // namespace

// ---- conic page

zolConicEditPage::zolConicEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  PageControlBuilder add(GetDialog(), this);
  // Without a ready builder the page stays empty and the point groups get no controls.
  if (!add.Ready()) return;
  add.Label(-1, DialogRect(28, 7, 62, 20), kTextRho);
  add.Edit(kRho, DialogRect(68, 2, 194, 25));
  add.Label(-1, DialogRect(8, 61, 62, 74), kTextStartX);
  zolEditControl* x0 = add.Edit(kStartX, DialogRect(68, 58, 194, 81));
  add.Label(-1, DialogRect(50, 87, 62, 100), kEntEditConicHelixPagesTextY);
  zolEditControl* y0 = add.Edit(kStartY, DialogRect(68, 84, 194, 106));
  add.Label(-1, DialogRect(50, 113, 62, 126), kEntEditConicHelixPagesTextZ);
  zolEditControl* z0 = add.Edit(kStartZ, DialogRect(68, 110, 194, 132));
  add.Label(-1, DialogRect(8, 144, 62, 157), kTextEndX);
  zolEditControl* x1 = add.Edit(kEndX, DialogRect(68, 140, 194, 163));
  add.Label(-1, DialogRect(50, 170, 62, 183), kEntEditConicHelixPagesTextY);
  zolEditControl* y1 = add.Edit(kEndY, DialogRect(68, 166, 194, 189));
  add.Label(-1, DialogRect(50, 196, 62, 209), kEntEditConicHelixPagesTextZ);
  zolEditControl* z1 = add.Edit(kEndZ, DialogRect(68, 192, 194, 215));
  start.SetControls(x0, y0, z0);
  end.SetControls(x1, y1, z1);
}

bool zolConicEditPage::AddEntity(EntData* entity) {
  auto* conic = dynamic_cast<ConicClass*>(entity);
  if (!conic || !valid || entity->Header.Kind != EntKind::kConic || IsDrawingViewChild(entity)) return Refuse();
  // Whether this is the first value is read from the list, so the append has to stay at the end.
  rho.Fold(Entities().empty(), conic->GetRho());
  Pt3D p;
  entity->GetPts(&p, 0);
  start.AddPoint(p);
  entity->GetPts(&p, 1);
  end.AddPoint(p);
  AppendEntity(entity);
  return true;
}

bool zolConicEditPage::FillControls() {
  if (!zolEntEditCtlPage::FillControls()) return false;
  // Rho is a plain ratio, so it is shown without a unit conversion, and ApplyChanges passes it on
  // unconverted.
  ShowNumberField(GetDialog(), kRho, rho);
  // Both groups are filled before the results are joined, so a failure at the start does not leave
  // the end unfilled.
  const bool startFilled = start.Fill();
  const bool endFilled = end.Fill();
  return startFilled && endFilled;
}

void zolConicEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  rho.mixed = false;
  start.Reset();
  end.Reset();
}

void zolConicEditPage::ApplyChanges() {
  const bool reshaped = ReadNumberField(GetDialog(), kRho, rho);
  Pt3D p0, p1;
  std::int16_t same0[3] = {1, 1, 1}, same1[3] = {1, 1, 1};
  const bool startGiven = start.ReadBack(&p0, &same0[0], &same0[1], &same0[2]);
  const bool endGiven = end.ReadBack(&p1, &same1[0], &same1[1], &same1[2]);
  if (!reshaped && !startGiven && !endGiven) return;
  for (EntData* e : Entities()) {
    auto* conic = dynamic_cast<ConicClass*>(e);
    if (!conic) continue;
    e->UndoAction(6, 0);
    // The end points are written before rho, so ChangeRho works on the conic with its new ends.
    if (startGiven) WriteGiven(e, 0, p0, same0);
    if (endGiven) WriteGiven(e, 1, p1, same1);
    // Rho is kept inside (0.5, 1); a four-point conic moves its shoulder.
    if (reshaped) conic->ChangeRho(rho.value);
    LINK_MarkOutOfDate(1, e);
  }
}

// ---- helix page

zolHelixEditPage::zolHelixEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  PageControlBuilder add(GetDialog(), this);
  if (!add.Ready()) return;
  zolDialog* d = GetDialog();
  add.Label(-1, DialogRect(8, 9, 62, 22), kEntEditConicHelixPagesTextDiameter);
  add.Add(new zolFloatControl(d, kDiameter, 0, 0.0, DialogRect(68, 6, 194, 29)));
  add.Label(-1, DialogRect(8, 34, 62, 46), kTextPitch);
  add.Add(new zolFloatControl(d, kPitch, 0, 0.0, DialogRect(68, 30, 194, 53)));
  add.Label(-1, DialogRect(8, 56, 62, 69), kTextHeight);
  add.Add(new zolFloatControl(d, kHeight, 0, 0.0, DialogRect(68, 53, 194, 76)));
  add.Label(-1, DialogRect(8, 78, 62, 92), kTextTaper);
  auto* taper = new zolFloatControl(d, kTaper, 0, 0.0, DialogRect(68, 76, 194, 99));
  // The taper is the one angle among the four numbers.
  taper->SetAngleMode(1);
  add.Add(taper);
  add.ThreeStateBox(kHand, DialogRect(68, 101, 210, 115), kTextRightHanded);
}

zolFloatControl* zolHelixEditPage::Number(std::int32_t id) const {
  // Gives null when the control does not exist or is of another type, so callers test the result.
  return dynamic_cast<zolFloatControl*>(FindControlById(id));
}

bool zolHelixEditPage::AddEntity(EntData* entity) {
  auto* helix = dynamic_cast<ACurveClass*>(entity);
  if (!helix || !valid || entity->Header.Kind != EntKind::kKernelCurve ||
      entity->Header.SubType != ACurveSubType::kHelix || IsDrawingViewChild(entity))
    return Refuse();
  const bool first = Entities().empty();
  // The values line up with the ids below: R2 is shown as diameter, R1 as pitch, R4 as height and
  // R3 as taper. The first three are lengths and are converted; the taper is not.
  const double values[4] = {InchesToUnit(helix->R2, kDocumentUnit), InchesToUnit(helix->R1, kDocumentUnit),
                            InchesToUnit(helix->R4, kDocumentUnit), helix->R3};
  const std::int32_t ids[4] = {kDiameter, kPitch, kHeight, kTaper};
  for (int i = 0; i < 4; ++i)
    if (zolFloatControl* c = Number(ids[i])) first ? c->SetInitialValue(values[i]) : c->SetValue(values[i]);
  // Any nonzero S1 becomes 1, so that two helices of the same hand compare equal.
  const std::int16_t h = helix->S1 ? 1 : 0;
  if (first)
    hand = h;
  else if (h != hand)
    handMixed = true;
  AppendEntity(entity);
  return true;
}

bool zolHelixEditPage::FillControls() {
  if (!zolEntEditCtlPage::FillControls()) return false;
  // -1 puts the box in its third state. It also differs from both real states, so in ApplyChanges
  // either a tick or a clear counts as a change.
  if (handMixed) hand = -1;
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kHand))) box->SetChecked(hand);
  return true;
}

void zolHelixEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  // The hand itself needs no reset, since the first helix added next overwrites it, but the mixed
  // mark would otherwise stick.
  handMixed = false;
}

void zolHelixEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || controlId != kHand || event->reason != CHK_CLICKED) return;
  // The user only ticks or clears the box.
  auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kHand));
  // A click that lands on the third state is moved on to cleared, so the mixed state can be shown
  // but not chosen.
  if (box && box->IsIndeterminate()) box->Uncheck();
  event->handled = 1;
}

void zolHelixEditPage::ApplyChanges() {
  auto typed = [&](std::int32_t id, double* out) {
    zolFloatControl* c = Number(id);
    return c && c->GetDoubleValue(out) && std::isfinite(*out);
  };
  double diameter = 0, pitch = 0, height = 0, taper = 0;
  // A diameter or pitch of zero counts as not typed, while a height of zero is accepted.
  const bool sized = typed(kDiameter, &diameter) && !MathIsZero(diameter);
  const bool pitched = typed(kPitch, &pitch) && !MathIsZero(pitch);
  const bool raised = typed(kHeight, &height);
  // A taper at or beyond the limit is dropped, and the other typed values still apply.
  const bool tapered = typed(kTaper, &taper) && std::fabs(taper) < kMostTaper;
  const int state = BoxState(dynamic_cast<zolCheckBtnControl*>(FindControlById(kHand)));
  // A negative state means the box is still undecided, so each helix keeps its own hand.
  const bool handed = state >= 0 && state != hand;
  // Remembering the new hand keeps a second apply without another click from counting it as
  // changed again.
  if (handed) hand = static_cast<std::int16_t>(state);
  if (!sized && !pitched && !raised && !tapered && !handed) return;
  diameter = UnitToInches(diameter, kDocumentUnit);
  pitch = UnitToInches(pitch, kDocumentUnit);
  height = UnitToInches(height, kDocumentUnit);
  for (EntData* e : Entities()) {
    auto* helix = dynamic_cast<ACurveClass*>(e);
    if (!helix) continue;
    e->UndoAction(6, 0);
    if (sized) helix->R2 = diameter;
    if (pitched) helix->R1 = pitch;
    if (raised) {
      // A helix with a height keeps its axis direction at the new length;
      // one without takes its height from its two axis points.
      Pt3D* p0 = e->RefPts(0);
      // The point count is tested first, so the second axis point is asked for only when it
      // exists.
      Pt3D* p1 = e->NumDefPts >= 2 ? e->RefPts(1) : nullptr;
      // R4 is tested here before it is overwritten below. With axis points (0, 0, 0) and (0, 0,
      // 4), a height of 10 moves the second to (0, 0, 10). For a height of zero the points stay,
      // since scaling to no length would lose the axis direction.
      if (helix->R4 != 0 && height > 0 && p0 && p1) {
        Pt3D scaled;
        Pt3DScaleTo(&scaled, *p1 - *p0, height);
        *p1 = *p0 + scaled;
      }
      helix->R4 = height;
    }
    if (tapered) helix->R3 = taper;
    if (handed) helix->S1 = hand;
    LINK_MarkOutOfDate(1, e);
  }
}
