#include "display/view/ModelWindowData.h"

#include "base/Log.h"
#include "files/stream/ModelLength.h"

namespace {

// A view record is far longer than this; a count promising more views than
// the file can hold is damage.
constexpr long kMinViewBytes = 64;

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

short WriteModelViews(ModelStream* stream, short kind) {
  if (!stream) return 0;
  const DocumentViews& views = CurrentDocumentViews();
  short ok = ModelWriteShort(stream, kind, static_cast<std::int16_t>(views.userViews.size() + 1));
  for (const ViewData& view : views.userViews) ok &= view.Write(stream, kind);
  ok &= views.current.Write(stream, kind);
  return ok;
}

short ReadModelViews(ModelStream* stream, short kind, short) {
  if (!stream) return 0;
  const int count = ModelReadShort(stream, kind);
  if (count < 1 || static_cast<long>(count) * kMinViewBytes > ModelBytesLeft(stream)) return 0;
  DocumentViews read;
  for (int i = 0; i < count - 1; ++i) {
    ViewData view;
    if (!view.Read(stream, kind)) return 0;
    read.userViews.push_back(view);
  }
  if (!read.current.Read(stream, kind)) return 0;
  CurrentDocumentViews() = std::move(read);
  return 1;
}
