#include "display/view/ModelWindowData.h"

#include "base/Log.h"
#include "files/stream/ModelLength.h"

namespace {

constexpr std::int16_t kPdfBlockVersion = 2;
constexpr std::int16_t kPageSetupVersion = 1;
constexpr std::int16_t kPageOptionsVersion = 1;
constexpr short kEntityRead = 101;
constexpr short kRecordSkipped = 100;

}  // namespace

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

WindowPdfOptions& CurrentPdfOptions() {
  static WindowPdfOptions options;
  return options;
}

short WritePdfOptions(ModelStream* stream, short kind) {
  if (!stream) return 0;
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

short WriteRenderOptions(ModelStream*, short) {
  Log::Trace("Display render options are not stored: the render driver is not available yet.");
  return 1;
}

short ReadRenderOptions(ModelStream*, short) {
  Log::Trace("Display render options are not read: the render driver is not available yet.");
  return 1;
}

short PageSetup::Write(ModelStream* stream, short kind, short fileVersion) const {
  if (!stream) return 0;
  if (fileVersion <= 1) return kEntityRead;
  ModelWriteShort(stream, kind, kPageSetupVersion);
  origin.Write(stream, kind);
  ModelWriteLong(stream, kind, spare);
  ModelWriteDouble(stream, kind, factor);
  for (bool flag : {pageShown, switchB, switchC, switchD}) ModelWriteBool(stream, kind, flag);
  ModelWriteDouble(stream, kind, margin);
  ModelWriteBool(stream, kind, landscape);
  ModelWriteDouble(stream, kind, pageWidth);
  ModelWriteDouble(stream, kind, pageHeight);
  ModelWriteDouble(stream, kind, scale);
  ModelWriteShort(stream, kind, kPageOptionsVersion);
  for (bool flag : options) ModelWriteBool(stream, kind, flag);
  return kEntityRead;
}

short PageSetup::Read(ModelStream* stream, short kind) {
  if (!stream) return 0;
  if (ModelReadShort(stream, kind) != kPageSetupVersion) return kRecordSkipped;
  origin.Read(stream, kind);
  spare = ModelReadLong(stream, kind);
  factor = ModelReadDouble(stream, kind);
  for (bool* flag : {&pageShown, &switchB, &switchC, &switchD}) *flag = ModelReadBool(stream, kind);
  margin = ModelReadDouble(stream, kind);
  landscape = ModelReadBool(stream, kind);
  pageWidth = ModelReadDouble(stream, kind);
  pageHeight = ModelReadDouble(stream, kind);
  scale = ModelReadDouble(stream, kind);
  if (ModelReadShort(stream, kind) != kPageOptionsVersion) return kRecordSkipped;
  for (bool& flag : options) flag = ModelReadBool(stream, kind);
  return kEntityRead;
}

PageSetup& CurrentPageSetup() {
  static PageSetup setup;
  return setup;
}
