/*
 * Decides which variable records the dialog lists and converts their values between storage and
 * display. A record is tied to a solid only by name: the name finds a dimension in the current
 * entity list, and the dimension leads to the solid it drives. Both lookups walk the list afresh
 * at each call, so nothing is cached that an edit could make stale.
 */
#include "dialogs/EquationRows.h"

#include "base/DocumentVariables.h"
#include "base/LengthUnits.h"
#include "base/StrUtils.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SketchLinks.h"

bool KindMatchesFilter(std::int16_t code, int filter) {
  switch (filter) {
    case 0: return true;
    case 1: return code == kLinearVariable;
    case 2: return code == kDiameterVariable || code == kRadiusVariable;
    case 3: return code == kAngularVariable;
    case 4: return code == kEquationVariable;
    default: return false;
  }
}

EntData* RecordDimension(const Equation& record) {
  if (!gEntList || record.name.empty()) return nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (entity && entity->Header.Kind == EntKind::kDimension && !entity->Header.Deleted && entity->Name &&
        StrEqualNoCaseN(entity->Name, record.name.c_str(), -1))
      return entity;
  }
  return nullptr;
}

bool RecordOwnerMatches(const Equation& record, EntData* owner) {
  if (!owner) return true;
  EntData* dimension = RecordDimension(record);
  // Without a dimension there is no solid to compare, so an equation is listed under every owner
  // and other kinds under none.
  if (!dimension) return record.code == kEquationVariable;
  return FindDrivenSolid(dimension) == owner;
}

bool RecordListed(const Equation& record, EntData* owner, int filter) {
  return KindMatchesFilter(record.code, filter) && RecordOwnerMatches(record, owner);
}

std::vector<EntData*> ListParametricSolids() {
  std::vector<EntData*> solids;
  if (!gEntList) return solids;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (EntData* entity = e->GetEnt(); IsSketchSolid(entity) && !entity->Header.Deleted) solids.push_back(entity);
  return solids;
}

double ShownValue(const Equation& record) {
  double value = record.code == kAngularVariable ? record.value : InchesToUnit(record.value, kDocumentUnit);
  // Only diameters are doubled; a radius record shows what it stores. A stored 0.5 inch shows as 1
  // in a document in inches.
  if (record.code == kDiameterVariable) value *= 2;
  return value;
}

double StoredValue(const Equation& record, double typed) {
  double value = record.code == kAngularVariable ? typed : UnitToInches(typed, kDocumentUnit);
  // Must stay the exact inverse of ShownValue, or a value would change merely by being shown and
  // stored again.
  if (record.code == kDiameterVariable) value /= 2;
  return value;
}
