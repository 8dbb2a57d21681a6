#pragma once
// What a document window keeps besides its document and writes into the
// model file: the page setup, the PDF export options and the display
// settings. The window installs its own as the current ones when it becomes
// current; while none is installed the program's own stand in, so a model
// read or written outside any window keeps every block in step.
#include <cstdint>
#include <memory>
#include <vector>

#include "display/view/PageSetup.h"
#include "files/stream/ModelPlacement.h"
#include "files/stream/ModelStream.h"

struct WindowPdfOptions {
  std::vector<ShortSet> pageSets;
  std::vector<PlacementRecord> placements;
  std::int32_t index = -1;
};

// The shaded-display settings a window keeps with its model. Their record
// belongs to the render driver, which does not store them yet: nothing is
// written, and reading takes nothing.
class WindowDisplaySettings {
 public:
  short Write(ModelStream* stream, short kind) const;
  // Non-zero when the record was read.
  short Read(ModelStream* stream, short kind);
};

struct WindowModelData {
  PageSetup pageSetup;
  WindowPdfOptions pdf;
  // Made on first request.
  WindowDisplaySettings& GetDisplaySettings();

 private:
  std::unique_ptr<WindowDisplaySettings> display_;
};

// Installs a window's data as the current; null goes back to the program's
// own.
void SetCurrentWindowData(WindowModelData* data);
// The installed data; null while none is.
WindowModelData* InstalledWindowData();
WindowPdfOptions& CurrentPdfOptions();

// The "PdfOpts" block: version 2, the page sets, the placements and the
// index. 1 on success, 0 when the block is damaged (counts beyond the bytes
// left, a placement of another form), which leaves the options unchanged.
short WritePdfOptions(ModelStream* stream, short kind);
short ReadPdfOptions(ModelStream* stream, short kind);
// The current window's display settings record; 0 when it does not read.
short WriteDisplaySettings(ModelStream* stream, short kind);
short ReadDisplaySettings(ModelStream* stream, short kind);
