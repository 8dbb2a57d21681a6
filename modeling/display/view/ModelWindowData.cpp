/*
 * Holds a borrowed pointer to one window's views; while that is null, CurrentDocumentViews hands
 * out a function-local record made on first use.
 */
#include "display/view/ModelWindowData.h"

namespace {
DocumentViews* gInstalledViews = nullptr;
}  // namespace

DocumentViews& CurrentDocumentViews() {
  static DocumentViews views;
  return gInstalledViews ? *gInstalledViews : views;
}

void SetCurrentDocumentViews(DocumentViews* views) { gInstalledViews = views; }

bool IsCurrentDocumentViews(const DocumentViews* views) { return views && views == gInstalledViews; }

DocumentViews* InstalledDocumentViews() { return gInstalledViews; }
