/*
 * Fills, checks and writes back one numeric field per page. Each constructor adds a label and a
 * field; AddEntity folds an entity's value into the field before listing the entity, and
 * ApplyChanges walks that list and writes the typed value. The two length pages keep inches in the
 * entity and convert at the field, while the scale passes through unconverted. The field pointer
 * stays null when the dialog has no window, so it is tested before use.
 */
#include "dialogs/EntEditOneValuePages.h"

#include <cmath>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/DCMClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SketchLinks.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDlg.h"
#include "drafting/views/AuxViewClass.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/zolEditControl.h"

namespace {

constexpr std::uint32_t kEntEditOneValuePagesTextOffset = 222, kEntEditOneValuePagesTextScale = 873,
                        kEntEditOneValuePagesTextDistance = 2453;

// A right-aligned label and a numeric field starting at 0.
zolFloatControl* AddLabelledFloat(zolEntEditCtlPage& page, std::int32_t labelId, std::uint32_t text,
                                  const zolRect& labelRect, std::int32_t id, const zolRect& fieldRect) {
  zolDialog* owner = page.GetDialog();
  if (!owner || !owner->GetSysObj()) return nullptr;
  if (zolControl* label = AddStaticText(owner, labelId, labelRect, LanguageText(text).c_str(), 0x4))
    page.AddControl(label, 0);
  auto* field = new zolFloatControl(owner, id, 0, 0.0, fieldRect);
  page.AddControl(field, 0);
  return field;
}

// The first entity's value becomes the field's initial value and later ones go through SetValue,
// so the field, not the page, holds the folded state. A null field is skipped and the entity is
// still listed.
void Fold(zolFloatControl* field, double value, bool first) {
  if (!field) return;
  if (first)
    field->SetInitialValue(value);
  else
    field->SetValue(value);
}

// The typed value when the user changed the field to a finite number.
bool EntEditOneValuePagesTyped(const zolFloatControl* field, double* out) {
  return field && field->GetDoubleValue(out) && std::isfinite(*out);
}

}  // namespace

zolAssemblyEditPage::zolAssemblyEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolidEditPage(owner, kPageId, pageName, pageFlags) {
  offset = AddLabelledFloat(*this, kLabel, kEntEditOneValuePagesTextOffset, DialogRect(8, 9, 92, 22), kOffset,
                            DialogRect(98, 6, 194, 29));
}

// A null entity changes nothing and returns the current state. A wrong kind or subtype, or a
// connection, refuses the page, which also drops the assemblies taken before it.
bool zolAssemblyEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  auto* solid = dynamic_cast<SolidClass*>(entity);
  if (!IsValid() || !solid || entity->Header.Kind != EntKind::kSolid ||
      entity->Header.SubType != kAssemblySubType || solid->data.S1 == kConnectionType)
    return Refuse();
  // Entities().empty() has to be read before AppendEntity: it is true for the first assembly
  // alone, and after the append it would be false for that one too.
  Fold(offset, InchesToUnit(solid->data.params[0], kDocumentUnit), Entities().empty());
  AppendEntity(entity);
  return IsValid();
}

void zolAssemblyEditPage::ApplyChanges() {
  double typed = 0;
  if (!EntEditOneValuePagesTyped(offset, &typed)) return;
  // The comparison below is made in inches, the stored unit. With millimetres as the document
  // unit, a typed 50.8 becomes 2.0, and an assembly already at 2.0 is passed over.
  const double inches = UnitToInches(typed, kDocumentUnit);
  // Only the assemblies whose offset changes get an undo record and a
  // rebuild.
  for (EntData* e : Entities()) {
    auto* solid = dynamic_cast<SolidClass*>(e);
    if (!solid || !MathDiffers(solid->data.params[0], inches)) continue;
    solid->UndoAction(kUndoChange, 0);
    solid->data.params[0] = inches;
    LINK_MarkOutOfDate(1, solid);
  }
}

zolAuxViewEditPage::zolAuxViewEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  scale = AddLabelledFloat(*this, kLabel, kEntEditOneValuePagesTextScale, DialogRect(5, 15, 62, 28), kScale,
                           DialogRect(68, 11, 194, 34));
}

bool zolAuxViewEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  auto* view = dynamic_cast<AuxViewClass*>(entity);
  if (!IsValid() || !view || entity->Header.Kind != EntKind::kAuxView) return Refuse();
  Fold(scale, view->GetScale(), Entities().empty());
  AppendEntity(entity);
  return IsValid();
}

void zolAuxViewEditPage::ApplyChanges() {
  if (!scale) return;
  double value = 0;
  const bool typed = scale->GetDoubleValue(&value) != 0;
  // A value that is not finite ends here without a message.
  if (!std::isfinite(value)) return;
  // Zero is tested before typed, so a zero value brings up the message whatever GetDoubleValue
  // returned, and no view is written.
  if (MathIsZero(value)) {
    if (dialog)
      dialog->MessageBox(kDialogBoxInformation, LanguageText(kTextZeroScale).c_str(),
                         LanguageText(kTextZeroScaleTitle).c_str());
    return;
  }
  if (!typed) return;
  for (EntData* e : Entities()) {
    auto* view = dynamic_cast<AuxViewClass*>(e);
    // With views at 0.5 and 2 and a typed 2, just the first is recorded for undo, rescaled and
    // marked.
    if (!view || !MathDiffers(view->GetScale(), value)) continue;
    view->UndoAction(kUndoChange, 0);
    view->SetScale(value);
    LINK_MarkOutOfDate(1, view);
  }
}

zolDcmOffsetEditPage::zolDcmOffsetEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolidEditPage(owner, kPageId, pageName, pageFlags) {
  distance = AddLabelledFloat(*this, -1, kEntEditOneValuePagesTextDistance, DialogRect(2, 9, 62, 22), kDistance,
                              DialogRect(68, 6, 194, 29));
}

bool zolDcmOffsetEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  auto* constraint = dynamic_cast<DCMClass*>(entity);
  // ConstraintCode is read only once the cast is known to have succeeded, so the order of these
  // tests matters.
  if (!IsValid() || !constraint || entity->Header.Kind != EntKind::kConstraint ||
      constraint->ConstraintCode != ConstraintCode::kOffset)
    return Refuse();
  Fold(distance, InchesToUnit(constraint->Value, kDocumentUnit), Entities().empty());
  AppendEntity(entity);
  return IsValid();
}

void zolDcmOffsetEditPage::ApplyChanges() {
  double typed = 0;
  if (!EntEditOneValuePagesTyped(distance, &typed)) return;
  const double inches = UnitToInches(typed, kDocumentUnit);
  for (EntData* e : Entities()) {
    auto* constraint = dynamic_cast<DCMClass*>(e);
    if (!constraint) continue;
    constraint->UndoAction(kUndoChange, 0);
    if (!MathDiffers(constraint->Value, inches)) continue;
    constraint->Value = inches;
    LINK_MarkOutOfDate(1, constraint);
    // The solid found for the constraint is marked as well, because the line above marks the
    // constraint alone.
    if (EntData* solid = FindDrivenSolid(constraint)) LINK_MarkOutOfDate(1, solid);
  }
}
