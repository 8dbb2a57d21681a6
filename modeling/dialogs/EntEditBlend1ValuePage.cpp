/*
 * Edits the one value of solid blends whose feature kind is in a fixed set. The value lives in
 * params[0] in inches and is shown in the document unit. AddEntity admits a solid and feeds its
 * value to the field; ApplyChanges then writes the typed number to the held solids, recording undo
 * and marking links as it goes.
 */
#include <cmath>

#include "base/LengthUnits.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditBlendValuePage.h"
#include "dialogs/EntEditDlg.h"
#include "ui/DialogParts.h"
#include "ui/zolEditControl.h"

namespace {

constexpr std::uint32_t kTextValue = 2456;

}  // namespace

bool zolSolBlend1ValueEditPage::IsOneValueBlend(const EntData* entity) {
  const auto* solid = entity && entity->Header.Kind == EntKind::kSolid ? dynamic_cast<const SolidClass*>(entity)
                                                                       : nullptr;
  if (!solid) return false;
  // The kinds are compared whole, not by bits: 0x100004 passes, while 0x100 falls to the default
  // and is refused.
  switch (solid->GetFeatureKind()) {
    case 0x100004:
    case 0x100008:
    case 0x100010:
    case 0x100020:
    case 0x100040:
    case 0x300008: return true;
    default: return false;
  }
}

zolSolBlend1ValueEditPage::zolSolBlend1ValueEditPage(zolEntEditDlgC* owner, const char* pageName,
                                                     std::int32_t pageFlags)
    : zolSolidEditPage(owner, kPageId, pageName, pageFlags) {
  if (!owner || !owner->GetSysObj()) return;
  AddLabel(kValueLabel, kTextValue, DialogRect(8, 21, 61, 37));
  value = new zolFloatControl(owner, kValue, 0, 0.0, DialogRect(74, 18, 190, 41));
  AddControl(value, 0);
}

bool zolSolBlend1ValueEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  if (!IsValid() || !value || !IsOneValueBlend(entity)) return Refuse();
  // IsOneValueBlend has already proved the type with a dynamic_cast, so the static cast cannot go
  // wrong here.
  auto* solid = static_cast<SolidClass*>(entity);
  // The first merge sets the field's initial value.
  value->SetValue(InchesToUnit(solid->data.params[0], kDocumentUnit));
  AppendEntity(entity);
  return IsValid();
}

void zolSolBlend1ValueEditPage::ApplyChanges() {
  double typed = 0;
  // Without a finite number nothing is written, which keeps NaN and infinity out of the solids.
  if (!value || !value->GetDoubleValue(&typed) || !std::isfinite(typed)) return;
  const double inches = UnitToInches(typed, kDocumentUnit);
  for (EntData* e : Entities()) {
    auto* solid = dynamic_cast<SolidClass*>(e);
    if (!solid) continue;
    solid->UndoAction(kUndoChange, 0);
    solid->data.params[0] = inches;
    LINK_MarkOutOfDate(1, solid);
  }
}
