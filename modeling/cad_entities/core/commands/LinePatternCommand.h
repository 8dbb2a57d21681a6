#pragma once
// The pen pattern pop-up's item that opens the full pattern list.
#include <cstdint>

namespace LinePattern {

// The number of shown, selected entities of the current list; the pattern
// and pattern scale of the last of them, or of the default pen when none is
// selected, the scale times the drawing scale of the current sheet.
int QuerySelection(std::int16_t* pattern, double* scale);

}  // namespace LinePattern

// 1 when the dialog was accepted, 0 when it was cancelled. The default pen
// takes the chosen pattern and scale; with a selection the selected entities
// take them in one undo group and the default pen keeps its own
// (*defaultChanged false), else *defaultChanged is true.
short ChooseLinePatternCommand(bool* defaultChanged);
