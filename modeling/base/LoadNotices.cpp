/*
 * Holds one process-wide list of drops, merged by text id and detail, and one failure slot that
 * counts as free while its text id is 0; taking either empties it.
 */
#include "base/LoadNotices.h"

namespace {

std::vector<LoadDrop> gDrops;
LoadDrop gFailure;

}  // namespace

void BeginLoadNotices() {
  gDrops.clear();
  gFailure = LoadDrop{};
}

void NoteLoadDrop(std::uint32_t textId, const std::string& detail) {
  for (LoadDrop& drop : gDrops)
    if (drop.textId == textId && drop.detail == detail) {
      ++drop.count;
      return;
    }
  gDrops.push_back({textId, detail, 1});
}

std::vector<LoadDrop> TakeLoadDrops() {
  std::vector<LoadDrop> drops;
  drops.swap(gDrops);
  return drops;
}

void NoteLoadFailure(std::uint32_t textId, const std::string& detail) {
  if (gFailure.textId == 0) gFailure = LoadDrop{textId, detail, 1};
}

LoadDrop TakeLoadFailure() {
  LoadDrop failure = gFailure;
  gFailure = LoadDrop{};
  return failure;
}
