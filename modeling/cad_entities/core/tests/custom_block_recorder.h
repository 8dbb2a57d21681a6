#pragma once
// Test helper: an undo recorder that keeps the last custom block it is
// given (with its replay), counts the point records and notes the order of
// the custom (c), point (p), transform (x) and surface-change (s) records.
#include <string>
#include <vector>

#include "cad_entities/core/UndoRecorder.h"

namespace zoltest {

class CustomBlockRecorder : public UndoRecorder {
 public:
  bool RecordPoints(EntData*) override {
    order += 'p';
    return ++points, true;
  }
  bool RecordXform(EntData*) override { return order += 'x', true; }
  bool RecordSurfaceChange(EntData*) override { return order += 's', true; }
  bool RecordChange(EntData*) override { return true; }
  bool RecordCreate(EntData*, int) override { return true; }
  bool RecordFlag(EntData*, int) override { return true; }
  bool RecordLinks(EntData*) override { return true; }
  bool RecordCustom(EntData*, const void* data, int length, UndoRestoreFn r, UndoReleaseFn, UndoCaptureFn c) override {
    order += 'c';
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
  std::string order;
};

}  // namespace zoltest
