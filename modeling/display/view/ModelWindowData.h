#pragma once
// What a native model file keeps of the document's views and of its drawing
// window: the stored views and the current view here; the PDF options, the
// page setup and the display settings in WindowData.h.
#include <cstdint>
#include <vector>

#include "display/view/ViewData.h"
#include "display/view/WindowData.h"
#include "files/stream/ModelStream.h"

// The document's listed views (see StoredViews.h) and the window view as
// the model file last gave it, kept for a save without a window view.
struct DocumentViews {
  std::vector<ViewData> views;
  ViewData current;
};
// The current drawing window's views; views of their own while no window's
// are installed.
DocumentViews& CurrentDocumentViews();
// Installs a window's views as the current ones; null goes back to the
// views of their own.
void SetCurrentDocumentViews(DocumentViews* views);
bool IsCurrentDocumentViews(const DocumentViews* views);
// The installed views; null while the views of their own are current.
DocumentViews* InstalledDocumentViews();
