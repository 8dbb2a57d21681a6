#pragma once
// The Dimension menu's commands (menus 136, 163, 174-181, 184-186, 195 and
// 196): each choice changes the selected dimensions, one undo step, or, with
// nothing selected, the default style of new dimensions and its key of the
// section "DefaultDim". The check marks then show the first selected
// dimension or the defaults.
#include <cstdint>
#include <string>

class DimenClass;

// The standard menu's last item: checked when no standard of the list
// matches, greyed. Its command id stays inside the menu.
constexpr short kNoStandardItem = 255;

void DimMenuCommand(short menuId, short item);
// Whether the item has a command here.
bool DimMenuItemBuilt(short menuId, short item);
// Whether the menu is one of the dimension menus DimMenuCommand handles.
bool IsDimensionMenu(short menuId);
void RefreshDimensionMenu();
// The first selected visible dimension that is not angular, else the first
// selected angular one (also given in *angular); null with none.
DimenClass* FindSelectedDimension(DimenClass** angular);

// The lower and upper tolerance after a change of tolerance type from `from`
// to `to`: type 4 holds the lower one as a positive number, every other type
// as a negative one.
void ApplyToleranceSignRules(int from, int to, double* upper, double* lower);

// The preferences file the defaults' keys are written to; empty takes the
// program's own.
void SetDimMenuPrefsPath(const std::string& path);
