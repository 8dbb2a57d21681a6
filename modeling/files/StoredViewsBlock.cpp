#include "files/StoredViewsBlock.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "cad_entities/core/EntData.h"
#include "display/view/ModelWindowData.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "display/view/ViewData.h"
#include "files/stream/ModelLength.h"

namespace {

constexpr short kNoViewsStream = kEntLoadNothingMode;
constexpr short kNoViews = 100;
constexpr int kMostViews = 10000;
// No view record is shorter; a count promising more views than the rest
// of the file can hold is damage.
constexpr long kStoredViewsBlockLeastRecordBytes = 64;
// The first short of a record of the earlier form.
constexpr short kBareRecordVersion = 1;
constexpr int kFirstStandardView = 1, kLastStandardView = 8;

// A view as an entity record: the common header, then the view record.
// Views belong to no entity list: their records carry no entity id, so
// that saving the same document twice gives the same bytes.
class ViewRecordEntity : public EntData {
 public:
  ViewRecordEntity() {
    Header.SetKind(EntKind::kView);
    Header.EntityId = 0;
  }
  explicit ViewRecordEntity(const ViewData& v) : view(v) {
    Header.SetKind(EntKind::kView);
    Header.EntityId = 0;
    Header.SubType = v.subType;
  }
  short SaveData(ModelStream* stream, short mode, short) override { return view.SaveRecord(stream, mode); }
  short LoadData(ModelStream* stream, short mode) override { return view.LoadRecord(stream, mode); }

  ViewData view;
};

enum class Got { kView, kPassedOver, kDamaged };

// One record of the entity form.
Got ReadEntityRecord(ModelStream* stream, short kind, ViewData* out) {
  ViewRecordEntity entity;
  const short read = entity.Load(stream, kind);
  if (read == kEntSkip) return Got::kPassedOver;
  if (read != kEntKeep || entity.Header.Kind != EntKind::kView) return Got::kDamaged;
  if (!entity.Header.Shown || entity.Header.Deleted) return Got::kPassedOver;
  *out = entity.view;
  out->subType = entity.Header.SubType;
  return Got::kView;
}

// One record of the earlier form, always a user view.
Got ReadBareRecord(ModelStream* stream, short kind, ViewData* out) {
  ViewData view;
  if (!view.Read(stream, kind) || ModelReadPastEnd(stream, kind)) return Got::kDamaged;
  view.subType = ViewData::kUserView;
  *out = view;
  return Got::kView;
}

// The first short of the next record, which is left unread; 0 when there is
// none.
short PeekShort(ModelStream* stream, short kind) {
  const long at = std::ftell(stream);
  if (at < 0) return 0;
  const short value = ModelReadShort(stream, kind);
  const bool past = ModelReadPastEnd(stream, kind);
  if (std::fseek(stream, at, SEEK_SET) != 0 || past) return 0;
  std::clearerr(stream);
  return value;
}

bool NameTaken(const std::vector<ViewData>& read, const char* name) {
  if (!IsUserViewNameUnused(name)) return true;
  for (const ViewData& v : read)
    if (std::strcmp(v.Name(), name) == 0) return true;
  return false;
}

void TakeScreenRect(ViewData* view) {
  if (!gWinView) return;
  view->screenLeft = gWinView->screenLeft;
  view->screenRight = gWinView->screenRight;
  view->screenTop = gWinView->screenTop;
  view->screenBottom = gWinView->screenBottom;
}

std::optional<ViewData>& PendingWindowView() {
  static std::optional<ViewData> pending;
  return pending;
}

void ShowWindowView(const ViewData& saved) {
  CurrentDocumentViews().current = saved;
  if (!gWinView) return;
  // The saved box is in the saved camera's view coordinates: without a
  // listed view of its name, the window view takes that camera as well.
  // A standard view is found by its subtype: its name may be empty, or a
  // user view's as well.
  const bool standard = saved.subType >= kFirstStandardView && saved.subType <= kLastStandardView;
  const short shown = standard ? SwitchView(1, saved.subType, nullptr) : SwitchView(2, 0, saved.Name());
  if (shown == 0) ApplyStoredView(saved, gWinView);
  // The box is shown in the window as it is now; in a window of the saved
  // size it is taken as it stands, so that the next save writes it back
  // unchanged.
  gWinView->RefreshScreenBounds();
  const ViewBox& b = saved.box;
  const bool sameSize = gWinView->screenRight - gWinView->screenLeft == saved.screenRight - saved.screenLeft &&
                        gWinView->screenBottom - gWinView->screenTop == saved.screenBottom - saved.screenTop;
  const bool usable = std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) &&
                      std::isfinite(b.maxY) && b.maxX > b.minX && b.maxY > b.minY;
  if (sameSize && usable) {
    gWinView->RememberPlacement();
    gWinView->windowMin.x = b.minX;
    gWinView->windowMin.y = b.minY;
    gWinView->windowMax.x = b.maxX;
    gWinView->windowMax.y = b.maxY;
  } else {
    gWinView->SetWindowFromBox(b.minX, b.minY, b.minZ, b.maxX, b.maxY, b.maxZ);
  }
}

}  // namespace

short WriteStoredViews(ModelStream* stream, short kind, short fileVersion) {
  if (!stream) return 0;
  const DocumentViews& views = CurrentDocumentViews();
  short ok = ModelWriteShort(stream, kind, static_cast<std::int16_t>(CountUserViews() + 1));
  for (const ViewData& v : views.views) {
    if (v.subType != ViewData::kUserView) continue;
    ViewRecordEntity entity(v);
    if (entity.Save(stream, kind, fileVersion) != kEntKeep) ok = 0;
  }
  const ViewData window = gWinView ? CaptureView(*gWinView, gWinView->name) : views.current;
  ViewRecordEntity last(window);
  if (last.Save(stream, kind, fileVersion) != kEntKeep) ok = 0;
  return ok;
}

short ReadStoredViews(ModelStream* stream, short kind, short applyWindowView) {
  if (kind == kNoViewsStream) return kNoViews;
  if (!stream) return 0;
  const int count = ModelReadShort(stream, kind);
  if (ModelReadPastEnd(stream, kind) || count < 0 || count > kMostViews ||
      static_cast<long>(count) * kStoredViewsBlockLeastRecordBytes > ModelBytesLeft(stream)) {
    Log::Warning("The stored views of the file are damaged: a count of " + std::to_string(count) + ".");
    StoredViewsChanged();
    return 0;
  }
  if (count == 0) {
    StoredViewsChanged();
    return 1;
  }
  const short first = PeekShort(stream, kind);
  if (first < kBareRecordVersion) {
    Log::Warning("The stored views of the file are damaged: a record begins with " + std::to_string(first) + ".");
    return 0;
  }
  const bool bare = first == kBareRecordVersion;
  std::vector<ViewData> read;
  ViewData window;
  bool haveWindow = false;
  for (int i = 0; i < count; ++i) {
    ViewData view;
    const Got got = bare ? ReadBareRecord(stream, kind, &view) : ReadEntityRecord(stream, kind, &view);
    if (got == Got::kDamaged) {
      Log::Warning("The stored view " + std::to_string(i + 1) + " of the file is damaged.");
      return 0;
    }
    if (got == Got::kPassedOver) continue;
    if (i == count - 1) {
      window = view;
      haveWindow = true;
    } else if (!NameTaken(read, view.Name())) {
      TakeScreenRect(&view);
      read.push_back(view);
    }
  }
  std::vector<ViewData>& list = CurrentDocumentViews().views;
  list.insert(list.end(), read.begin(), read.end());
  if (applyWindowView == kDeferWindowView && haveWindow)
    PendingWindowView() = window;
  else if (applyWindowView && haveWindow)
    ShowWindowView(window);
  if (!read.empty()) StoredViewsChanged();
  return 1;
}

void ShowReadWindowView() {
  std::optional<ViewData> pending;
  pending.swap(PendingWindowView());
  if (pending) ShowWindowView(*pending);
}

void DropReadWindowView() { PendingWindowView().reset(); }
