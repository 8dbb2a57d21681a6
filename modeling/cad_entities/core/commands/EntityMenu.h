#pragma once
// The context menu of one entity: the commands of the menu of several
// targets, then what only one entity offers: Change Type, renaming through
// its name line, copies of solids and kernel surfaces, the sketch behind it,
// transparency, clipping or the driving state, and its material. Items and
// separators take running numbers as in the menu of several.
#include <cstdint>
#include <string>

class EntData;

// Items of the top level that do not move.
namespace EntityMenuItem {
constexpr int kHide = 1;
constexpr int kHideOthers = 2;
constexpr int kEditObject = 4;
constexpr int kChangeType = 5;
constexpr int kSymbol = 6;
constexpr int kName = 8;
}  // namespace EntityMenuItem

// Shows the menu of the entity (described by subEntity when given) at the
// screen point, selects the entity and runs the chosen command. Answers 0
// after Hide Others and Edit Object, else 1.
std::int16_t BuildEntityMenu(EntData* entity, EntData* subEntity, short flags, short x, short y);

// Whether the entity offers the transparency item: a solid, mesh or kernel
// surface, or a group holding one.
bool OffersTransparency(EntData* entity);
// Inverts the entity's transparency flag as one undo group; a group passes
// its new value to every solid, mesh and kernel surface inside it, nested
// groups included (whose own flags stay).
void ToggleTransparency(EntData* entity);
// The group-member step of that walk; always 1, so that the walk goes on.
short PropagateTransparency(EntData* member, std::uint8_t& value);

// Gives the entity the name, whole, as one undo group; a dimension used as
// a variable renames the variable in the same group. False when nothing
// changed.
bool RenameEntity(EntData* entity, const std::string& name);

// Installs the menus of one entity and of the empty view as the context
// menu's.
void InstallContextMenus();
