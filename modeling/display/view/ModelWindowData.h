#pragma once
// What a native model file keeps of the document's views and of its drawing
// window: the stored views and the current view, the PDF options, the page
// setup and the display render options.
#include <cstdint>
#include <vector>

#include "display/view/ViewData.h"
#include "files/stream/ModelPlacement.h"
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

struct WindowPdfOptions {
  std::vector<ShortSet> pageSets;
  std::vector<PlacementRecord> placements;
  std::int32_t index = -1;
};
WindowPdfOptions& CurrentPdfOptions();
short WritePdfOptions(ModelStream* stream, short kind);
short ReadPdfOptions(ModelStream* stream, short kind);

// The display render options record belongs to the render driver, which is
// not part of the program yet: nothing is written or read, and each call
// says so in the log.
short WriteRenderOptions(ModelStream* stream, short kind);
short ReadRenderOptions(ModelStream* stream, short kind);

class PageSetup {
 public:
  // 101 written (nothing for file versions 0 and 1).
  short Write(ModelStream* stream, short kind, short fileVersion) const;
  // 101 read; 100 for a record of another version, which is left unread.
  short Read(ModelStream* stream, short kind);

  Pt3D origin;
  std::int32_t spare = 0;
  double factor = 1.0;
  bool pageShown = false, switchB = false, switchC = false, switchD = false;
  double margin = 0.0;
  bool landscape = false;
  double pageWidth = 8.5, pageHeight = 11.0;
  double scale = 1.0;
  bool options[5] = {};
};
PageSetup& CurrentPageSetup();
