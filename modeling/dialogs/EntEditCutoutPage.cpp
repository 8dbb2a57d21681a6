/*
 * Fills five number fields from the parameter array of one solid and writes the edited ones back.
 * AddEntity takes a single solid of the page's subtype and converts its values for display;
 * ApplyChanges reads the fields, merges typed direction components with the stored direction and
 * marks the solid out of date. Both rely on the same slots: parameter 0 for the depth, 1 for the
 * draft angle and 4 to 6 for the direction. The add-on page runs the same code with its own ids,
 * subtype and length-unit flag.
 */
#include "dialogs/EntEditCutoutPage.h"

#include <cmath>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDlg.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/zolEditControl.h"

namespace {

constexpr std::uint8_t kCutout = 218, kAddon = 219;

struct EntEditCutoutPageRow {
  std::uint32_t label;
  int labelTop, fieldTop, fieldBottom;
};
constexpr EntEditCutoutPageRow kEntEditCutoutPageRows[5] = {
    {236, 4, 1, 24}, {1030, 37, 34, 57}, {2469, 70, 67, 89}, {151, 94, 91, 114}, {152, 118, 115, 138},
};

Pt3D Direction(const SolidClass* s) {
  const auto& p = s->data.params;
  return {p[4], p[5], p[6]};
}

}  // namespace

zolSolCutoutEditPage::zolSolCutoutEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolCutoutEditPage(owner, kPageId, kCutout, kFirstField, false, pageName, pageFlags) {}

zolSolCutoutEditPage::zolSolCutoutEditPage(zolEntEditDlgC* owner, std::int32_t pageId, std::uint8_t pageSubtype,
                                           std::int32_t firstField, bool lengthUnit, const char* pageName,
                                           std::int32_t pageFlags)
    : zolSolidEditPage(owner, pageId, pageName, pageFlags), subtype(pageSubtype), directionInLengthUnit(lengthUnit) {
  // Without a dialog window the fields stay null, which AddEntity and ApplyChanges detect by
  // testing fields[0].
  if (!owner || !owner->GetSysObj()) return;
  for (int i = 0; i < 5; ++i) {
    const EntEditCutoutPageRow& r = kEntEditCutoutPageRows[i];
    AddLabel(-1, r.label, DialogRect(2, r.labelTop, 62, r.labelTop + 13));
    // Control ids run on from firstField: 1700 to 1704 on the cut-out page, 1750 to 1754 on the
    // add-on page.
    fields[i] = new zolFloatControl(owner, firstField + i, 0, 0.0, DialogRect(67, r.fieldTop, 195, r.fieldBottom));
    AddControl(fields[i], 0);
  }
  fields[1]->SetAngleMode(1);
}

bool zolSolCutoutEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  auto* solid = entity->Header.Kind == EntKind::kSolid ? dynamic_cast<SolidClass*>(entity) : nullptr;
  // The page edits one feature: a second one refuses the selection.
  if (!IsValid() || !solid || entity->Header.SubType != subtype || !Entities().empty() || !fields[0])
    return Refuse();
  fields[0]->SetValue(InchesToUnit(solid->data.params[0], kDocumentUnit));
  fields[1]->SetValue(solid->data.params[1]);
  Pt3D dir = Direction(solid);
  if (directionInLengthUnit)
    dir = {InchesToUnit(dir.x, kDocumentUnit), InchesToUnit(dir.y, kDocumentUnit), InchesToUnit(dir.z, kDocumentUnit)};
  else
    dir = dir.Normalized();
  fields[2]->SetValue(dir.x);
  fields[3]->SetValue(dir.y);
  fields[4]->SetValue(dir.z);
  AppendEntity(entity);
  return IsValid();
}

void zolSolCutoutEditPage::ApplyChanges() {
  if (Entities().size() != 1 || !fields[0]) return;
  auto* solid = dynamic_cast<SolidClass*>(Entities().front());
  if (!solid) return;
  double typed[5] = {};
  bool changed[5] = {};
  // A field that yields no finite number counts as unchanged, so its stored value survives.
  for (int i = 0; i < 5; ++i) changed[i] = fields[i]->GetDoubleValue(&typed[i]) && std::isfinite(typed[i]);
  if (changed[0]) typed[0] = UnitToInches(typed[0], kDocumentUnit);

  Pt3D dir = Direction(solid);
  // Untouched components must have the scale the page showed. A stored (0, 0, 2) appears as (0, 0,
  // 1) on the cut-out page; typing x = 1 gives (1, 0, 1), stored as about (0.707, 0, 0.707).
  if (!directionInLengthUnit) dir = dir.Normalized();
  double axes[3] = {dir.x, dir.y, dir.z};
  bool replaced = false;
  for (int i = 0; i < 3; ++i) {
    if (!changed[2 + i]) continue;
    axes[i] = directionInLengthUnit ? UnitToInches(typed[2 + i], kDocumentUnit) : typed[2 + i];
    replaced = true;
  }
  dir = {axes[0], axes[1], axes[2]};
  // Only the direction is dropped here; a changed depth or angle is still applied below.
  if (replaced && dir.Length() < kShortestDirection) {
    // A direction without length has no normalised form: the old one stays.
    ShowMessageBox(kMessageBoxInformation, LanguageText(kTextNoDirection).c_str(), LanguageText(kTextTitle).c_str());
    replaced = false;
  }
  if (!changed[0] && !changed[1] && !replaced) return;

  // The undo step comes after the early return and before the first write, so an unchanged page
  // records none.
  solid->UndoAction(kUndoChange, 0);
  auto& p = solid->data.params;
  if (changed[0]) p[0] = typed[0];
  if (changed[1]) p[1] = typed[1];
  if (replaced) {
    const Pt3D unit = dir.Normalized();
    p[4] = unit.x;
    p[5] = unit.y;
    p[6] = unit.z;
  }
  LINK_MarkOutOfDate(1, solid);
}

zolSolAddonEditPage::zolSolAddonEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolCutoutEditPage(owner, kPageId, kAddon, kFirstField, true, pageName, pageFlags) {}
