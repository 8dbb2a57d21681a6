#pragma once
// The undo group of one Feature Tree command, closed on every road out.
// Taking it back undoes only a group that held a change and was kept, never
// the user's step before it.
#include <cstdint>

#include "base/LanguageText.h"
#include "undo/UndoManager.h"

class FeatureTreeGroup {
 public:
  explicit FeatureTreeGroup(std::uint32_t name) { open_ = gUndo && gUndo->BeginGroup(LanguageText(name).c_str(), 1); }
  ~FeatureTreeGroup() { Close(); }
  FeatureTreeGroup(const FeatureTreeGroup&) = delete;
  FeatureTreeGroup& operator=(const FeatureTreeGroup&) = delete;
  // True when the group held a change and was kept.
  bool Close() {
    if (open_) {
      open_ = false;
      kept_ = gUndo->CloseGroup();
    }
    return kept_;
  }
  void TakeBack() {
    if (Close()) DoUndoCommand(1);
  }

 private:
  bool open_ = false;
  bool kept_ = false;
};
