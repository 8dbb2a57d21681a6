/*
 * Shows the sizes of boss and pipe solids in the document unit and writes typed ones back as
 * inches, halving diameters to radii on the way. The constructors create the number fields,
 * AddEntity fills them from a solid's parameters, and ApplyChanges collects the fields that give a
 * usable value before it visits the solids through WriteEachSolid. A pipe's values pass through
 * PipeInput, which judges them together before a solid is touched and then fits them to each pipe
 * in turn.
 */
#include "dialogs/EntEditBossPipePage.h"

#include <cmath>

#include "base/LengthUnits.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/EntEditDlg.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/zolEditControl.h"

namespace {

constexpr std::uint8_t kBoss = 215, kPipe = 217;
constexpr double kZeroSize = 1e-8;

SolidClass* AsSolidOf(EntData* e, std::uint8_t subtype) {
  if (!e || e->Header.Kind != EntKind::kSolid || e->Header.SubType != subtype) return nullptr;
  return dynamic_cast<SolidClass*>(e);
}

// A missing field, one that reports no value and one holding NaN or infinity all count as
// unchanged. The output may be written even when the result is false, so callers go by the flag.
bool EntEditBossPipePageChanged(const zolFloatControl* field, double* out) {
  return field && field->GetDoubleValue(out) && std::isfinite(*out);
}

double Inches(double shown) { return UnitToInches(shown, kDocumentUnit); }
double Shown(double inches) { return InchesToUnit(inches, kDocumentUnit); }

}  // namespace

zolSolBossEditPage::zolSolBossEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolidEditPage(owner, kPageId, pageName, pageFlags) {
  if (!owner || !owner->GetSysObj()) return;
  struct Row {
    std::uint32_t label;
    int labelTop;
    std::int32_t id;
    int fieldTop, fieldBottom;
    int param;
  };
  // Screen order is not parameter order: the length comes first on the page but is parameter 1,
  // and the diameter below it is parameter 0. Storing by param lets the later loops use one index
  // for both the field and the solid.
  const Row rows[4] = {
      {1139, 4, kLength, 1, 24, 1}, {378, 29, kDiameter, 25, 48, 0},
      {1233, 53, kSecondLength, 50, 72, 2}, {1030, 77, kAngle, 74, 96, 3},
  };
  for (const Row& r : rows) {
    AddLabel(-1, r.label, DialogRect(2, r.labelTop, 62, r.labelTop + 13));
    auto* field = new zolFloatControl(owner, r.id, 0, 0.0, DialogRect(67, r.fieldTop, 195, r.fieldBottom));
    AddControl(field, 0);
    fields[r.param] = field;
  }
  fields[3]->SetAngleMode(1);
}

bool zolSolBossEditPage::AddEntity(EntData* entity) {
  // A null entity adds nothing and is not a refusal; the answer is just whether the page is still
  // valid.
  if (!entity) return IsValid();
  SolidClass* solid = AsSolidOf(entity, kBoss);
  // The fields are created in one loop, so the first one being there stands for all four.
  if (!IsValid() || !solid || !fields[0]) return Refuse();
  const auto& p = solid->data.params;
  fields[0]->SetValue(Shown(2 * p[0]));
  fields[1]->SetValue(Shown(p[1]));
  fields[2]->SetValue(Shown(p[2]));
  fields[3]->SetValue(p[3]);
  AppendEntity(entity);
  return IsValid();
}

void zolSolBossEditPage::ApplyChanges() {
  double typed[4] = {};
  bool changed[4] = {};
  for (int i = 0; i < 4; ++i) changed[i] = EntEditBossPipePageChanged(fields[i], &typed[i]);
  if (!changed[0] && !changed[1] && !changed[2] && !changed[3]) return;
  // Parameter 0 is a radius: a typed diameter of 4 inches becomes 2. The loop below stops before
  // index 3 because the angle has no length unit.
  if (changed[0]) typed[0] = Inches(typed[0]) / 2;
  for (int i = 1; i < 3; ++i)
    if (changed[i]) typed[i] = Inches(typed[i]);
  WriteEachSolid([&](SolidClass* solid) {
    bool stored = false;
    for (int i = 0; i < 4; ++i) {
      double& param = solid->data.params[static_cast<std::size_t>(i)];
      // Values equal to the solid's own are skipped, so the lambda returns false for a solid that
      // already has what was typed.
      if (!changed[i] || !MathDiffers(typed[i], param)) continue;
      param = typed[i];
      stored = true;
    }
    return stored;
  });
}

bool PipeInput::Valid() const {
  // Only changed values are judged. An inner radius typed without an outer one cannot be compared
  // here, since each pipe has its own outer radius; WriteInto makes that test.
  if (outerChanged && outer < kZeroSize) return false;
  if (innerChanged && inner < 0) return false;
  if (outerChanged && innerChanged && inner > outer) return false;
  if (thicknessChanged && thickness < kZeroSize) return false;
  return true;
}

bool PipeInput::WriteInto(double* p1, double* p2) const {
  bool stored = false;
  // The outer radius goes first because the steps below measure against it. With radii 3 and 2, a
  // typed outer radius of 4 and a thickness of 0.5, the inner radius becomes 3.5.
  if (outerChanged && MathDiffers(outer, *p1)) {
    *p1 = outer;
    stored = true;
  }
  // The thickness gets its turn only if no inner radius was typed or the pipe already has it. An
  // inner radius that fails the next test is dropped without falling back on the thickness.
  if (innerChanged && MathDiffers(inner, *p2)) {
    if (*p1 > inner && *p1 - inner >= kZeroSize) {
      *p2 = inner;
      stored = true;
    }
  } else if (thicknessChanged && MathDiffers(thickness, *p1 - *p2)) {
    // A wall thicker than the radius leaves a full rod.
    *p2 = thickness > *p1 ? 0 : *p1 - thickness;
    stored = true;
  }
  return stored;
}

zolSolPipeEditPage::zolSolPipeEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolidEditPage(owner, kPageId, pageName, pageFlags) {
  if (!owner || !owner->GetSysObj()) return;
  auto add = [&](std::uint32_t label, int labelTop, std::int32_t id, int top, int bottom) {
    AddLabel(-1, label, DialogRect(2, labelTop, 62, labelTop + 13));
    auto* field = new zolFloatControl(owner, id, 0, 0.0, DialogRect(67, top, 195, bottom));
    AddControl(field, 0);
    return field;
  };
  outer = add(2473, 4, kOuter, 1, 24);
  inner = add(2474, 37, kInner, 34, 57);
  thickness = add(2475, 62, kThickness, 59, 81);
}

bool zolSolPipeEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  SolidClass* solid = AsSolidOf(entity, kPipe);
  if (!IsValid() || !solid || !outer) return Refuse();
  const auto& p = solid->data.params;
  outer->SetValue(Shown(2 * p[0]));
  inner->SetValue(Shown(2 * p[1]));
  thickness->SetValue(Shown(p[0] - p[1]));
  AppendEntity(entity);
  return IsValid();
}

void zolSolPipeEditPage::ApplyChanges() {
  PipeInput in;
  in.outerChanged = EntEditBossPipePageChanged(outer, &in.outer);
  in.innerChanged = EntEditBossPipePageChanged(inner, &in.inner);
  in.thicknessChanged = EntEditBossPipePageChanged(thickness, &in.thickness);
  if (!in.Any()) return;
  // Values that were not changed are converted too, but their flags keep them from being used.
  in.outer = Inches(in.outer) / 2;
  in.inner = Inches(in.inner) / 2;
  in.thickness = Inches(in.thickness);
  if (!in.Valid()) {
    // Nothing of the page is written; the user is told why.
    RefuseSize();
    return;
  }
  WriteEachSolid([&](SolidClass* solid) { return in.WriteInto(&solid->data.params[0], &solid->data.params[1]); });
}
