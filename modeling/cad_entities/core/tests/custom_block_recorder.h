#pragma once
// Test helper: an undo recorder that keeps the last custom block it is
// given (with its replay) and counts the point records.
#include <vector>

#include "cad_entities/core/UndoRecorder.h"

namespace zoltest {

class CustomBlockRecorder : public UndoRecorder {
 public:
  bool RecordPoints(EntData*) override { return ++points, true; }
  bool RecordChange(EntData*) override { return true; }
  bool RecordCreate(EntData*, int) override { return true; }
  bool RecordFlag(EntData*, int) override { return true; }
  bool RecordLinks(EntData*) override { return true; }
  bool RecordCustom(EntData*, const void* data, int length, UndoRestoreFn r, UndoReleaseFn, UndoCaptureFn c) override {
    block.assign(static_cast<const char*>(data), static_cast<const char*>(data) + length);
    restore = r;
    capture = c;
    return true;
  }
  void ClearAll() override {}
  std::vector<char> block;
  UndoRestoreFn restore = nullptr;
  UndoCaptureFn capture = nullptr;
  int points = 0;
};

}  // namespace zoltest
