#pragma once
// Giving parts an attribute set and bringing a BOM table up to date with
// the sets of its name: each one undo step.
#include <string>
#include <vector>

class AttributeClass;
class EntData;

enum class AssignResult { kAssigned, kNothingToAssign, kTableSelected };

// Every part the entities stand for (BomPartsStandingFor: a drawing view
// the parts it shows) gets the source's values: the set of that name it
// carries already takes them, else a copy of the source is appended and
// linked to it (a solid's set hangs on its part entity, made when missing).
// A BOM table among the entities refuses the whole assignment. One undo
// group for all of it; none when no entity stands for a part.
AssignResult AssignAttributeSet(const AttributeClass& source, const std::vector<EntData*>& entities);
// True when the entity belongs to a BOM table (it has a parent by the
// table's link).
bool IsBomTableEntity(EntData* entity);
// The table the sets of that name reach last; sets not yet linked to it
// are linked, and the table rebuilt, in one undo group. False without a
// table.
bool UpdateBomTableOfSet(const std::string& setName);
// The set-list position first chosen: the last name holding "Standard"
// (letter case counts), else the second (the first when it is the only
// one); -1 for no names.
int DefaultSetPosition(const std::vector<std::string>& names);
