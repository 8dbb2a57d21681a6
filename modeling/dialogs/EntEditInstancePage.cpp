/*
 * Carries what the transform pages of linked copies share: taking in one copy, showing its
 * transform in number fields and storing the edited one on the copy link. AddEntity runs the kind
 * test, which loads the working transform, and then has the derived page show it. ApplyChanges
 * asks the derived page for a new transform, checks it, records undo and stores it. The working
 * transform is the shared baseline that untyped fields fall back to.
 */
#include <cmath>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/ASurfTypes.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidDerivedRebuilds.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDimPageParts.h"
#include "dialogs/EntEditInstancePages.h"
#include "dialogs/EntEditSelection.h"
#include "misc/transform/LinkedCopies.h"
#include "misc/transform/TransformUndo.h"
#include "ui/DialogParts.h"
#include "ui/zolEditControl.h"

namespace {

constexpr int kEntEditInstancePageFieldLeft = 68, kEntEditInstancePageFieldRight = 194,
              kEntEditInstancePageLabelRight = 62;

bool IsLinkedCopyKind(const EntData* e) {
  if (!e) return false;
  if (e->Header.Kind == EntKind::kSolid)
    return e->Header.SubType == kSolidSubtypeLinkedCopy || e->Header.SubType == kArrayInstanceSubtype;
  return e->Header.Kind == EntKind::kKernelSurface && e->Header.SubType == ASURF_COPY;
}

}  // namespace

zolInstEditPage::zolInstEditPage(zolEntEditDlgC* owner, std::int32_t pageId, const char* pageName,
                                 std::int32_t pageFlags, std::int16_t xformType)
    : zolEntEditCtlPage(owner, pageId, pageName, pageFlags), type(xformType) {
  working.Reset();
}

bool zolInstEditPage::CollectFromSelection(const SelectSet* selection, int index) {
  return IsValid() && OfferEntity(EntityOfSelectionEntry(selection, index));
}

bool zolInstEditPage::IsTransformInstance(EntData* entity) {
  if (!IsLinkedCopyKind(entity)) return false;
  TakeEntity(entity);
  // Read into a local, so that an entity turned away here leaves the working transform as it was.
  Xform3D stored;
  // A damaged or singular stored transform reads as none.
  if (GetCopyLinkXform(entity, &stored, nullptr) != type) return false;
  working = stored;
  return true;
}

bool zolInstEditPage::AddEntity(EntData* entity) {
  // The page edits one copy: a second entity of any kind removes it.
  if (!valid || !Entities().empty() || !IsTransformInstance(entity)) return Refuse();
  // The fields show the working transform that IsTransformInstance has just loaded, so the test
  // has to come first.
  LoadFields();
  AppendEntity(entity);
  return true;
}

void zolInstEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  working.Reset();
}

void zolInstEditPage::ApplyChanges() {
  if (Entities().size() != 1) return;
  EntData* copy = Entities().front();
  Xform3D edited;
  if (!EditedXform(&edited)) return;
  // Checked before any undo is recorded, so a refused transform leaves neither an undo record nor
  // a changed link.
  if (!IsUsableCopyXform(edited)) {
    Refusal(UnusableText());
    return;
  }
  // The solid's own snapshot leaves its links out: the transform lives on
  // the copy link, on the records of both ends.
  copy->UndoAction(kUndoSnapshot, 0);
  UndoLinks(copy);
  EntData* source = nullptr;
  if (LINK_GetPLink(copy->Links, LINK_COPY, 1, &source) && source) UndoLinks(source);
  if (!StoreCopyLinkXform(copy, edited)) return;
  // The next Apply starts from what was stored. Without this, an untyped field would fall back to
  // the value from before this edit.
  working = edited;
  LINK_MarkOutOfDate(1, copy);
}

zolFloatControl* zolInstEditPage::Float(std::int32_t id) const {
  // Gives null when the control found is not a float field; the Show methods then do nothing.
  return dynamic_cast<zolFloatControl*>(FindControlById(id));
}

void zolInstEditPage::AddRow(std::int32_t labelId, std::uint32_t text, int labelLeft, int labelTop, int labelBottom,
                             std::int32_t fieldId, int fieldTop, int fieldBottom) {
  dimpage::AddLabel(*this, labelId, DialogRect(labelLeft, labelTop, kEntEditInstancePageLabelRight, labelBottom), text);
  dimpage::AddFloat(*this, fieldId,
                    DialogRect(kEntEditInstancePageFieldLeft, fieldTop, kEntEditInstancePageFieldRight, fieldBottom));
}

void zolInstEditPage::ShowLength(std::int32_t id, double inches) {
  // In a millimetre document a length of 2 inches is shown as 50.8.
  if (zolFloatControl* field = Float(id)) field->SetInitialValue(InchesToUnit(inches, kDocumentUnit));
}

void zolInstEditPage::ShowNumber(std::int32_t id, double value) {
  if (zolFloatControl* field = Float(id)) field->SetInitialValue(value);
}

void zolInstEditPage::ShowPoint(const std::int32_t ids[3], const Pt3D& point) {
  ShowLength(ids[0], point.x);
  ShowLength(ids[1], point.y);
  ShowLength(ids[2], point.z);
}

// A direction has no unit: its fields show the unit vector.
void zolInstEditPage::ShowDirection(const std::int32_t ids[3], const Pt3D& direction) {
  const Pt3D unit = direction.Normalized();
  ShowNumber(ids[0], unit.x);
  ShowNumber(ids[1], unit.y);
  ShowNumber(ids[2], unit.z);
}

bool zolInstEditPage::ReadPoint(const std::int32_t ids[3], Pt3D* point) const {
  bool changed = false;
  double* coordinates[3] = {&point->x, &point->y, &point->z};
  // The |= reads each of the three fields even after one has changed; a short-circuit would drop
  // the later coordinates.
  for (int i = 0; i < 3; ++i) changed |= dimpage::TypedLength(Float(ids[i]), coordinates[i]);
  return changed;
}

bool zolInstEditPage::ReadDirection(const std::int32_t ids[3], Pt3D* direction) const {
  // Typed components replace those of the unit vector, not of the vector passed in. From 0, 0, 5
  // with X typed as 1 the result is 1, 0, 1, which is not of unit length yet, so callers pass it
  // on to UnitDirection.
  Pt3D shown = direction->Normalized();
  bool changed = false;
  double* components[3] = {&shown.x, &shown.y, &shown.z};
  for (int i = 0; i < 3; ++i) changed |= dimpage::TypedValue(Float(ids[i]), components[i]);
  *direction = shown;
  return changed;
}

bool zolInstEditPage::UnitDirection(Pt3D* direction) {
  const double length = direction->Length();
  // A NaN length would slip through the comparison, so finiteness is tested first.
  if (!std::isfinite(length) || length < kLeastLength) {
    Refusal(kTextNoDirection);
    return false;
  }
  *direction = direction->Normalized();
  return true;
}

void zolInstEditPage::Refusal(std::uint32_t text) {
  ShowMessageBox(kMessageBoxInformation, LanguageText(text).c_str(), LanguageText(kTextTitle).c_str());
}
