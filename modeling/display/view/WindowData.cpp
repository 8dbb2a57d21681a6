#include "display/view/WindowData.h"

#include <new>
#include <utility>

#include "base/Log.h"

namespace {

constexpr std::int16_t kPdfBlockVersion = 2;
WindowModelData* gInstalled = nullptr;

WindowModelData& Current() {
  static WindowModelData own;
  return gInstalled ? *gInstalled : own;
}

void NoteNoWindow() {
  if (!gInstalled) Log::Trace("Window data of the model file: no current window, the program's own are used.");
}

}  // namespace

WindowDisplaySettings& WindowModelData::GetDisplaySettings() {
  if (!display_) display_ = std::make_unique<WindowDisplaySettings>();
  return *display_;
}

void SetCurrentWindowData(WindowModelData* data) { gInstalled = data; }
WindowModelData* InstalledWindowData() { return gInstalled; }
WindowPdfOptions& CurrentPdfOptions() { return Current().pdf; }
PageSetup& CurrentPageSetup() { return Current().pageSetup; }

short WindowDisplaySettings::Write(ModelStream*, short) const {
  Log::Trace("Display settings are not stored: the render driver is not available yet.");
  return 1;
}

short WindowDisplaySettings::Read(ModelStream*, short) {
  Log::Trace("Display settings are not read: the render driver is not available yet.");
  return 1;
}

short WritePdfOptions(ModelStream* stream, short kind) {
  if (!stream) return 0;
  NoteNoWindow();
  const WindowPdfOptions& options = CurrentPdfOptions();
  ModelWriteSectionBegin(stream, kind, "PdfOpts");
  short ok = ModelWriteShort(stream, kind, kPdfBlockVersion);
  ok &= ModelWriteShortSetList(stream, kind, options.pageSets);
  ok &= ModelWritePlacementList(stream, kind, options.placements);
  ok &= ModelWriteInt(stream, kind, options.index);
  ModelWriteSectionEnd(stream, kind);
  return ok;
}

short ReadPdfOptions(ModelStream* stream, short kind) {
  if (!stream) return 0;
  NoteNoWindow();
  WindowPdfOptions& options = CurrentPdfOptions();
  ModelReadSectionBegin(stream, kind);
  const std::int16_t version = ModelReadShort(stream, kind);
  short ok = 1;
  if (version >= 1) {
    WindowPdfOptions read;
    ok = ModelReadShortSetList(stream, kind, read.pageSets) && ModelReadPlacementList(stream, kind, read.placements);
    read.index = options.index;
    if (ok && version >= 2) read.index = ModelReadInt(stream, kind);
    if (ok) options = std::move(read);
  }
  ModelReadSectionEnd(stream, kind);
  return ok;
}

short WriteDisplaySettings(ModelStream* stream, short kind) {
  if (!stream) return 0;
  NoteNoWindow();
  return Current().GetDisplaySettings().Write(stream, kind);
}

short ReadDisplaySettings(ModelStream* stream, short kind) {
  if (!stream) return 0;
  NoteNoWindow();
  return Current().GetDisplaySettings().Read(stream, kind) ? 1 : 0;
}
