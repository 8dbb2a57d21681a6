/*
 * Keeps redraw callbacks under integer keys and runs them in the order they were added.
 */
#include "display/FeedbackRedraw.h"

#include <map>
#include <utility>

namespace {

std::map<int, FeedbackRedrawFn>& Owners() {
  static std::map<int, FeedbackRedrawFn> owners;
  return owners;
}
int gNextKey = 0;

}  // namespace

// Keys start at 1 and are not reused on removal, so removing a stale key does nothing.
int AddFeedbackRedraw(FeedbackRedrawFn redraw) {
  const int key = ++gNextKey;
  Owners()[key] = std::move(redraw);
  return key;
}

void RemoveFeedbackRedraw(int key) { Owners().erase(key); }

void RedrawOwnedFeedback() {
  // An owner may leave while it draws: walk a copy.
  const std::map<int, FeedbackRedrawFn> owners = Owners();
  for (const auto& [key, redraw] : owners)
    if (redraw) redraw();
}
