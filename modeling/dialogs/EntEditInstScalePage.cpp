/*
 * Edits the scale that a linked copy keeps: its factors and the centre they work about. TakeEntity
 * runs while the base class tests the entity and leaves the uniform flag, which then decides the
 * rows Activate shows and the number of factors EditedXform reads.
 */
#include <cmath>

#include "base/LanguageText.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dialogs/EntEditDimPageParts.h"
#include "dialogs/EntEditInstancePages.h"
#include "math/XformBuilders.h"
#include "ui/zolDialog.h"
#include "ui/zolEditControl.h"

namespace {

constexpr std::uint32_t kTextCentreX = 2230, kEntEditInstScalePageTextY = 135, kEntEditInstScalePageTextZ = 136;
constexpr std::int32_t kCentre[3] = {zolInstScaleEditPage::kCentreX, zolInstScaleEditPage::kCentreY,
                                     zolInstScaleEditPage::kCentreZ};

}  // namespace

zolInstScaleEditPage::zolInstScaleEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolInstEditPage(owner, kPageId, pageName, pageFlags, XformType::kScale) {
  AddRow(kFactorLabel, kTextFactorX, 5, 15, 28, kFactorX, 11, 34);
  AddRow(kFactorYLabel, kEntEditInstScalePageTextY, 5, 38, 51, kFactorY, 34, 57);
  AddRow(kFactorZLabel, kEntEditInstScalePageTextZ, 5, 61, 74, kFactorZ, 57, 80);
  AddRow(2206, kTextCentreX, 8, 101, 114, kCentreX, 97, 120);
  AddRow(2208, kEntEditInstScalePageTextY, 8, 123, 136, kCentreY, 120, 143);
  AddRow(2210, kEntEditInstScalePageTextZ, 8, 146, 159, kCentreZ, 143, 165);
}

void zolInstScaleEditPage::TakeEntity(EntData* entity) {
  // An entity that is neither of the two classes keeps the zero and so counts as uniform.
  std::int16_t nonUniform = 0;
  if (const auto* solid = dynamic_cast<const SolidClass*>(entity)) nonUniform = solid->NonUniformScale;
  else if (const auto* surface = dynamic_cast<const ASurfClass*>(entity)) nonUniform = surface->NonUniformScale;
  uniform = nonUniform == 0 ? 1 : 0;
}

void zolInstScaleEditPage::LoadFields() {
  ShowNumber(kFactorX, working.m[0][0]);
  ShowNumber(kFactorY, working.m[1][1]);
  ShowNumber(kFactorZ, working.m[2][2]);
  ShowPoint(kCentre, working.GetOrigin());
}

void zolInstScaleEditPage::Activate(std::int16_t show, std::int16_t focus) {
  // The base class goes first, so that hiding the Y and Z rows below has the last word.
  zolInstEditPage::Activate(show, focus);
  zolDialog* d = GetDialog();
  if (!show || !d || !d->GetSysObj()) return;
  d->SetControlText(kFactorLabel, LanguageText(uniform ? kTextFactor : kTextFactorX).c_str());
  const std::int16_t rows = uniform ? 0 : 1;
  d->ShowControl(kFactorYLabel, rows);
  d->ShowControl(kFactorZLabel, rows);
  if (zolFloatControl* y = Float(kFactorY)) y->SetShown(rows);
  if (zolFloatControl* z = Float(kFactorZ)) z->SetShown(rows);
}

bool zolInstScaleEditPage::EditedXform(Xform3D* out) {
  double factors[3] = {working.m[0][0], working.m[1][1], working.m[2][2]};
  const std::int32_t fields[3] = {kFactorX, kFactorY, kFactorZ};
  bool changed = false;
  // A uniform copy reads the X field alone; its Y and Z fields are hidden.
  for (int i = 0; i < (uniform ? 1 : 3); ++i) {
    double typed = 0;
    if (!dimpage::TypedValue(Float(fields[i]), &typed)) continue;
    // The negated comparison refuses NaN as well. Only the magnitude counts: -2 passes, while 0
    // and 1e-9 are refused and end the whole edit.
    if (!(std::fabs(typed) >= kLeastFactor)) {
      Refusal(kTextFactorTooSmall);
      return false;
    }
    factors[i] = typed;
    changed = true;
  }
  // Typing 2 for a uniform copy gives 2, 2, 2. When only the centre was typed, Y and Z follow the
  // stored X factor.
  if (uniform) factors[1] = factors[2] = factors[0];
  Pt3D centre = working.GetOrigin();
  changed |= ReadPoint(kCentre, &centre);
  if (!changed) return false;
  Xform3DScaleAbout(centre, factors[0], factors[1], factors[2], out);
  return true;
}
