/*
 * Edits one length parameter of solids of a single subtype, shown in the document's unit and
 * stored in inches. The constructor fixes the subtype and the parameter, AddEntity shows the value
 * of a solid that fits, and ApplyChanges hands one typed length to Write for the solids held.
 */
#include <cmath>

#include "base/LengthUnits.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditFaceMovePage.h"
#include "ui/zolEditControl.h"

zolSolLengthEditPage::zolSolLengthEditPage(zolEntEditDlgC* owner, std::int32_t pageId, const char* pageName,
                                           std::int32_t pageFlags, std::uint8_t solidSubtype, int solidParam,
                                           std::uint32_t caption, std::int32_t fieldId, const zolRect& labelRect,
                                           const zolRect& fieldRect)
    : zolSolidEditPage(owner, pageId, pageName, pageFlags), subtype(solidSubtype), param(solidParam) {
  if (!owner || !owner->GetSysObj()) return;
  AddLabel(-1, caption, labelRect);
  field = new zolFloatControl(owner, fieldId, 0, 0.0, fieldRect);
  AddControl(field, 0);
}

bool zolSolLengthEditPage::AddEntity(EntData* entity) {
  // A null entity is no refusal; it only asks whether the page still applies.
  if (!entity) return IsValid();
  if (!IsValid()) return false;
  auto* solid = entity->Header.Kind == EntKind::kSolid && entity->Header.SubType == subtype
                    ? dynamic_cast<SolidClass*>(entity)
                    : nullptr;
  if (!solid || !field) return Refuse();
  field->SetValue(InchesToUnit(solid->data.params[static_cast<std::size_t>(param)], kDocumentUnit));
  AppendEntity(entity);
  return IsValid();
}

bool zolSolLengthEditPage::Write(SolidClass* solid, double inches) const {
  solid->data.params[static_cast<std::size_t>(param)] = inches;
  return true;
}

void zolSolLengthEditPage::ApplyChanges() {
  double typed = 0;
  // An entry that gives no finite number ends here, before any solid is touched.
  if (!field || !field->GetDoubleValue(&typed) || !std::isfinite(typed)) return;
  // In a millimetre document 25.4 typed becomes 1.
  const double inches = UnitToInches(typed, kDocumentUnit);
  WriteEachSolid([&](SolidClass* solid) { return Write(solid, inches); });
}
