#pragma once
// The user views a step added to the document's list of views, as the data
// of one UNDO_USER_VIEWS action without an entity: undoing takes them out
// of the list, redoing lists them again.
#include <vector>

#include "display/view/ViewData.h"

struct UndoUserViews {
  std::vector<ViewData> views;
};
