#pragma once
// Which records of the document's variable list the Equations dialog lists:
// those of the chosen parametric solid (equations of no solid always) and
// of the chosen kind, in list order.
#include <cstdint>
#include <vector>

class EntData;
struct Equation;

// The variable types the dialog tells apart (Equation::code).
constexpr std::int16_t kLinearVariable = 1, kAngularVariable = 2, kEquationVariable = 5, kDiameterVariable = 6,
                       kRadiusVariable = 7;

// Filter codes of the kind list: 0 every kind, 1 linear, 2 diameter and
// radius, 3 angular, 4 equations.
bool KindMatchesFilter(std::int16_t code, int filter);
// The dimension bearing the record's name (letter case aside), or null.
EntData* RecordDimension(const Equation& record);
// No owner lists every record; otherwise an equation no dimension drives,
// or a record whose dimension drives the owner.
bool RecordOwnerMatches(const Equation& record, EntData* owner);
bool RecordListed(const Equation& record, EntData* owner, int filter);

// The sketch solids of the current entity list that are not deleted, in
// list order.
std::vector<EntData*> ListParametricSolids();

// The value a record shows, in the document's unit (angles as they are),
// a diameter as twice the radius it stores; and the value stored for one
// typed.
double ShownValue(const Equation& record);
double StoredValue(const Equation& record, double typed);
