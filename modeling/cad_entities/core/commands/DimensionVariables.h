#pragma once
// A dimension used as a variable carries the name of a record of the
// document's variable list; renaming the one renames the other.

class EntData;
struct Equation;

// Who renames, for what is refreshed after: the Edit Object dialog is not
// refreshed for its own page, the feature tree not for the explorer.
namespace RenameCaller {
constexpr short kEditObject = 1;
constexpr short kExplorer = 2;
constexpr short kContextMenu = 3;
}  // namespace RenameCaller

// The variable of the current document named as the dimension (compared
// without case over a variable name's length, the same under every locale); null for any other entity or
// when no variable has that name.
Equation* FindDimensionVariable(const EntData* dimension);

// When the entity is a dimension whose name is a variable of the document,
// gives both the new name (cut to what a variable's name holds), refreshes
// the feature tree and the Edit Object dialog as the caller asks, and the
// Equations dialog. False, changing nothing, otherwise.
bool RenameDimensionVariable(EntData* entity, const char* newName, short caller);
