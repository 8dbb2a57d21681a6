#pragma once
// Title Block: a layout's title block (the layout without its drawing
// views) brought onto the current sheet, or onto a new one, its "Company
// Name" and "Drawing Title" texts filled as Model To Sheet fills them; one
// undo group.
#include <cstdint>
#include <functional>

struct TitleBlockChoice;

// The command of the menu: asks for the layout, then brings it in.
void TitleBlockCommand();
// Stands in for the dialog (tests); null brings the dialog back.
void SetTitleBlockChooser(std::function<bool(TitleBlockChoice&)> chooser);
// Brings the layout's title block onto the sheet of the current layer, or
// onto a new sheet when asked or when the current layer belongs to none.
// 1 when it was brought in; 0 leaves the document as it was.
std::int16_t BringTitleBlock(const char* layout, bool newSheet);
