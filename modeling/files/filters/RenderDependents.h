#pragma once
// While it lives, the render decals and render properties hanging on the
// selected entities are selected too, so that an export of the selection
// takes them along; their marks are cleared again at the end.
#include <vector>

class EntData;

class RenderDependentsSelection {
 public:
  RenderDependentsSelection();
  ~RenderDependentsSelection();
  RenderDependentsSelection(const RenderDependentsSelection&) = delete;
  RenderDependentsSelection& operator=(const RenderDependentsSelection&) = delete;

  const std::vector<EntData*>& Marked() const { return marked_; }

 private:
  std::vector<EntData*> marked_;
};
