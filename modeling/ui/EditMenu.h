#pragma once
// The Edit menu (menu 130) of the main bar. Its item numbers are the
// commands' fixed identities and do not follow the order of the entries.
class zolMenu;

constexpr short kEditMenuId = 130;
constexpr short kUndoMenuItem = 1;
constexpr short kRedoMenuItem = 2;
constexpr short kPasteItem = 12;
constexpr short kResolveLinksItem = 22;
constexpr short kRemoveLinksItem = 24;

zolMenu* BuildEditMenu();
// Whether the drafting product's data folder exists.
bool IsQuillmarInstalled();
