/*
 * Edits the two values of solid blends of kind 0x100. The fields are filled from the first feature
 * record of an added solid, in the document unit. ApplyChanges writes the typed values in inches
 * to params[0] and params[1] and carries them into the chamfer records of the solid, so that both
 * places agree.
 */
#include <cmath>

#include "base/LengthUnits.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditBlendValuePage.h"
#include "dialogs/EntEditDlg.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/zolEditControl.h"

namespace {

constexpr std::uint32_t kTextValue1 = 2456, kTextValue2 = 2457;
constexpr std::int32_t kTwoValueKind = 0x100;

SolidClass* EntEditBlend2ValuePageAsSolid(EntData* e) {
  return e && e->Header.Kind == EntKind::kSolid ? dynamic_cast<SolidClass*>(e) : nullptr;
}

}  // namespace

bool zolSolBlend2ValueEditPage::IsTwoValueBlend(const EntData* entity) {
  const auto* solid = entity && entity->Header.Kind == EntKind::kSolid ? dynamic_cast<const SolidClass*>(entity)
                                                                       : nullptr;
  return solid && solid->GetFeatureKind() == kTwoValueKind;
}

zolSolBlend2ValueEditPage::zolSolBlend2ValueEditPage(zolEntEditDlgC* owner, const char* pageName,
                                                     std::int32_t pageFlags)
    : zolSolidEditPage(owner, kPageId, pageName, pageFlags) {
  if (!owner || !owner->GetSysObj()) return;
  AddLabel(kValue1Label, kTextValue1, DialogRect(8, 21, 61, 37));
  value1 = new zolFloatControl(owner, kValue1, 0, 0.0, DialogRect(74, 18, 190, 41));
  AddControl(value1, 0);
  AddLabel(kValue2Label, kTextValue2, DialogRect(8, 47, 61, 63));
  value2 = new zolFloatControl(owner, kValue2, 0, 0.0, DialogRect(74, 44, 190, 67));
  AddControl(value2, 0);
}

bool zolSolBlend2ValueEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  if (!IsValid() || !value1 || !IsTwoValueBlend(entity)) return Refuse();
  SolidClass* solid = EntEditBlend2ValuePageAsSolid(entity);
  std::vector<SolidFeature>* records = solid->FeatureRecords();
  // A solid without records, or whose first record cannot be read, is not appended, but the page
  // keeps its state; a solid of another kind goes to Refuse instead.
  if (!records || records->empty()) return IsValid();
  double first = 0, second = 0;
  if (!solid->GetChamferParams(records->front().featureId, nullptr, nullptr, &first, &second, nullptr))
    return IsValid();
  value1->SetValue(InchesToUnit(first, kDocumentUnit));
  value2->SetValue(InchesToUnit(second, kDocumentUnit));
  AppendEntity(entity);
  return IsValid();
}

void zolSolBlend2ValueEditPage::ApplyChanges() {
  if (!value1) return;
  double typed1 = 0, typed2 = 0;
  // The fields are judged apart, so one can be changed while the other is left alone. A value that
  // was not read stays 0 and is used only behind its flag.
  const bool changed1 = value1->GetDoubleValue(&typed1) && std::isfinite(typed1);
  const bool changed2 = value2->GetDoubleValue(&typed2) && std::isfinite(typed2);
  if (!changed1 && !changed2) return;
  const double new1 = UnitToInches(typed1, kDocumentUnit), new2 = UnitToInches(typed2, kDocumentUnit);
  for (EntData* e : Entities()) {
    SolidClass* solid = EntEditBlend2ValuePageAsSolid(e);
    if (!solid) continue;
    solid->UndoAction(kUndoChange, 0);
    auto& p = solid->data.params;
    bool modified = false;
    if (changed1 && MathDiffers(p[0], new1)) {
      p[0] = new1;
      modified = true;
    }
    if (changed2 && MathDiffers(p[1], new2)) {
      p[1] = new2;
      modified = true;
    }
    // A solid that already holds the typed values keeps its records and is not marked out of date.
    if (!modified) continue;
    std::vector<SolidFeature>* records = solid->FeatureRecords();
    // Collected first: the setters may add records.
    std::vector<std::int32_t> ids;
    for (const SolidFeature& r : *records) ids.push_back(r.featureId);
    for (std::int32_t id : ids) {
      std::int32_t face1 = -1, face2 = -1;
      double v1 = 0, v2 = 0;
      std::int16_t chain = 0;
      // The faces and the chain flag are read back only to be passed on unchanged, since the
      // setter takes the full set.
      if (!solid->GetChamferParams(id, &face1, &face2, &v1, &v2, &chain)) continue;
      // A value that was not typed stays the record's own: with 2 typed in the first field alone,
      // a record of 1 and 3 becomes 2 and 3.
      solid->SetChamferParams(id, face1, face2, changed1 ? p[0] : v1, changed2 ? p[1] : v2, chain);
    }
    LINK_MarkOutOfDate(1, solid);
  }
}
