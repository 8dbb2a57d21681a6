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
