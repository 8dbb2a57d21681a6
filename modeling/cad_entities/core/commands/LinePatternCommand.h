#pragma once
// The pen pattern pop-up's dialog item: the line pattern dialog on the
// selected entities' pattern and pattern scale, or on the default pen's.

namespace LinePattern {

// 1 when the dialog was accepted. With a selection the shown, selected
// entities take the pattern and scale in one undo group and the default pen
// keeps its own (*defaultChanged false); without one the default pen takes
// them (*defaultChanged true).
short RunDialog(bool* defaultChanged);

}  // namespace LinePattern
