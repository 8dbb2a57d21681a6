#pragma once
// The global selection and the selection tools. Entities cannot be selected
// yet: the selection exists but stays empty, and the selection tool only
// waits for the next tool choice.

class SelectSet {
 public:
  int Count() const { return count_; }
  void DeselectAll(short redraw);

 private:
  int count_ = 0;
};

extern SelectSet* gSelect;

void SelectionToolsCommand();

// With 0 the number of selected entities of the current list; with 1 only
// whether a visible one is selected (0 or 1).
int CountSelected(short stopAtFirstVisible);
// 1 opens, 2 closes a bracket inside which the redraws of selection changes
// wait; the outermost close redraws the current drawing window.
void RedrawBracket(short action);
// The bracket depth (0 outside every bracket).
int RedrawBracketDepth();
