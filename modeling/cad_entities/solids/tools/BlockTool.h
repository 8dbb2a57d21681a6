#pragma once
// The block tool of the primitives palette. Three modes, one icon button
// each in the status line: 0 a base centre and the sizes, 1 the centres of
// the bottom and top faces, 2 a base rectangle dragged and a height (the box
// drag). Each answer builds one block, appends it, binds it to the data-entry
// bar and records it as one undo group; values typed into the bar change the
// bound block, or make a new one when none is bound. A block selected alone
// can have its sizes edited in the bar.
#include <cstdint>

#include "base/LastToolOptions.h"
#include "misc/DataEntryBar.h"

class SolidClass;

// Length, width and height offered and used by mode 0 (inches); 1 each
// until the first run in a millimetre or centimetre document.
extern double gBlockSizes[3];
// Set until the first run of the tool since the program started.
extern std::int16_t gBlockFirstRun;

void BlockTool();
// One pass in the mode, until the tool changes or a mode button is
// clicked; another mode value returns at once.
void BlockTool_Run(std::uint8_t mode);

// Typed values of each mode: 0 X, Y, Z, length, width, height; 1 X, Y, Z,
// dX, dY, dZ, length, width; 2 X, Y, Z (the first corner), length, width,
// height. Flag 1 only remembers the sizes.
void BlockTool_OnValues0(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t flag);
void BlockTool_OnValues1(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t flag);
void BlockTool_OnValues2(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t flag);

// The selected block's sizes in the bar: called with the single selected
// solid; a solid that is no block ends the editing.
void BlockTool_EditSelected(SolidClass* solid);
void BlockTool_FillSizeFields(SolidClass* solid);
void BlockTool_OnSelectedValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                                std::int16_t flag);
// The block whose sizes the bar edits, or null.
SolidClass* BlockTool_EditedBlock();
