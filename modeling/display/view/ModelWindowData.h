#pragma once
// What a native model file keeps of the document's views and of its drawing
// window: the stored views and the current view here; the PDF options, the
// page setup and the display settings in WindowData.h.
//
// Until the view entity exists, each view is stored in its ViewData form.
#include <cstdint>
#include <vector>

#include "display/view/ViewData.h"
#include "display/view/WindowData.h"
#include "files/stream/ModelStream.h"

struct DocumentViews {
  std::vector<ViewData> userViews;
  ViewData current;
};
// The current drawing window's views; views of their own while no window's
// are installed.
DocumentViews& CurrentDocumentViews();
// Installs a window's views as the current ones; null goes back to the
// views of their own.
void SetCurrentDocumentViews(DocumentViews* views);
bool IsCurrentDocumentViews(const DocumentViews* views);

// A short (user views + 1), each user view, then the current view.
short WriteModelViews(ModelStream* stream, short kind);
// 0 on failure; flag is 0 while files are converted in a batch.
short ReadModelViews(ModelStream* stream, short kind, short flag);
